/*
 * Turns each message into one prefixed line and hands it either to the innermost live LogCapture
 * or to stderr and the log file, through one shared state created on first use.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// The log is the one service every module reaches without being handed it; it holds no game state.
struct LogState {
  std::ofstream file;
  LogLevel consoleLevel = LogLevel::Info;
  LogCapture* capture = nullptr;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void log(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::string line = prefix(level);
  line.append(message);
  line.push_back('\n');
  if (s.capture) {
    s.capture->append(line);
    return;
  }
  if (level >= s.consoleLevel) std::fputs(line.c_str(), stderr);
  if (s.file.is_open()) {
    s.file << line;
    s.file.flush();
  }
}

bool setLogFile(const std::string& path) {
  LogState& s = state();
  // An ofstream that is already open refuses a second open, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  std::error_code ec;
  // A failure here stays in ec; the is_open result below decides what the caller is told.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void setConsoleLevel(LogLevel level) { state().consoleLevel = level; }

// Captures nest by remembering the one before, so they must end in reverse order of creation.
LogCapture::LogCapture() : previous_(state().capture) { state().capture = this; }
LogCapture::~LogCapture() { state().capture = previous_; }

}  // namespace engine

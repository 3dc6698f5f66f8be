#pragma once
// The engine's log: every line goes to stderr and, once a file is set, to the log file too.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes one line of the given level.
void log(LogLevel level, std::string_view message);
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { log(LogLevel::Warning, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }

/// Also appends every line to this file (created with its folder); empty path stops it.
bool setLogFile(const std::string& path);
/// Lines below this level are not written to stderr (the file still gets them).
void setConsoleLevel(LogLevel level);

/// While alive, captures every line instead of printing it, so a test can check the errors it
/// provokes on purpose without filling the output.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  bool contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
  void clear() { text_.clear(); }
  void append(std::string_view line) { text_.append(line); }

 private:
  std::string text_;
  LogCapture* previous_;
};

}  // namespace engine

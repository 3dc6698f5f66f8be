#pragma once
// What the fuzz targets share: a scratch folder of the run, files written into it, and the real
// program headless (engine layers and the game's types, no scene) for the readers that need the
// registry and the content catalogue.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace fuzz {

/// One folder per fuzzing process, under /dev/shm when there is one (no disk writes per input).
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "fieldfire-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    return std::filesystem::path(pattern);
  }();
  static const bool cleanup = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }) == 0;
  (void)cleanup;
  return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) abort();
}

/// The program as `fieldfire --headless` builds it (the game's boot step too), before its first scene.
inline engine::Application& headlessApp() {
  static engine::Application* app = [] {
    engine::setConsoleLevel(engine::LogLevel::Error);
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = (scratch() / "data").string();
    return new engine::Application(options, engine::Application::Game{registerGameTypes, bootGame, {}});
  }();
  return *app;
}

}  // namespace fuzz

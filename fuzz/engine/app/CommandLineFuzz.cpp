// The command line: the input is the argument list, one argument per NUL-separated part.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  engine::AppOptions options;
  std::string error;
  engine::parseCommandLine(args, options, error);
  return 0;
}

// The command line of moffles.
#pragma once

#include <optional>
#include <string>

namespace moffles {

struct Options {
  bool headless = false;
  bool checkContent = false;
  std::string script;
  std::string dumpState;
  std::string screenshot;
  std::string scene = "Init";
  std::string content;  // the content folder; the source tree's by default
  uint64_t seed = 1;
  int width = 1920, height = 1080;
  bool sizeGiven = false;
  long monkey = 0;      // random gestures with invariant checks
  double seconds = 1.0;  // headless without a script: how long to run
};

// Reads argv; on a bad command line returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
extern const char* kUsage;

}  // namespace moffles

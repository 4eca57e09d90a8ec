/*
 * Turns the command line into an `Options` value in one pass over argv, starting from the defaults
 * and overwriting a field for each option met. An option that takes a value consumes the next
 * argument too, and the first mistake ends the parse with a message in `error`. Nothing is opened
 * or loaded here: file names and the scene name are stored as given, and only numbers and sizes
 * are checked.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace moffles {

const char* kUsage =
    "usage: moffles [options]\n"
    "  --headless          no window and no sound device: fixed time steps\n"
    "  --script FILE       play a scripted session (JSON Lines, see docs/scripting.md)\n"
    "  --dump-state FILE   write the world memory and the loaded scene as JSON at the end\n"
    "  --screenshot FILE   write the last frame as PNG\n"
    "  --scene NAME        the first scene (default Init)\n"
    "  --seed N            seed of chance (default 1)\n"
    "  --size WxH          headless picture size (default 1920x1080)\n"
    "  --seconds S         headless without a script: seconds to run (default 1)\n"
    "  --monkey N          headless: N random gestures, checking the house after each\n"
    "  --content DIR       the content folder\n"
    "  --check-content     load every content file and report every error\n";

// Digits must run to the end of the text, so "12" passes and "12x" fails at `end`. strtoull would
// accept a minus sign and wrap the value round, hence the test for it up front. errno is cleared
// first because strtoull sets it on overflow but leaves it alone on success.
static bool ParseNumber(const char* s, unsigned long long& out) {
  if (!s || !*s || *s == '-') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoull(s, &end, 10);
  return errno == 0 && end && *end == '\0';
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` on to the value, so the loop doesn't read it as an option afterwards. Whatever
    // comes next is taken, even text that starts with "--".
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-content") {
      o.checkContent = true;
    } else if (a == "--script" || a == "--dump-state" || a == "--screenshot" || a == "--scene" || a == "--content") {
      const char* v = value(a.c_str());
      if (!v) return std::nullopt;
      if (!*v) {
        error = a + " needs a value";
        return std::nullopt;
      }
      (a == "--script" ? o.script : a == "--dump-state" ? o.dumpState : a == "--screenshot" ? o.screenshot
                                    : a == "--scene" ? o.scene : o.content) = v;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      unsigned long long n;
      if (!v || !ParseNumber(v, n)) {
        // With no value at all, `value` has already set its own message, which must not be
        // overwritten.
        if (v) error = "--seed takes a whole number";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--monkey") {
      const char* v = value("--monkey");
      unsigned long long n;
      if (!v || !ParseNumber(v, n) || n > 100000000ULL) {
        if (v) error = "--monkey takes a number of gestures";
        return std::nullopt;
      }
      o.monkey = static_cast<long>(n);
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return std::nullopt;
      char* end = nullptr;
      o.seconds = std::strtod(v, &end);
      // Written as a negated range so that "nan", which strtod accepts, fails as well.
      if (!end || *end || !(o.seconds >= 0 && o.seconds <= 3600)) {
        error = "--seconds takes a number of seconds from 0 to 3600";
        return std::nullopt;
      }
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      const char* x = std::strchr(v, 'x');
      unsigned long long w, h;
      // For "640x480" the text before the first x gives w = 640 and the text after it h = 480. The
      // order matters: `w` and `h` are unset until their ParseNumber has succeeded.
      if (!x || !ParseNumber(std::string(v, x).c_str(), w) || !ParseNumber(x + 1, h) || w < 16 || h < 16 ||
          w > 8192 || h > 8192) {
        error = "--size takes WxH, each from 16 to 8192";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      o.sizeGiven = true;
    } else if (a == "--help" || a == "-h") {
      // No options but an empty `error` is how main tells a request for help from a mistake.
      error = "";
      return std::nullopt;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (o.monkey > 0 && !o.headless) {
    error = "--monkey needs --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace moffles

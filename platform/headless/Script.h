// Scripted sessions: JSON Lines, one command a line (docs/scripting.md).
//   {"wait": 0.5}  {"frames": 3}  {"down": P, "finger": 0}  {"move": P}  {"up": P}  {"tap": P}
//   {"drag": {"from": P, "to": P, "seconds": 0.4, "finger": 0}}  {"key": "back"}
//   {"dump": "FILE"}  {"screenshot": "FILE"}
// A point P is a world position [x, y], an object's name or path (the centre of its collider, or
// of its rectangle for an interface element), or {"component": "Bed", "where": {"_field": value}}.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line) {}
  int line;
};

struct ScriptCommand {
  enum class Kind { Wait, Frames, Down, Move, Up, Tap, Drag, Key, Dump, Screenshot };
  Kind kind = Kind::Wait;
  int line = 0;
  double seconds = 0;  // wait, drag
  int frames = 0;
  int finger = 0;
  Json point;          // down, move, up, tap; the drag's start
  Json to;             // the drag's end
  std::string text;    // key name, file
};

// Reads a whole script; throws ScriptError naming the first line that can't be read.
std::vector<ScriptCommand> ParseScript(const std::string& text);

}  // namespace moffles

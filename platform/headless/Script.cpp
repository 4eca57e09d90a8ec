/*
 * Turns the text of a script into a list of checked commands, one JSON object a line. ParseScript
 * picks the command by its key, and the small helpers check points, fingers, times and file names
 * before a value is kept. The first bad line throws a ScriptError, so a caller gets the whole
 * script or nothing, and no command has run by then. Only the form is checked: whether a named
 * object exists or a file can be written shows when Headless plays the command.
 */
#include "platform/headless/Script.h"

#include <cmath>
#include <sstream>

namespace moffles {

namespace {

// Accepts three shapes and returns at the first that fits; what fits none, such as [3] or an empty
// name, reaches the last throw. The text in `what` leads the message, for instance "drag.from".
void CheckPoint(const Json& p, int line, const char* what) {
  if (p.is_string() && !p.get<std::string>().empty()) return;
  if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
      std::isfinite(p[0].get<double>()) && std::isfinite(p[1].get<double>()))
    return;
  if (p.is_object() && p.contains("component") && p["component"].is_string()) {
    // Unknown keys are refused because a misspelt "where" would otherwise be ignored and the query
    // would match too widely.
    for (auto& [k, v] : p.items())
      if (k != "component" && k != "where") throw ScriptError(line, std::string(what) + ": unknown key \"" + k + "\"");
    if (p.contains("where") && !p["where"].is_object())
      throw ScriptError(line, std::string(what) + ": \"where\" must be an object");
    return;
  }
  throw ScriptError(line, std::string(what) +
                              ": expected [x, y], an object name or {\"component\": …, \"where\": {…}}");
}

int Finger(const Json& o, int line) {
  auto it = o.find("finger");
  if (it == o.end()) return 0;
  // The type is tested first, since get on a non-number would throw a JSON error without the line.
  // 1.0 is refused too, as it parses as a floating number.
  if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 9)
    throw ScriptError(line, "finger: expected a whole number from 0 to 9");
  return it->get<int>();
}

// Both bounds are allowed. The top one, 3600, comes to about 216000 frames at Headless's step.
double Seconds(const Json& v, int line, const char* what) {
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 3600)
    throw ScriptError(line, std::string(what) + ": expected seconds from 0 to 3600");
  return v.get<double>();
}

std::string File(const Json& v, int line, const char* what) {
  if (!v.is_string() || v.get<std::string>().empty())
    throw ScriptError(line, std::string(what) + ": expected a file name");
  return v.get<std::string>();
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    // Counted before blanks and comments are skipped, so errors give the line as an editor shows
    // it.
    ++line;
    // "\r" is in the set so that an empty line with a Windows ending counts as blank.
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos || raw[first] == '#') continue;  // blank lines and comments
    Json j;
    try {
      j = Json::parse(raw);
    } catch (const Json::exception& e) {  // a syntax error, or a number too big for a double
      throw ScriptError(line, std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw ScriptError(line, "expected one JSON object");
    ScriptCommand c;
    c.line = line;
    // Also keeps a line to one command: {"wait": 1, "key": "back"} takes the wait branch and fails
    // on "key".
    auto allowOnly = [&](std::initializer_list<const char*> keys) {
      for (auto& [k, v] : j.items()) {
        bool ok = false;
        for (const char* a : keys) ok |= k == a;
        if (!ok) throw ScriptError(line, "unknown key \"" + k + "\"");
      }
    };
    if (j.contains("wait")) {
      allowOnly({"wait"});
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = Seconds(j["wait"], line, "wait");
    } else if (j.contains("frames")) {
      allowOnly({"frames"});
      c.kind = ScriptCommand::Kind::Frames;
      // The range is checked as a long first, so the int read below fits.
      if (!j["frames"].is_number_integer() || j["frames"].get<long>() < 0 || j["frames"].get<long>() > 1000000)
        throw ScriptError(line, "frames: expected a whole number from 0 to 1000000");
      c.frames = j["frames"].get<int>();
    } else if (j.contains("down") || j.contains("move") || j.contains("up") || j.contains("tap")) {
      // Tests the names in the same order as the choice of kind below; the two must stay in step,
      // or a point would be read under one name and played as another.
      const char* key = j.contains("down") ? "down" : j.contains("move") ? "move" : j.contains("up") ? "up" : "tap";
      allowOnly({key, "finger"});
      c.kind = j.contains("down")   ? ScriptCommand::Kind::Down
               : j.contains("move") ? ScriptCommand::Kind::Move
               : j.contains("up")   ? ScriptCommand::Kind::Up
                                    : ScriptCommand::Kind::Tap;
      c.point = j[key];
      CheckPoint(c.point, line, key);
      c.finger = Finger(j, line);
    } else if (j.contains("drag")) {
      // A drag's finger belongs inside its own object; beside "drag" it is an unknown key.
      allowOnly({"drag"});
      const Json& d = j["drag"];
      if (!d.is_object() || !d.contains("from") || !d.contains("to"))
        throw ScriptError(line, "drag: expected {\"from\": P, \"to\": P, \"seconds\": s, \"finger\": n}");
      for (auto& [k, v] : d.items())
        if (k != "from" && k != "to" && k != "seconds" && k != "finger")
          throw ScriptError(line, "drag: unknown key \"" + k + "\"");
      c.kind = ScriptCommand::Kind::Drag;
      c.point = d["from"];
      c.to = d["to"];
      CheckPoint(c.point, line, "drag.from");
      CheckPoint(c.to, line, "drag.to");
      // The same default as Headless::Drag, which is passed this value explicitly.
      c.seconds = d.contains("seconds") ? Seconds(d["seconds"], line, "drag.seconds") : 0.4;
      c.finger = Finger(d, line);
    } else if (j.contains("key")) {
      allowOnly({"key"});
      c.kind = ScriptCommand::Kind::Key;
      // Refused here because Headless::Key would let another name pass without a key press.
      if (!j["key"].is_string() || j["key"].get<std::string>() != "back")
        throw ScriptError(line, "key: expected \"back\"");
      c.text = "back";
    } else if (j.contains("dump")) {
      allowOnly({"dump"});
      c.kind = ScriptCommand::Kind::Dump;
      c.text = File(j["dump"], line, "dump");
    } else if (j.contains("screenshot")) {
      allowOnly({"screenshot"});
      c.kind = ScriptCommand::Kind::Screenshot;
      c.text = File(j["screenshot"], line, "screenshot");
    } else {
      // An empty object ends here as well, and so does a lone "finger".
      throw ScriptError(line, "unknown command");
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace moffles

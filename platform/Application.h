// The application: which platform runs us, quitting, opening a web address and the settings file
// (content/settings.json). Addresses are opened by the front end's opener; on a desktop that runs
// the system's opener program with the address as its one argument, never through a shell.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/TypeRegistry.h"

namespace moffles {

class Application {
 public:
  // "Android", "iOS", "WebGL", "Linux", "Windows", "macOS", or "Headless".
  std::string platformName = "Headless";

  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  // Opens an http(s) address; anything else is refused. Returns whether it was handed on.
  bool OpenURL(const std::string& address);
  // Every address handed on, in order (the headless front end only records them).
  const std::vector<std::string>& openedURLs() const { return _opened; }
  // The front end's opener; without one, addresses are only recorded.
  std::function<bool(const std::string&)> opener;

  // content/settings.json; throws ContentError when it is malformed.
  void LoadSettings(const std::string& file);
  const Json& settings() const { return _settings; }
  std::string Setting(const std::string& key, const std::string& fallback = "") const;
  int SettingInt(const std::string& key, int fallback = 0) const;

  // The device's calendar date; tests pin it.
  struct Date {
    int year, month, day, hour, minute;
  };
  Date Now() const;
  void PinDate(Date d) { _pinned = d; _hasPinned = true; }

 private:
  bool _quitRequested = false;
  std::vector<std::string> _opened;
  Json _settings = Json::object();
  Date _pinned{};
  bool _hasPinned = false;
};

// Runs `program address` directly (fork/exec, no shell). False when it could not be started.
bool RunOpener(const std::string& program, const std::string& address);

}  // namespace moffles

/*
 * Checks and opens web addresses, keeps settings read from a JSON file, and gives the local time.
 * OpenURL records an accepted address before handing it to the opener callback. The setting
 * getters read what LoadSettings stored and return the fallback for a missing key or another type.
 */
#include "platform/Application.h"

#include <fstream>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace moffles {

static bool IsWebAddress(const std::string& a) {
  if (a.rfind("https://", 0) != 0 && a.rfind("http://", 0) != 0) return false;
  // Unsigned, so UTF-8 bytes above 0x7f don't turn negative and count as control characters.
  for (unsigned char c : a)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Application::OpenURL(const std::string& address) {
  if (!IsWebAddress(address)) return false;
  _opened.push_back(address);
  // With no opener set, an accepted address counts as opened.
  return opener ? opener(address) : true;
}

void Application::LoadSettings(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file, "", "", "missing settings file");
  try {
    _settings = Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw ContentError(file, "", "", std::string("malformed JSON: ") + e.what());
  }
  if (!_settings.is_object()) throw ContentError(file, "", "", "expected an object");
}

std::string Application::Setting(const std::string& key, const std::string& fallback) const {
  auto it = _settings.find(key);
  return it != _settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int Application::SettingInt(const std::string& key, int fallback) const {
  auto it = _settings.find(key);
  // A number written 3.0 is not an integer here and gives the fallback.
  return it != _settings.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

Application::Date Application::Now() const {
  if (_hasPinned) return _pinned;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  // tm counts years from 1900 and months from 0: 124 and 2 become March 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

bool RunOpener(const std::string& program, const std::string& address) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  // No programs to start there: the front end opens addresses through SDL_OpenURL.
  (void)program;
  (void)address;
  return false;
#else
  pid_t pid;
  // argv needs writable char pointers, hence the copies.
  std::string p = program, a = address;
  char* argv[] = {p.data(), a.data(), nullptr};
  if (posix_spawnp(&pid, p.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The opener forks the browser and exits; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
  // An opener killed by a signal counts as failed too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace moffles

// What the fuzzers share: a private content folder in /tmp that looks like the game's (the real
// art, audio, animations, scenes and templates, plus the test fixtures' templates and controllers,
// all by symbolic link), and a scratch file in it that each input is written to, so the readers
// are driven through the same file paths the game uses.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace moffles::fuzz {

namespace fs = std::filesystem;

inline std::string SourceDir() {
  const char* s = std::getenv("MOFFLES_SOURCE_DIR");
  return s && *s ? s : MOFFLES_FUZZ_SOURCE_DIR;
}

// Links every entry of `from` (when it exists) into `to`; the first of a name wins.
inline void LinkEntries(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (!fs::is_directory(from, ec)) return;
  for (const auto& e : fs::directory_iterator(from, ec)) {
    fs::path target = to / e.path().filename();
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    fs::create_symlink(fs::absolute(e.path()), target, ec);
  }
}

class ContentFolder {
 public:
  ContentFolder() {
    std::string pattern = (fs::temp_directory_path() / "moffles-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    _root = pattern;
    const fs::path src = SourceDir();
    LinkEntries(src / "content/art", _root / "art");
    LinkEntries(src / "content/audio", _root / "audio");
    LinkEntries(src / "content/animations", _root / "animations");
    LinkEntries(src / "tests/fixtures/animations", _root / "animations");
    LinkEntries(src / "content/scenes/templates", _root / "scenes/templates");
    LinkEntries(src / "tests/fixtures/scenes/templates", _root / "scenes/templates");
    for (const char* scenes : {"content/scenes", "tests/fixtures/game/scenes"}) {
      std::error_code ec;
      if (!fs::is_directory(src / scenes, ec)) continue;
      for (const auto& e : fs::directory_iterator(src / scenes, ec))
        if (e.path().extension() == ".json" && !fs::exists(_root / "scenes" / e.path().filename()))
          fs::create_symlink(e.path(), _root / "scenes" / e.path().filename(), ec);
    }
  }
  ~ContentFolder() {
    std::error_code ec;
    fs::remove_all(_root, ec);  // removes the links, never what they point at
  }

  std::string root() const { return _root.string(); }

  // Writes one input to `relative` below the root and returns its full path.
  std::string Write(const std::string& relative, const uint8_t* data, size_t size) const {
    fs::path file = _root / relative;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }

 private:
  fs::path _root;
};

// One per fuzzer process; removed when the process exits normally.
inline const ContentFolder& Content() {
  static ContentFolder folder;
  return folder;
}

}  // namespace moffles::fuzz

/*
 * Goes through a content folder kind by kind, hands each file to the loader or parser for its kind
 * and counts what fails. Loaders signal bad content by throwing, and the catch sits inside the
 * loop, so one bad file does not hide errors in the next. Settings, scenes and templates go into
 * one local engine, settings first. Pictures and the font are tried out with SDL directly, by
 * drawing or opening them.
 */
#include "app/CheckContent.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AnimatorController.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"

namespace fs = std::filesystem;

namespace moffles {

namespace {

// An absent folder gives an empty list, so a content root without one of the folders is no error.
// Directory iteration has no set order; sorting makes the reports come out in the same order on
// each run.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& ext, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  auto take = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  };
  if (recursive)
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
  else
    for (auto& e : fs::directory_iterator(dir, ec)) take(e);
  std::sort(out.begin(), out.end());
  return out;
}

std::string Relative(const fs::path& p, const fs::path& root) {
  std::error_code ec;
  fs::path r = fs::relative(p, root, ec);
  return ec ? p.string() : r.generic_string();
}

}  // namespace

int CheckContent(const std::string& contentRoot, const std::string& fontFile) {
  int errors = 0;
  auto report = [&](const std::string& what) {
    std::fprintf(stderr, "content error: %s\n", what.c_str());
    ++errors;
  };
  const fs::path root(contentRoot);
  Engine engine;
  engine.SetContentRoot(contentRoot);

  if (fs::exists(root / "settings.json")) {
    try {
      engine.application().LoadSettings((root / "settings.json").string());
    } catch (const ContentError& e) {
      report(e.what());
    }
  }
  for (const fs::path& f : FilesIn(root / "scenes", ".json", false)) {
    try {
      SceneLoader::LoadScene(engine, f.stem().string());
    } catch (const ContentError& e) {
      report(e.what());
    }
  }
  for (const fs::path& f : FilesIn(root / "scenes" / "templates", ".json", true)) {
    std::string name = Relative(f, root / "scenes" / "templates");
    // Cuts the five characters of ".json" but keeps the subfolder: "kitchen/cup.json" becomes
    // "kitchen/cup".
    name = name.substr(0, name.size() - 5);
    try {
      SceneLoader::LoadTemplate(engine, name);
    } catch (const ContentError& e) {
      report(e.what());
    }
  }
  for (const fs::path& f : FilesIn(root / "animations", ".json", false)) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
      // Named from the root's parent, so /game/content/animations/cat.json is reported as
      // content/animations/cat.json.
      AnimatorController::Parse(ss.str(), Relative(f, root.parent_path()), f.stem().string());
    } catch (const ContentError& e) {
      report(e.what());
    }
  }
  for (const fs::path& f : FilesIn(root / "audio", ".json", true)) {
    try {
      RenderRecipeFile(f.string());
    } catch (const std::exception& e) {
      report(e.what());
    }
  }
  for (const fs::path& f : FilesIn(root / "audio", ".wav", true)) {
    try {
      ReadWav(f.string());
    } catch (const std::exception& e) {
      report(e.what());
    }
  }
  // Pictures: each must have a size and rasterize to something.
  for (const fs::path& f : FilesIn(root / "art", ".svg", true)) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    Vec2 size;
    if (!ReadSvgSize(text, size)) {
      report(Relative(f, root.parent_path()) + ": <svg>: no viewBox or size");
      continue;
    }
    // The names leave out the closing bracket so that elements with attributes match too; the
    // message adds it back. Each name is reported once per picture, so a file with masks and
    // filters counts two errors.
    for (const char* banned : {"<text", "<use", "<clipPath", "<mask", "<filter", "<image", "<style"})
      if (text.find(banned) != std::string::npos)
        report(Relative(f, root.parent_path()) + ": " + banned + ">: not drawn by our rasterizer");
    // The stream reads the memory of text itself, so text must outlive it. The 32 by 32 surface is
    // only a trial drawing and is freed at once.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 32, 32) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) report(Relative(f, root.parent_path()) + ": <svg>: cannot be drawn: " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
  }
  if (!fontFile.empty()) {
    if (TTF_WasInit() || TTF_Init() == 0) {
      TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 24);
      if (!font) report(fontFile + ": font: " + TTF_GetError());
      if (font) TTF_CloseFont(font);
    }
  }
  return errors;
}

}  // namespace moffles

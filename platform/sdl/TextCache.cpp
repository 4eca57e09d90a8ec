/*
 * Turns strings into white textures and draws them tinted. A drawing looks its string up by text
 * and pixel size; on a miss the font of that size is fetched, starting SDL_ttf at the first need,
 * and the rendered line joins both the map and a queue in order of making. Map and queue hold the
 * same keys, so code that removes a line must remove it from both.
 */
#include "platform/sdl/TextCache.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace moffles {

TextCache::~TextCache() {
  Clear();
  // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [size, font] : _fonts) TTF_CloseFont(font);
  if (_ttfStarted) TTF_Quit();
}

void TextCache::Clear() {
  for (auto& [key, line] : _lines) SDL_DestroyTexture(line.texture);
  _lines.clear();
  _order.clear();
}

std::string TextCache::FontPath() {
  const char* file = "DejaVuSans.ttf";
  auto exists = [](const std::string& p) { return static_cast<bool>(std::ifstream(p)); };
  if (const char* dir = std::getenv("MOFFLES_FONT_DIR")) {
    std::string p = std::string(dir) + "/" + file;
    if (exists(p)) return p;
  }
  if (char* base = SDL_GetBasePath()) {
    std::string b = base;
    SDL_free(base);
    for (const char* sub : {"fonts/", "../fonts/", "../../fonts/"})
      if (exists(b + sub + file)) return b + sub + file;
  }
#ifdef MOFFLES_FONT_DIR
  // The last resort is returned without a look at the disk; if it is absent, opening the font
  // reports this path.
  return std::string(MOFFLES_FONT_DIR) + "/" + file;
#else
  return std::string("fonts/") + file;
#endif
}

TTF_Font* TextCache::Font(int pixelSize) {
  auto it = _fonts.find(pixelSize);
  if (it != _fonts.end()) return it->second;
  // After one failure no further size is tried, so the message is not repeated every frame; sizes
  // already open were returned above.
  if (_fontMissing) return nullptr;
  if (!_ttfStarted) {
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "moffles: no text: %s\n", TTF_GetError());
      _fontMissing = true;
      return nullptr;
    }
    _ttfStarted = true;
  }
  std::string path = FontPath();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    std::fprintf(stderr, "moffles: no text, cannot open %s: %s\n", path.c_str(), TTF_GetError());
    _fontMissing = true;
    return nullptr;
  }
  _fonts[pixelSize] = font;
  return font;
}

TextCache::Line TextCache::Get(const std::string& text, int pixelSize) {
  if (text.empty() || pixelSize <= 0) return {};
  _probe.text.assign(text);
  _probe.size = pixelSize;
  auto it = _lines.find(_probe);
  if (it != _lines.end()) return it->second;
  Key key = _probe;
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  Line line{SDL_CreateTextureFromSurface(_renderer, s), s->w, s->h};
  SDL_FreeSurface(s);
  if (!line.texture) return {};
  SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
  // The line made first goes, even if it was drawn just now, since a hit does not move its key.
  if (_lines.size() >= kMaxLines) {
    auto old = _lines.find(_order.front());
    SDL_DestroyTexture(old->second.texture);
    _lines.erase(old);
    _order.pop_front();
  }
  _order.push_back(key);
  _lines.emplace(std::move(key), line);
  return line;
}

bool TextCache::Draw(const std::string& text, int pixelSize, Color color, const SDL_FRect& box,
                     Vec2 align) {
  Line line = Get(text, pixelSize);
  if (!line.texture) return false;
  // Clamped before the cast, then rounded: 0.5 gives 127.5 + 0.5 = 128.
  auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  SDL_SetTextureColorMod(line.texture, byte(color.r), byte(color.g), byte(color.b));
  SDL_SetTextureAlphaMod(line.texture, byte(color.a));
  SDL_FRect dst{box.x + (box.w - line.width) * align.x, box.y + (box.h - line.height) * align.y,
                static_cast<float>(line.width), static_cast<float>(line.height)};
  return SDL_RenderCopyF(_renderer, line.texture, nullptr, &dst) == 0;
}

}  // namespace moffles

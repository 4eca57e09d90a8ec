// Text for the interface (digits, the parents' gate) with DejaVu Sans through SDL2_ttf. Each
// string is rendered once per pixel size, in white, and tinted when drawn, so a colour fade
// costs no new texture.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/Math.h"

namespace moffles {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The font file: $MOFFLES_FONT_DIR, then fonts/ beside the program or one folder up, then the
  // build tree's copy.
  static std::string FontPath();

  struct Line {
    SDL_Texture* texture = nullptr;  // white on clear; null for empty text or no font
    int width = 0, height = 0;
  };
  // UTF-8 text at a pixel size, cached.
  Line Get(const std::string& text, int pixelSize);

  // Draws `text` inside `box` (pixels), placed by `align` (0 = left/top, 0.5 = centre,
  // 1 = right/bottom) and tinted by `color` (alpha included). False when it could not be drawn.
  bool Draw(const std::string& text, int pixelSize, Color color, const SDL_FRect& box,
            Vec2 align = {0.5f, 0.5f});

  size_t size() const { return _lines.size(); }
  void Clear();

 private:
  TTF_Font* Font(int pixelSize);

  // Typed-in digits change every key press: beyond this many strings the oldest are dropped.
  static constexpr size_t kMaxLines = 256;

  SDL_Renderer* _renderer;
  bool _ttfStarted = false, _fontMissing = false;
  std::map<int, TTF_Font*> _fonts;
  struct Key {
    std::string text;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.text) * 31u + static_cast<size_t>(k.size);
    }
  };
  Key _probe;              // reused for lookups, so a steady frame allocates nothing
  std::deque<Key> _order;  // oldest first
  std::unordered_map<Key, Line, KeyHash> _lines;
};

}  // namespace moffles

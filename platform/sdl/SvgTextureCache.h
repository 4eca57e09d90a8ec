// Sprites' SVG pictures as textures, rasterized at the size they are drawn on this display so the
// art is sharp on any screen. Textures are kept per picture and size bucket (quarter octaves,
// about 19 % apart, so a picture is never more than that too big). A drawing up to three buckets
// (about 1.7×) smaller than a cached texture reuses it, so a squash or a shrink costs nothing; a
// texture is never stretched up: a bigger drawing rasterizes its own bucket.
// Big pictures (room backgrounds) are rasterized in bands on several threads, cut across their
// longer side (rows, or columns for a wide strip): each band is the same SVG with its viewBox
// narrowed to the band, so the pixels are the same.
// A frame that needs many new pictures (a room seen for the first time) plans them first: while
// planning, Get notes what it would rasterize and hands back null; FinishPlanning then rasterizes
// every noted picture at once on all cores (into pixel buffers; the textures are made on the
// calling thread, as SDL wants) and keeps them exactly as the same Gets one by one would have.
// nanosvg (inside SDL2_image) has no SVG text and draws gradients right only with
// gradientUnits="userSpaceOnUse" or percentages; the content rules keep to that.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace moffles {

// A part of a picture, in steps of 1/kSteps of its width and height from its top-left corner:
// [x0, x1) × [y0, y1). A picture far bigger than the screen (a room's wide bands, the intro's sky)
// need only be made where it shows.
struct SvgWindow {
  static constexpr int kSteps = 32;
  int x0 = 0, y0 = 0, x1 = kSteps, y1 = kSteps;
  bool Contains(const SvgWindow& o) const {
    return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1;
  }
  bool whole() const { return x0 == 0 && y0 == 0 && x1 == kSteps && y1 == kSteps; }
  // A step bigger on every side (within the picture): what is made for a window, so that a little
  // movement finds it made.
  SvgWindow Padded() const {
    if (whole()) return *this;
    return {x0 > 0 ? x0 - 1 : 0, y0 > 0 ? y0 - 1 : 0, x1 < kSteps ? x1 + 1 : kSteps,
            y1 < kSteps ? y1 + 1 : kSteps};
  }
  bool operator==(const SvgWindow&) const = default;
};

class SvgTextureCache {
 public:
  explicit SvgTextureCache(SDL_Renderer* renderer);
  ~SvgTextureCache();
  SvgTextureCache(const SvgTextureCache&) = delete;
  SvgTextureCache& operator=(const SvgTextureCache&) = delete;

  using Window = SvgWindow;
  static constexpr int kWindowSteps = SvgWindow::kSteps;

  // A texture of the SVG `file` (of `worldSize`, for its aspect) to be drawn `pixelsLongSide`
  // pixels across its longer side, holding at least `window` of it; `part` (if given) gets the
  // part of the picture the texture holds, in fractions of its width and height from its top-left
  // corner. Null when the file cannot be rasterized (said once).
  // With `flat`, a flat picture (below) is answered there, from the same look-up, and null
  // returned: it is drawn as a fill and never made.
  SDL_Texture* Get(const std::string& file, Vec2 worldSize, float pixelsLongSide,
                   Window window = {}, Rect* part = nullptr, const SDL_Color** flat = nullptr);

  // The colour of a picture that is one flat rectangle over its whole view box (a dimming veil),
  // its opacity in the alpha; null for any other. Such a picture is drawn as a fill: made at
  // screen size it would be megabytes of one colour.
  const SDL_Color* FlatColour(const std::string& file);
  // The longest run of rows of a texture made here that are wholly opaque, [from, to); false
  // where there is none of at least kMinOpaqueRows. Those rows may be copied rather than blended.
  static constexpr int kMinOpaqueRows = 64;
  static bool OpaqueRows(SDL_Texture* texture, int& from, int& to);
  // Whether the SVG text is one such rectangle, and its colour.
  static bool FlatPicture(const std::string& svg, SDL_Color& colour);

  // The long side, in pixels, at which a picture drawn `pixels` across is rasterized.
  static int BucketPixels(float pixels);
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 4096;
  static constexpr int kStepsPerOctave = 4;
  static constexpr int kReuseSteps = 3;

  // Pictures made at exactly the size they are first drawn rather than at their bucket's: for the
  // software renderer, which draws a picture of the drawn size as a plain copy but scales any
  // other through a temporary surface, several times slower. A drawing growing past its picture
  // still takes a bucket's room.
  bool exactSizes = false;

  // Threads for one big picture; 1 rasterizes on the caller's thread only. No more than four:
  // each holds a parsed picture and its rasterizer's buffers at once, and on a many-core machine
  // sixteen of them raised the peak of a tour by a tenth for a first visit hardly faster.
  int threads = 4;

  // Whether planning can gain anything here: more than one thread, and more than one core.
  bool parallel() const;
  void BeginPlanning();
  void FinishPlanning();

  long rasterizations() const { return _rasterizations; }
  size_t textureCount() const;
  void Clear();

  // Memory: textures are kept up to `budgetBytes` (0 keeps everything); past it, the pictures
  // drawn longest ago go first, never one of the frame being drawn (nor a small one drawn lately). The house's pictures at full
  // HD are several times the budget, so the rooms the child was in last stay ready and a room left
  // long ago is rasterized again when the child comes back. At full HD the room on screen and the
  // one before it fit (a later visit between them rasterizes nothing); more only kept the house
  // in memory.
  static constexpr size_t kDefaultBudgetBytes = size_t{48} << 20;
  // Pictures smaller than this (a Moffle's part, an icon) are let go of only once they have not
  // been drawn for this many frames (ten seconds at 60 Hz).
  static constexpr size_t kSmallBytes = size_t{256} << 10;
  static constexpr uint64_t kSmallKeepFrames = 600;
  size_t budgetBytes = kDefaultBudgetBytes;
  size_t textureBytes() const { return _bytes; }
  long evictions() const { return _evictions; }
  // Starts a frame: what is drawn from here on belongs to it.
  void BeginFrame() { ++_frame; }

  // Foresight: pictures likely to be drawn soon (the room a door is opening onto), made on other
  // threads while the frames go on, a batch at a time, and turned into textures between frames.
  // A drawing that needs one still being made waits for the rest of them; any other drawing is
  // not held up. A foreseen texture is kept until it is drawn (or the next foresight), whatever the
  // budget. Nothing is foreseen without a second core.
  // The most a foresight makes, in bytes of texture (0: no limit): what it makes is kept beside the
  // pictures on screen, whatever the budget, so it is kept within what memory allows.
  size_t foresightBytes = size_t{32} << 20;
  struct Want {
    std::string file;
    Vec2 worldSize;
    float pixelsLongSide;
    Window window{};
    bool operator==(const Want&) const = default;
  };
  // Starts making those of `wants` that no texture serves yet. A foresight still running is
  // stopped first; what it had finished is kept.
  void Foresee(const std::vector<Want>& wants);
  // Makes textures of what the other threads have finished (all of it, waiting, with `wait`).
  void TakeForeseen(bool wait);
  bool foreseeing() const { return _foresight != nullptr; }
  // The foreseen pictures become like any other: the budget may let them go.
  void EndForesight();
  long foreseenMade() const { return _foreseenMade; }

 private:
  struct Size {
    int longSide;  // pixels
    Window window;
    Rect part{0, 0, 1, 1};  // the window to the pixel
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;  // the last frame it was drawn in
    size_t bytes = 0;
    bool foreseen = false;  // to be drawn soon: not let go of before
  };
  struct Entry {
    std::vector<Size> sizes;  // ascending
    std::string svg;          // the file's text, read once
    Vec2 size{1, 1};
    bool failed = false;
    int8_t flat = -1;  // one flat rectangle: 1, or 0; -1 not known yet
    SDL_Color flatColour{};
  };
  const SDL_Color* FlatColourOf(const std::string& file, Entry& e);
  struct Job;  // one picture at one size, rasterized band by band into a pixel buffer
  struct Foresight;
  // The sizes that serve a drawing of `pixels` along the long side, and the one to make if none.
  struct Choice {
    int lo, hi, side;
  };
  Choice Choose(const Entry& entry, float pixels) const;
  // Whether the foresight is making a picture of `entry` that serves `choice` and `window`.
  bool InFlight(const Entry& entry, const Choice& choice, const Window& window) const;
  void StopForesight();
  void Adopt(Job& job);  // a foreseen picture made: its texture
  static void Foresee(Foresight& f, std::vector<Job> jobs, int threads);
  static int BucketIndex(float pixels);
  static int LongSideOf(int bucket);
  static bool Read(const std::string& file, Entry& entry);
  Job Lay(const std::string& file, Entry& entry, int longSide, Window window = {}) const;
  static void RasterizeBand(Job& job, int band);
  // Every band of every job, on up to `threads` threads (the caller's among them).
  static void RasterizeAll(std::vector<Job>& jobs, int threads,
                           const std::atomic<bool>* stop = nullptr);
  SDL_Texture* Upload(Job& job);
  void Keep(Size& size, SDL_Texture* texture, const Job* job);
  // Lets go of the pictures drawn longest ago until `reserve` more bytes fit in the budget.
  void Evict(size_t reserve);
  static size_t Bytes(const Job& job);
  // The jobs from `begin` on, up to `most` bytes of pixels (at least one), their buffers made;
  // `begin` moves past them.
  static std::vector<Job> NextBatch(std::vector<Job>& jobs, size_t& begin, size_t most);

  SDL_Renderer* _renderer;
  std::unordered_map<std::string, Entry> _entries;
  long _rasterizations = 0;
  long _evictions = 0;
  size_t _bytes = 0;
  uint64_t _frame = 1;
  bool _planning = false;
  std::vector<Job> _planned;
  std::unique_ptr<Foresight> _foresight;
  std::vector<Want> _foreseenWants;  // of the foresight running
  struct Flying {
    const Entry* entry;
    int side;
    Window window;
  };
  std::vector<Flying> _inFlight;  // the foresight's pictures
  long _foreseenMade = 0;
};

}  // namespace moffles

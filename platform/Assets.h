// Pictures, clips and shared materials, loaded once by name and kept for the whole run, so a
// plain pointer to one stays valid. Sprites are SVG pictures under content/art with a pivot; clips
// are sound recipes or WAV files under content/audio. Loaders for other kinds of file are plugged
// in by the front end (the recipe synthesizer), which keeps this layer free of devices.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace moffles {

// A picture plus its pivot. `size` is in world units: one unit is 100 SVG user units.
struct Sprite {
  std::string name;        // "dir/name@px,py": unique per picture and pivot
  std::string picture;     // "dir/name" of content/art/dir/name.svg
  std::string file;        // full path
  Vec2 pivot{0.5f, 0.5f};  // fraction of the picture, from its bottom-left corner
  Vec2 size{1, 1};
  // The picture's corners in the sprite's local frame (pivot at the origin).
  Rect LocalBounds() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

// Interleaved stereo 16-bit samples at 44.1 kHz, at half the size of floats. A clip of a recipe
// is made when it is first wanted (played, or its length asked for), often ready by then from a
// background thread: a scene names many sounds and plays few of them soon. Only the thread that
// loads and plays reads a clip.
struct AudioClip {
  static constexpr int kSampleRate = 44100;
  static constexpr float kFromSample = 1.0f / 32767.0f;  // a stored sample to [-1, 1]
  using Maker = std::function<std::vector<int16_t>()>;
  // How a clip made when first wanted is made: `make` (which may wait for a background thread),
  // whether the background has made it already (nothing for "never"), and how long it will last.
  struct Later {
    Maker make;
    std::function<bool()> madeAhead, comingAhead;
    float seconds = 0;
    // Asks the background to make it again (after it was let go); nothing where there is none.
    std::function<void()> again{};
    // The background's part of it is dropped, so making it again starts afresh.
    std::function<void()> forget{};
  };
  std::string name;
  // L R L R …, made now if they were not yet.
  const std::vector<int16_t>& Samples() const;
  // Made already (or made in code).
  bool made() const { return !_maker; }
  // Made, or made in the background and waiting to be taken: Samples() would not wait.
  bool ready() const { return made() || (_madeAhead && _madeAhead()); }
  // Not ready, but being made in the background or about to be.
  bool coming() const { return !ready() && _comingAhead && _comingAhead(); }
  // How long it lasts, known before it is made.
  float expectedSeconds() const { return made() ? length() : _seconds; }
  int frames() const { return static_cast<int>(Samples().size() / 2); }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  float Sample(size_t i) const { return static_cast<float>(Samples()[i]) * kFromSample; }
  // Float samples in [-1, 1] (beyond it clipped) as stored ones, rounded to the nearest step.
  static std::vector<int16_t> Store(const std::vector<float>& samples);

  void SetSamples(std::vector<int16_t> samples) {
    _samples = std::move(samples);
    _maker = nullptr;
    _madeAhead = _comingAhead = nullptr;
    _again = {};
  }
  void MakeLater(Later later) {
    _again = later;
    _maker = std::move(later.make);
    _madeAhead = std::move(later.madeAhead);
    _comingAhead = std::move(later.comingAhead);
    _seconds = later.seconds;
  }
  // The samples where made, null otherwise; never makes them.
  const int16_t* madeSamples() const { return made() ? _samples.data() : nullptr; }
  // Frees the samples of a clip made when first wanted; they are made again when next wanted.
  // Only where no voice reads them. False (and kept) for a clip made in code.
  bool LetGo();
  // Not made, but made ahead (or being made) in the background: that is dropped, and the clip is
  // made when next wanted, or ahead again once WantedAgain. False for a clip made already.
  bool ForgetMadeAhead();
  // Not made (or let go): asks the background to make it, as when it was first loaded.
  void WantedAgain() const;

 private:
  mutable std::vector<int16_t> _samples;
  mutable Maker _maker;  // until made
  std::function<bool()> _madeAhead, _comingAhead;
  float _seconds = 0;
  Later _again;  // how it was made, to make it again once let go
};

// A shared material: its colour multiplies every renderer that uses it.
class Material {
 public:
  explicit Material(std::string n) : name(std::move(n)) {}
  std::string name;
  Color color = Color::White();
};

class Assets {
 public:
  static Assets& Get();

  void SetContentRoot(std::string root);
  const std::string& contentRoot() const { return _root; }

  // Throw std::runtime_error with a readable reason when the file is missing or unreadable.
  // GetSprite may be called from several threads at once (controllers read in the background).
  const Sprite* GetSprite(const std::string& picture, Vec2 pivot = {0.5f, 0.5f});
  const AudioClip* GetClip(const std::string& name);
  Material* GetMaterial(const std::string& name);
  // A clip made in code (tests, generated sounds); a later one of the same name takes its place
  // for new lookups while sources holding the old one keep it.
  const AudioClip* AddClip(std::string name, std::vector<float> stereoSamples);
  const AudioClip* AddClip(std::string name, std::vector<int16_t> storedStereoSamples);

  // Reads a clip from a file of the given extension ("json" recipes, "wav"), as stored samples.
  using ClipLoader = std::function<std::vector<int16_t>(const std::string& file)>;
  void SetClipLoader(const std::string& extension, ClipLoader loader);
  // Or checks the file at once (throwing what a load would) and says how to make the samples
  // when they are first wanted.
  using LaterClipLoader = std::function<AudioClip::Later(const std::string& file)>;
  void SetClipLoader(const std::string& extension, LaterClipLoader loader);

  // Long clips (tunes) not asked for by any scene loaded or drafted since the last call, and that
  // `inUse` does not claim, are let go of, made or made ahead: their room was left, and a tune
  // costs megabytes. They are made again when a scene asks for them. Returns how many. Short ones
  // made ahead and not played are dropped from the background alike; those of the first scene
  // (the first call's) are kept.
  static constexpr size_t kLongClipBytes = size_t{4} << 20;
  int LetGoOfClipsNotWanted(const std::function<bool(const AudioClip&)>& inUse);

  const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return _sprites; }
  void Clear();

 private:
  const AudioClip* Keep(std::unique_ptr<AudioClip> clip);
  std::mutex _spritesMutex;  // guards _sprites and _root against GetSprite on other threads
  std::string _root = "content";
  std::map<std::string, std::unique_ptr<Sprite>> _sprites;
  std::map<std::string, std::unique_ptr<AudioClip>> _clips;
  // Which clips were asked for since the last LetGoOfClipsNotWanted.
  std::map<const AudioClip*, bool> _clipWanted;
  // Those the first scene asked for, kept ready for the run.
  std::set<const AudioClip*> _clipsOfTheFirstScene;
  bool _firstSceneSeen = false;
  std::vector<std::unique_ptr<Sprite>> _retiredSprites;
  std::vector<std::unique_ptr<AudioClip>> _retiredClips;
  std::vector<std::unique_ptr<Material>> _retiredMaterials;
  std::map<std::string, std::unique_ptr<Material>> _materials;
  struct Loader {
    ClipLoader now;
    LaterClipLoader later;
  };
  std::map<std::string, Loader> _clipLoaders;
};

// The size of an SVG picture in user units, from its viewBox (or width and height).
bool ReadSvgSize(const std::string& svgText, Vec2& size);

// The rest of a stream in one read. Copying it through the stream buffers (`out << in.rdbuf()`)
// goes a byte at a time, some 80 ms a megabyte in a browser.
std::string ReadStream(std::istream& in);
// A 16-bit PCM or 32-bit float WAV, mono or stereo, any rate, as stereo at 44.1 kHz.
std::vector<float> ReadWav(const std::string& file);

}  // namespace moffles

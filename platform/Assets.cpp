#include "platform/Assets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace moffles {

Assets& Assets::Get() {
  static Assets assets;
  return assets;
}

void Assets::SetContentRoot(std::string root) {
  if (root == _root) return;
  Clear();
  std::lock_guard<std::mutex> lock(_spritesMutex);
  _root = std::move(root);
}

void Assets::Clear() {
  // Sprites, clips and materials live for the run: a plain pointer to one must stay valid. A new
  // content root (tests) starts fresh lookups; the old assets are kept aside, never freed.
  // Nothing is freed: controllers, renderers and voices may still point at what was loaded.
  std::lock_guard<std::mutex> lock(_spritesMutex);
  for (auto& [name, sprite] : _sprites) _retiredSprites.push_back(std::move(sprite));
  for (auto& [name, clip] : _clips) _retiredClips.push_back(std::move(clip));
  for (auto& [name, material] : _materials) _retiredMaterials.push_back(std::move(material));
  _sprites.clear();
  _clips.clear();
  _materials.clear();
  _clipWanted.clear();
  _clipsOfTheFirstScene.clear();
  _firstSceneSeen = false;
}

// The text of an SVG file up to the end of its root element's start tag, which holds its size:
// pictures are sized when a scene loads, and most of a picture is its drawing.
static std::string ReadSvgHead(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::string text;
  char chunk[4096];
  while (in) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<size_t>(in.gcount()));
    size_t tag = text.find("<svg");
    if (tag != std::string::npos && text.find('>', tag) != std::string::npos) break;
  }
  return text;
}

std::string ReadStream(std::istream& in) {
  std::string out;
  const std::istream::pos_type at = in.tellg();
  if (at != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
    const std::istream::pos_type end = in.tellg();
    in.seekg(at);
    if (end != std::istream::pos_type(-1) && end >= at) {
      out.resize(static_cast<size_t>(end - at));
      in.read(out.data(), static_cast<std::streamsize>(out.size()));
      out.resize(static_cast<size_t>(in.gcount()));
      if (in.eof()) in.clear(in.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
      return out;
    }
  }
  // A stream that cannot seek (a pipe): in pieces.
  in.clear(in.rdstate() & std::ios::badbit);
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) out.append(buf, static_cast<size_t>(in.gcount()));
  if (!in.bad()) in.clear();
  return out;
}

static std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? ReadStream(in) : std::string();
}

bool ReadSvgSize(const std::string& svg, Vec2& size) {
  size_t tag = svg.find("<svg");
  if (tag == std::string::npos) return false;
  size_t end = svg.find('>', tag);
  std::string head = svg.substr(tag, end == std::string::npos ? std::string::npos : end - tag);
  std::smatch m;
  static const std::regex viewBox(
      R"(viewBox\s*=\s*["']\s*([-\d.eE+]+)[\s,]+([-\d.eE+]+)[\s,]+([-\d.eE+]+)[\s,]+([-\d.eE+]+)\s*["'])");
  if (std::regex_search(head, m, viewBox)) {
    size = {std::stof(m[3]), std::stof(m[4])};
    return size.x > 0 && size.y > 0;
  }
  static const std::regex width(R"(\bwidth\s*=\s*["']\s*([\d.]+))");
  static const std::regex height(R"(\bheight\s*=\s*["']\s*([\d.]+))");
  std::smatch w, h;
  if (std::regex_search(head, w, width) && std::regex_search(head, h, height)) {
    size = {std::stof(w[1]), std::stof(h[1])};
    return size.x > 0 && size.y > 0;
  }
  return false;
}

const Sprite* Assets::GetSprite(const std::string& picture, Vec2 pivot) {
  char key[64];
  std::snprintf(key, sizeof key, "@%g,%g", pivot.x, pivot.y);
  std::string name = picture + key;
  std::lock_guard<std::mutex> lock(_spritesMutex);
  auto it = _sprites.find(name);
  if (it != _sprites.end()) return it->second.get();
  if (picture.find("..") != std::string::npos)
    throw std::runtime_error("picture \"" + picture + "\" leaves the art folder");
  std::string file = _root + "/art/" + picture + ".svg";
  bool ok;
  std::string text = ReadSvgHead(file, ok);
  if (!ok) throw std::runtime_error("missing picture " + file);
  Vec2 size;
  if (!ReadSvgSize(text, size)) throw std::runtime_error("picture " + file + " has no viewBox");
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->picture = picture;
  s->file = file;
  s->pivot = pivot;
  s->size = size * 0.01f;
  return _sprites.emplace(name, std::move(s)).first->second.get();
}

void Assets::SetClipLoader(const std::string& extension, ClipLoader loader) {
  _clipLoaders[extension] = {std::move(loader), nullptr};
}

void Assets::SetClipLoader(const std::string& extension, LaterClipLoader loader) {
  _clipLoaders[extension] = {nullptr, std::move(loader)};
}

const std::vector<int16_t>& AudioClip::Samples() const {
  if (_maker) {
    Maker make = std::move(_maker);
    _maker = nullptr;
    try {
      _samples = make();
    } catch (const std::exception& e) {
      // The file was checked when the clip was loaded; changed since, it stays silent.
      std::fprintf(stderr, "moffles: sound %s: %s\n", name.c_str(), e.what());
      _samples.clear();
    }
  }
  return _samples;
}

std::vector<int16_t> AudioClip::Store(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

const AudioClip* Assets::AddClip(std::string name, std::vector<float> samples) {
  std::vector<int16_t> stored = AudioClip::Store(samples);
  samples = {};
  return AddClip(std::move(name), std::move(stored));
}

const AudioClip* Assets::AddClip(std::string name, std::vector<int16_t> samples) {
  auto c = std::make_unique<AudioClip>();
  c->name = name;
  c->SetSamples(std::move(samples));
  return Keep(std::move(c));
}

const AudioClip* Assets::Keep(std::unique_ptr<AudioClip> c) {
  auto& slot = _clips[c->name];
  // A voice may still be reading the old samples: retire the old clip instead of freeing it.
  if (slot) _retiredClips.push_back(std::move(slot));
  slot = std::move(c);
  return slot.get();
}

bool AudioClip::LetGo() {
  if (!_again.make) return false;
  if (_again.forget) _again.forget();  // made ahead and not taken yet: freed there
  if (!made()) return true;
  std::vector<int16_t>().swap(_samples);
  _maker = _again.make;
  _madeAhead = _again.madeAhead;
  _comingAhead = _again.comingAhead;
  return true;
}

void AudioClip::WantedAgain() const {
  if (!made() && _again.again) _again.again();
}

bool AudioClip::ForgetMadeAhead() {
  if (made() || !_again.forget) return false;
  _again.forget();
  return true;
}

int Assets::LetGoOfClipsNotWanted(const std::function<bool(const AudioClip&)>& inUse) {
  // The first scene holds what lives for the whole run (the house, the Moffles, the panels):
  // its short sounds are played from any room, and stay ready.
  if (!_firstSceneSeen)
    for (auto& [clip, wanted] : _clipWanted) _clipsOfTheFirstScene.insert(clip);
  _firstSceneSeen = true;
  int letGo = 0;
  for (auto& [name, clip] : _clips) {
    const AudioClip* c = clip.get();
    if (_clipWanted.count(c) || inUse(*clip)) continue;
    // Made, or (about to be) made ahead: a clip's bytes are known from its length.
    auto bytes = static_cast<size_t>(clip->expectedSeconds() * AudioClip::kSampleRate) * 4;
    if (bytes >= kLongClipBytes) {
      if (clip->LetGo()) ++letGo;
    } else if (!_clipsOfTheFirstScene.count(c)) {
      // A short sound of a room left, made ahead and never played, waits no longer: kept, the
      // rooms' unplayed sounds were the whole house's. Made ahead again when a scene asks for it.
      clip->ForgetMadeAhead();
    }
  }
  _clipWanted.clear();
  return letGo;
}

const AudioClip* Assets::GetClip(const std::string& name) {
  auto it = _clips.find(name);
  if (it != _clips.end()) {
    _clipWanted[it->second.get()] = true;
    it->second->WantedAgain();
    return it->second.get();
  }
  if (name.find("..") != std::string::npos)
    throw std::runtime_error("sound \"" + name + "\" leaves the audio folder");
  if (_clipLoaders.find("wav") == _clipLoaders.end())
    _clipLoaders["wav"].now = [](const std::string& file) { return AudioClip::Store(ReadWav(file)); };
  for (auto& [ext, loader] : _clipLoaders) {
    std::string file = _root + "/audio/" + name + "." + ext;
    std::ifstream probe(file);
    if (!probe) continue;
    if (!loader.later) return AddClip(name, loader.now(file));
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->MakeLater(loader.later(file));
    _clipWanted[c.get()] = true;
    return Keep(std::move(c));
  }
  throw std::runtime_error("missing sound content/audio/" + name);
}

Material* Assets::GetMaterial(const std::string& name) {
  auto& slot = _materials[name];
  if (!slot) slot = std::make_unique<Material>(name);
  return slot.get();
}

std::vector<float> ReadWav(const std::string& file) {
  bool ok;
  std::string d = ReadFile(file, ok);
  if (!ok) throw std::runtime_error("missing sound " + file);
  auto u16 = [&](size_t o) {
    return static_cast<uint32_t>(static_cast<uint8_t>(d[o]) |
                                 (static_cast<uint8_t>(d[o + 1]) << 8));
  };
  auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("sound " + file + " is not a WAV file");
  size_t pos = 12;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const char* data = nullptr;
  size_t dataSize = 0;
  while (pos + 8 <= d.size()) {
    uint32_t size = u32(pos + 4);
    std::string id = d.substr(pos, 4);
    size_t body = pos + 8;
    if (body + size > d.size()) size = static_cast<uint32_t>(d.size() - body);
    if (id == "fmt " && size >= 16) {
      format = static_cast<int>(u16(body));
      channels = static_cast<int>(u16(body + 2));
      rate = u32(body + 4);
      bits = static_cast<int>(u16(body + 14));
    } else if (id == "data") {
      data = d.data() + body;
      dataSize = size;
    }
    pos = body + size + (size & 1);
  }
  bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
  if (!data || (channels != 1 && channels != 2) || rate == 0 || (!pcm16 && !float32))
    throw std::runtime_error("sound " + file + " is not 16-bit PCM or 32-bit float mono/stereo");
  size_t bytesPerFrame = static_cast<size_t>(channels) * (pcm16 ? 2 : 4);
  size_t frames = dataSize / bytesPerFrame;
  std::vector<float> in(frames * 2);
  for (size_t f = 0; f < frames; ++f)
    for (int ch = 0; ch < 2; ++ch) {
      size_t o =
          f * bytesPerFrame + static_cast<size_t>(std::min(ch, channels - 1)) * (pcm16 ? 2 : 4);
      float v;
      if (pcm16) {
        int16_t s;
        std::memcpy(&s, data + o, 2);
        v = s / 32768.0f;
      } else {
        std::memcpy(&v, data + o, 4);
      }
      in[f * 2 + static_cast<size_t>(ch)] = v;
    }
  if (rate == AudioClip::kSampleRate) return in;
  // Linear resampling: speech clips only, where it is inaudible.
  double ratio = static_cast<double>(rate) / AudioClip::kSampleRate;
  size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / ratio));
  std::vector<float> out(outFrames * 2);
  for (size_t f = 0; f < outFrames; ++f) {
    double src = static_cast<double>(f) * ratio;
    size_t i = static_cast<size_t>(src);
    double t = src - static_cast<double>(i);
    size_t j = std::min(i + 1, frames - 1);
    for (size_t ch = 0; ch < 2; ++ch)
      out[f * 2 + ch] = static_cast<float>(in[i * 2 + ch] * (1 - t) + in[j * 2 + ch] * t);
  }
  return out;
}

}  // namespace moffles

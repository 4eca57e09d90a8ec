#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/GameState.h"
#include "app/Options.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace moffles {

namespace {

struct Running {
  Engine* engine = nullptr;
  SdlFrontEnd* frontEnd = nullptr;
  Headless* points = nullptr;  // resolves the scripted sessions' points for the page
  double lastMs = 0;
  long firstFrame = -1;  // the engine's frame count when the page was told
  bool audioOpened = false;
};
Running g_running;
std::string g_dump;

// What the page knows of the screen, in CSS pixels: the canvas's strips under a notch or a home
// bar, and how large the interface must at least be drawn for a finger (0 with a mouse).
struct PageScreen {
  ScreenInsets insets;
  float fingerScale = 0;
};
PageScreen g_screen;

// CSS pixels to the canvas's own pixels.
float DevicePixelsPerCssPixel(SDL_Window* window) {
  int pw = 1, ph = 1, ww = 1, wh = 1;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  return static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
}

void ApplyScreen() {
  if (!g_running.frontEnd) return;
  float k = DevicePixelsPerCssPixel(g_running.frontEnd->window());
  const ScreenInsets& in = g_screen.insets;
  ScreenInsets device{in.left * k, in.top * k, in.right * k, in.bottom * k};
  if (!(Camera::Main().insets() == device)) Camera::Main().SetInsets(device);
  Canvas::SetMinimumScale(g_screen.fingerScale * k);
  // A CSS pixel is a 96th of an inch to the page; SDL's own figure for the canvas already counts
  // the device's pixels per CSS pixel, which the front end counts once more.
  if (g_running.engine) g_running.engine->input().dpi = 96.0f * k;
}

// Work that waits for the intro's first frame and is then done a little each frame, so the
// intro keeps moving: the pictures painted again in other colours, and the house's sounds.
struct LaterWork {
  // The download carries one picture of each set that differs in colours alone (a wall band in
  // the six paints); the others come as the colours that change (tools/web writes the table)
  // and are painted here, byte for byte what the native build reads.
  struct Picture {
    std::string file, from;
    std::unordered_map<uint64_t, std::string> colours;  // "#RRGGBB" packed, to its new code
  };
  std::vector<Picture> pictures;  // in the order the child can reach the rooms, the last first
  std::string baseFile, base;
  // The sounds: made here, a little each frame, rather than as their scene loads: made at the
  // load, the intro's tune and the house's sounds (its Moffles, panel and rooms, wanted by the
  // first scene, heard later) would hold the first frame back by a second on a slow tablet. A
  // sound played before its turn here is made at once, as it is played (a touch sounds within
  // its frame); a long tune waits silent until it comes up here, played sounds first.
  std::deque<std::string> sounds;           // clip names, in the order they were loaded
  std::unordered_set<std::string> waiting;  // still to be made
  std::unordered_set<std::string> played;   // asked for while still to be made
};
LaterWork g_later;

// The rest of the house (its rooms' scenes, pictures and recordings) comes after the intro's
// first frame, as one file the page fetches (tools/web packs it). Until it is written into the
// game's files a room's load waits, with the page's loading scene over the intro.
struct RestOfHouse {
  bool arrived = false;
  bool waiting = false;  // a room's load is held for it
};
RestOfHouse g_rest;

void ShowWaiting(bool waiting) {
  if (g_rest.waiting == waiting) return;
  g_rest.waiting = waiting;
  EM_ASM({ document.body.classList.toggle("waiting", !!$0); }, waiting ? 1 : 0);
}

uint64_t PackColour(const char* p) {
  uint64_t k = 0;
  for (int i = 0; i < 7; ++i) k = (k << 8) | static_cast<unsigned char>(p[i]);
  return k;
}

void PaintPicture(const std::string& contentRoot, const LaterWork::Picture& p) {
  LaterWork& w = g_later;
  if (p.from != w.baseFile) {
    std::ifstream b(contentRoot + "/art/" + p.from, std::ios::binary);
    if (!b) return;  // its first picture comes with the rest of the house
    w.base = ReadStream(b);
    w.baseFile = p.from;
  }
  auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  auto isAlnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const std::string& base = w.base;
  std::string out;
  out.reserve(base.size());
  size_t done = 0;
  for (size_t i = base.find('#'); i != std::string::npos; i = base.find('#', i + 1)) {
    if (i + 7 > base.size() || !std::all_of(base.begin() + i + 1, base.begin() + i + 7, isHex) ||
        (i + 7 < base.size() && isAlnum(base[i + 7])))
      continue;
    auto it = p.colours.find(PackColour(base.data() + i));
    if (it == p.colours.end()) continue;
    out.append(base, done, i - done);
    out += it->second;
    done = i + 7;
  }
  out.append(base, done, std::string::npos);
  std::ofstream(contentRoot + "/art/" + p.file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

void ReadPictureTable(const std::string& contentRoot) {
  std::ifstream in(contentRoot + "/art/recoloured.json");
  if (!in) return;
  Json table = Json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!table.is_object() || !table["pictures"].is_array()) return;
  // The rooms as the child reaches them from the hall.
  static const char* reach[] = {"entrance_hall/", "kitchen/", "living_room/", "upstairs/", "bathroom/", "bedroom/"};
  auto rank = [](const std::string& file) {
    for (size_t i = 0; i < std::size(reach); ++i)
      if (file.rfind(reach[i], 0) == 0) return static_cast<int>(i);
    return static_cast<int>(std::size(reach));
  };
  for (const Json& e : table["pictures"]) {
    if (!e.is_object() || !e["picture"].is_string() || !e["from"].is_string() || !e["colours"].is_array()) continue;
    LaterWork::Picture p{e["picture"], e["from"], {}};
    // Names from the package itself; still, nothing leaves the art folder.
    if (p.file.find("..") != std::string::npos || p.from.find("..") != std::string::npos) continue;
    for (const Json& pair : e["colours"])
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string() &&
          pair[0].get<std::string>().size() == 7 && pair[1].get<std::string>().size() == 7)
        p.colours[PackColour(pair[0].get<std::string>().c_str())] = pair[1].get<std::string>();
    g_later.pictures.push_back(std::move(p));
  }
  // What is no room's (the interface's paint pots, the intro's sprouts) belongs to the first
  // scenes: painted now. The rooms' pictures wait, the hall's at the back, done first.
  std::vector<LaterWork::Picture>& all = g_later.pictures;
  const int none = static_cast<int>(std::size(reach));
  auto now = [&](const LaterWork::Picture& p) {
    return rank(p.file) == none && std::ifstream(contentRoot + "/art/" + p.from).good();
  };
  for (const LaterWork::Picture& p : all)
    if (now(p)) PaintPicture(contentRoot, p);
  all.erase(std::remove_if(all.begin(), all.end(), now), all.end());
  std::stable_sort(all.begin(), all.end(),
                   [&](const LaterWork::Picture& a, const LaterWork::Picture& b) { return rank(a.file) > rank(b.file); });
}

// Does some of the later work: until `budgetMs` is spent, or all of the pictures when a touch
// is waiting (it may lead into the house, whose walls must be there when the room loads).
void DoLaterWork(double budgetMs, bool allPictures = false) {
  LaterWork& w = g_later;
  if (w.pictures.empty() && w.waiting.empty()) return;
  const std::string& root = Assets::Get().contentRoot();
  const bool touch = allPictures || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN) > 0 ||
                     SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0;
  const double until = emscripten_get_now() + budgetMs;
  while (g_rest.arrived && !w.pictures.empty() && (touch || emscripten_get_now() < until)) {
    PaintPicture(root, w.pictures.back());
    w.pictures.pop_back();
  }
  if (w.pictures.empty() || !g_rest.arrived) {
    w.base = {};
    w.baseFile.clear();
  }
  while (!w.waiting.empty() && emscripten_get_now() < until) {
    std::string name;
    if (!w.played.empty()) {
      name = *w.played.begin();
      w.played.erase(w.played.begin());
    } else {
      name = std::move(w.sounds.front());
      w.sounds.pop_front();
    }
    if (w.waiting.erase(name) == 0) continue;  // made already, when it was played
    // Samples() makes it, through the clip's own maker below.
    Assets::Get().GetClip(name)->Samples();
  }
  if (w.waiting.empty()) w.sounds.clear();
}

// Recorded sounds come as 4-bit IMA ADPCM (tools/web packs them): decoded to 16-bit samples,
// then read as any recorded sound is, through a WAV file of the page's own.
std::vector<int16_t> LoadImaClip(const std::string& file) {
  static const int16_t steps[89] = {
      7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97, 107,
      118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963,
      1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894,
      6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794,
      32767};
  static const int indexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
  std::ifstream in(file, std::ios::binary);
  const std::string d = ReadStream(in);
  auto u32 = [&](size_t o) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[o + static_cast<size_t>(i)]);
    return v;
  };
  if (d.size() < 12 || d.compare(0, 4, "MIMA") != 0) throw std::runtime_error("sound " + file + " is not IMA ADPCM");
  const uint32_t rate = u32(4), count = u32(8);
  if (rate == 0 || rate > 192000 || count > (d.size() - 12) * 2) throw std::runtime_error("sound " + file + " is cut short");
  std::string wav(44 + static_cast<size_t>(count) * 2, '\0');
  auto put = [&](size_t o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[o + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  wav.replace(0, 4, "RIFF");
  put(4, static_cast<uint32_t>(wav.size() - 8), 4);
  wav.replace(8, 8, "WAVEfmt ");
  put(16, 16, 4);
  put(20, 1, 2);  // PCM
  put(22, 1, 2);  // mono
  put(24, rate, 4);
  put(28, rate * 2, 4);
  put(32, 2, 2);
  put(34, 16, 2);
  wav.replace(36, 4, "data");
  put(40, count * 2, 4);
  int predicted = 0, index = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const int code = (static_cast<unsigned char>(d[12 + i / 2]) >> ((i & 1) * 4)) & 0xF;
    const int step = steps[index];
    int delta = step >> 3;
    if (code & 4) delta += step;
    if (code & 2) delta += step >> 1;
    if (code & 1) delta += step >> 2;
    predicted = std::clamp(code & 8 ? predicted - delta : predicted + delta, -32768, 32767);
    index = std::clamp(index + indexShift[code & 7], 0, 88);
    put(44 + static_cast<size_t>(i) * 2, static_cast<uint32_t>(static_cast<uint16_t>(predicted)), 2);
  }
  const std::string decoded = "/tmp/moffles-decoded.wav";
  std::ofstream(decoded, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
  std::vector<int16_t> out = AudioClip::Store(ReadWav(decoded));
  std::remove(decoded.c_str());
  return out;
}

// The sounds that last a while (tunes), with their seconds (tools/web lists them); any other is
// short. Read once, rather than every recipe as it is loaded.
std::unordered_map<std::string, float> g_longSounds;

void ReadLongSounds(const std::string& contentRoot) {
  std::ifstream in(contentRoot + "/audio/long_sounds.json");
  if (!in) return;
  const Json table = Json::parse(ReadStream(in), nullptr, /*allow_exceptions=*/false);
  if (!table.is_object()) return;
  for (const auto& [name, seconds] : table.items())
    if (seconds.is_number()) g_longSounds[name] = seconds.get<float>();
}

// The clip loader for recipes: a clip is noted for the later work and made when first played or
// when its turn comes, whichever is first.
AudioClip::Later LoadRecipeLater(const std::string& file) {
  const std::string folder = Assets::Get().contentRoot() + "/audio/";
  std::string name = file.substr(folder.size(), file.size() - folder.size() - 5);
  g_later.sounds.push_back(name);
  g_later.waiting.insert(name);
  AudioClip::Later later;
  later.make = [file, name] {
    g_later.waiting.erase(name);
    return AudioClip::Store(RenderRecipeFile(file));
  };
  // Asked by the mixer as the clip is played: a long one waits for its turn, which comes first.
  later.comingAhead = [name] {
    if (!g_later.waiting.count(name)) return false;
    g_later.played.insert(name);
    return true;
  };
  auto seconds = g_longSounds.find(name);
  later.seconds = seconds == g_longSounds.end() ? 0 : seconds->second;
  return later;
}

void OneFrame(void*) {
  Running& r = g_running;
  double now = emscripten_get_now();
  float dt = static_cast<float>((now - r.lastMs) / 1000.0);
  r.lastMs = now;
  // Every frame: a turn or a new window size changes the pixels per CSS pixel too.
  ApplyScreen();
  if (r.firstFrame >= 0 && !r.audioOpened) {
    r.audioOpened = true;
    AudioMixer& mixer = r.engine->audio();
    if (r.frontEnd->audio().Open([&mixer](float* out, int frames) { mixer.Render(out, frames); })) {
      mixer.SetOutputRate(r.frontEnd->audio().sampleRate());
      mixer.SetDeviceDriven(true);
    }
  }
  if (r.firstFrame >= 0) DoLaterWork(6.0);
  bool go = r.frontEnd->Frame(dt);
  if (r.firstFrame < 0 && r.engine->frameCount() > 0) {
    r.firstFrame = r.engine->frameCount();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(r.frontEnd->window()), &info);
    EM_ASM(
        {
          if (Module.onFirstFrame) Module.onFirstFrame(UTF8ToString($0), UTF8ToString($1));
        },
        r.engine->sceneName().c_str(), info.name ? info.name : "");
  }
  if (!go) emscripten_cancel_main_loop();
}

}  // namespace

int RunInBrowser(Engine& engine, const Options& o, bool& contentFailed) {
  // These live as long as the page. Not on the stack: unwinding out of main (below) hands this
  // function's frame back to the frames that follow, as it does main's (whose engine is static).
  // The points come before the front end, which then sets the camera to the canvas's size.
  static Headless points(engine, 1920, 1080, o.seed);
  static SdlFrontEnd frontEnd(engine);
  // The sound card (an AudioContext and its worklet) is opened after the first frame: sound
  // starts at the first touch anyway, and on two cores its set-up is a tenth of the wait.
  SdlFrontEnd::Options window;
  window.audio = false;
  if (!frontEnd.Open(window)) {
    std::fprintf(stderr, "moffles: cannot draw in the page: %s\n", frontEnd.error().c_str());
    return 1;
  }
  ReadPictureTable(Assets::Get().contentRoot());
  ReadLongSounds(Assets::Get().contentRoot());
  // A first scene other than the house's start (a test's or a tool's) has all of it at once.
  const bool houseStart = o.scene == Options{}.scene;
  if (!houseStart) DoLaterWork(1e9);
  Assets::Get().SetClipLoader("json", Assets::LaterClipLoader(LoadRecipeLater));
  Assets::Get().SetClipLoader("ima", LoadImaClip);
  // A room's load waits for the rest of the house; once it is here, the room's walls are painted
  // before it loads.
  engine.holdLoad = [](const std::string& scene) {
    const std::string& root = Assets::Get().contentRoot();
    if (!g_rest.arrived && !std::ifstream(root + "/scenes/" + scene + ".json").good()) {
      ShowWaiting(true);
      return true;
    }
    if (g_rest.arrived) DoLaterWork(0, /*allPictures=*/true);
    ShowWaiting(false);
    return false;
  };
  engine.LoadScene(o.scene);
  if (contentFailed) return 1;
  g_running.engine = &engine;
  g_running.frontEnd = &frontEnd;
  g_running.points = &points;
  g_running.lastMs = emscripten_get_now();
  ApplyScreen();
  // The tab's frames stop while it is hidden, but its sound would not: pause at once.
  EM_ASM({
    document.addEventListener(
        'visibilitychange', function() { Module._moffles_background(document.hidden ? 1 : 0); });
  });
  // Never returns: leaves main by an exception that the browser's side catches.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
  return 0;
}

}  // namespace moffles

using moffles::g_rest;
using moffles::g_running;

// The same JSON as --dump-state, for the page's script (tests and tools); null before the game
// runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_dump() {
  if (!g_running.engine) return nullptr;
  moffles::g_dump = moffles::DumpGameState(*g_running.engine).dump();
  return moffles::g_dump.c_str();
}

// Where a point of a scripted session is on the page, in CSS pixels: "[x, y]", or null when the
// text is no point or names nothing there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_point(const char* point) {
  if (!g_running.points) return nullptr;
  try {
    moffles::Vec2 world = g_running.points->Resolve(moffles::Json::parse(point));
    moffles::Vec2 screen = moffles::Camera::Main().WorldToScreen(world);
    SDL_Window* window = g_running.frontEnd->window();
    int pw = 1, ph = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    moffles::g_dump = moffles::Json::array(
                          {screen.x * static_cast<float>(ww) / static_cast<float>(std::max(1, pw)),
                           screen.y * static_cast<float>(wh) / static_cast<float>(std::max(1, ph))})
                          .dump();
    return moffles::g_dump.c_str();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The page tells the screen's shape as the browser sees it (CSS pixels): the insets of the
// canvas that the interface and the room's doors keep clear of, and the interface's least size
// for a finger in CSS pixels per reference unit. Called before the game starts and after every
// change; the values are checked, as they come from outside.
extern "C" EMSCRIPTEN_KEEPALIVE void moffles_screen(float left, float top, float right, float bottom,
                                                    float fingerScale) {
  auto sane = [](float v, float most) { return std::isfinite(v) ? std::clamp(v, 0.0f, most) : 0.0f; };
  moffles::g_screen.insets = {sane(left, 4096), sane(top, 4096), sane(right, 4096), sane(bottom, 4096)};
  moffles::g_screen.fingerScale = sane(fingerScale, 4);
  moffles::ApplyScreen();
}

// Where an object is on the page, in CSS pixels relative to the canvas: "[x, y, width, height]"
// of an interface element's rectangle, a collider's box or a sprite's picture, for the page's
// script and the browser tests; null when there is no such active object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_box(const char* name) {
  if (!g_running.engine || !name) return nullptr;
  moffles::Engine& e = *g_running.engine;
  std::string path = name;
  moffles::GameObject* go = nullptr;
  if (size_t slash = path.find('/'); slash == std::string::npos) {
    go = e.Find(path);
    if (!go) go = e.FindRoot(path);
  } else if (moffles::GameObject* root = e.FindRoot(path.substr(0, slash))) {
    if (moffles::Transform* t = root->transform().Find(path.substr(slash + 1))) go = t->gameObject();
  }
  if (!go || !go->activeInHierarchy()) return nullptr;
  moffles::Rect screen;
  if (auto* rt = go->GetComponent<moffles::RectTransform>()) {
    screen = rt->ScreenRect();
  } else {
    moffles::Rect world;
    if (auto* c = go->GetComponent<moffles::Collider2D>())
      world = c->WorldAABB();
    else if (auto* r = go->GetComponent<moffles::SpriteRenderer>())
      world = r->WorldBounds();
    else
      return nullptr;
    const moffles::Camera& cam = moffles::Camera::Main();
    moffles::Vec2 a = cam.WorldToScreen({world.x, world.y + world.height});
    moffles::Vec2 b = cam.WorldToScreen({world.x + world.width, world.y});
    screen = {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  float k = moffles::DevicePixelsPerCssPixel(g_running.frontEnd->window());
  moffles::g_dump =
      moffles::Json::array({screen.x / k, screen.y / k, screen.width / k, screen.height / k}).dump();
  return moffles::g_dump.c_str();
}

// A sound as the game holds it, for the browser tests: "[seconds, peak]" of the clip named so
// (made or read now if nothing wanted it yet), or null when there is no such sound.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_clip(const char* name) {
  if (!g_running.engine || !name) return nullptr;
  try {
    const moffles::AudioClip* c = moffles::Assets::Get().GetClip(name);
    float peak = 0;
    for (int16_t v : c->Samples()) peak = std::max(peak, std::abs(static_cast<float>(v)) * moffles::AudioClip::kFromSample);
    moffles::g_dump = moffles::Json::array({c->length(), peak}).dump();
    return moffles::g_dump.c_str();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Plays a sound of the game's at once, as a touch plays its sound, for the browser tests:
// "[sounding, peak]": whether the mixer has it sounding now, and the loudest of the samples it
// reads for it (0 when it has none). Null when there is no such sound.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_play(const char* name) {
  if (!g_running.engine || !name) return nullptr;
  try {
    const moffles::AudioClip* c = moffles::Assets::Get().GetClip(name);
    moffles::VoiceStart start;
    start.clip = c;
    start.oneShot = true;
    moffles::AudioMixer& mixer = g_running.engine->audio();
    const bool sounding = mixer.IsSounding(mixer.Start(start, "page"));
    float peak = 0;
    if (c->made())
      for (int16_t v : c->Samples()) peak = std::max(peak, std::abs(static_cast<float>(v)) * moffles::AudioClip::kFromSample);
    moffles::g_dump = moffles::Json::array({sounding, peak}).dump();
    return moffles::g_dump.c_str();
  } catch (const std::exception&) {
    return nullptr;
  }
}

namespace moffles {
namespace {
// A name of the rest's own, checked before anything is written: a file under one of the content's
// folders, of letters, digits and "_-./" only, never going up or starting at the root.
bool SafeRestName(const std::string& name) {
  static const char* folders[] = {"art/", "audio/", "scenes/", "animations/"};
  if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos || name.find("//") != std::string::npos ||
      name.back() == '/')
    return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
          c == '.' || c == '/'))
      return false;
  return std::any_of(std::begin(folders), std::end(folders),
                     [&](const char* f) { return name.rfind(f, 0) == 0; });
}
}  // namespace
}  // namespace moffles

// The rest of the house as the page fetched it (tools/web packs it): "MOFR", the number of files,
// then each one's name (16-bit length) and size (32 bits), all little-endian, then their bytes.
// Written under the content folder; a name that is not a content file's is skipped. Returns the
// files written, or -1 when the package is cut short or not one.
extern "C" EMSCRIPTEN_KEEPALIVE int moffles_rest(const unsigned char* data, int size) {
  using namespace moffles;
  if (!data || size < 8 || std::string(reinterpret_cast<const char*>(data), 4) != "MOFR") return -1;
  const size_t n = static_cast<size_t>(size);
  auto u = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | data[at + static_cast<size_t>(i)];
    return v;
  };
  struct Entry {
    std::string name;
    size_t size;
  };
  std::vector<Entry> entries;
  size_t at = 8;
  for (uint32_t i = 0, count = u(4, 4); i < count; ++i) {
    if (at + 2 > n) return -1;
    const size_t len = u(at, 2);
    if (at + 2 + len + 4 > n) return -1;
    entries.push_back({std::string(reinterpret_cast<const char*>(data) + at + 2, len), u(at + 2 + len, 4)});
    at += 2 + len + 4;
  }
  // Every file within what is left (counted down, so no sum can wrap round).
  size_t left = n - at;
  for (const Entry& e : entries) {
    if (e.size > left) return -1;
    left -= e.size;
  }
  const std::string root = Assets::Get().contentRoot() + "/";
  int written = 0;
  for (const Entry& e : entries) {
    if (SafeRestName(e.name)) {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(root + e.name).parent_path(), ec);
      std::ofstream(root + e.name, std::ios::binary)
          .write(reinterpret_cast<const char*>(data) + at, static_cast<std::streamsize>(e.size));
      ++written;
    } else {
      std::fprintf(stderr, "moffles: the rest of the house names no content file: %s\n", e.name.c_str());
    }
    at += e.size;
  }
  g_rest.arrived = true;
  return written;
}

extern "C" EMSCRIPTEN_KEEPALIVE void moffles_background(int hidden) {
  if (!g_running.frontEnd) return;
  SDL_Event e{};
  e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  // Going away, no frame follows to read the event: read it now (a paused frame draws nothing).
  if (hidden) g_running.frontEnd->Frame(0);
}

#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "app/GameState.h"
#include "app/Options.h"
#include "platform/Assets.h"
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
  // The sounds of the house (its Moffles, panel and rooms) are wanted by the first scene but
  // heard only later; made now, they would hold the first frame back by a second on a slow
  // tablet. Their clips exist from the start, empty, and get their samples here.
  struct Sound {
    std::string name, file;
  };
  std::vector<Sound> sounds;  // the first wanted last
  bool deferSounds = false;
};
LaterWork g_later;

uint64_t PackColour(const char* p) {
  uint64_t k = 0;
  for (int i = 0; i < 7; ++i) k = (k << 8) | static_cast<unsigned char>(p[i]);
  return k;
}

void PaintPicture(const std::string& contentRoot, const LaterWork::Picture& p) {
  LaterWork& w = g_later;
  if (p.from != w.baseFile) {
    std::ifstream b(contentRoot + "/art/" + p.from, std::ios::binary);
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
  for (const LaterWork::Picture& p : all)
    if (rank(p.file) == none) PaintPicture(contentRoot, p);
  all.erase(std::remove_if(all.begin(), all.end(), [&](const LaterWork::Picture& p) { return rank(p.file) == none; }),
            all.end());
  std::stable_sort(all.begin(), all.end(),
                   [&](const LaterWork::Picture& a, const LaterWork::Picture& b) { return rank(a.file) > rank(b.file); });
}

// Does some of the later work: until `budgetMs` is spent, or all of the pictures when a touch
// is waiting (it may lead into the house, whose walls must be there when the room loads).
void DoLaterWork(double budgetMs) {
  LaterWork& w = g_later;
  if (w.pictures.empty() && w.sounds.empty()) return;
  const std::string& root = Assets::Get().contentRoot();
  const bool touch = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN) > 0 ||
                     SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0;
  const double until = emscripten_get_now() + budgetMs;
  while (!w.pictures.empty() && (touch || emscripten_get_now() < until)) {
    PaintPicture(root, w.pictures.back());
    w.pictures.pop_back();
  }
  if (w.pictures.empty()) {
    w.base = {};
    w.baseFile.clear();
  }
  while (!w.sounds.empty() && emscripten_get_now() < until) {
    LaterWork::Sound s = std::move(w.sounds.back());
    w.sounds.pop_back();
    try {
      // The clip made empty at the first scene's load; the same object every source holds.
      auto* clip = const_cast<AudioClip*>(Assets::Get().GetClip(s.name));
      if (clip->Samples().empty()) clip->SetSamples(AudioClip::Store(RenderRecipeFile(s.file)));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "moffles: content error: sound %s: %s\n", s.name.c_str(), e.what());
    }
  }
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

// The clip loader for recipes: while the first scene loads, a sound of the house is only
// noted (its clip is empty until the later work makes it); afterwards sounds are made at once.
std::vector<int16_t> LoadRecipeOrLater(const std::string& file) {
  if (g_later.deferSounds) {
    const std::string folder = Assets::Get().contentRoot() + "/audio/";
    if (file.rfind(folder, 0) == 0 && file.size() > folder.size() + 5) {
      g_later.sounds.push_back({file.substr(folder.size(), file.size() - folder.size() - 5), file});
      return {};
    }
  }
  return AudioClip::Store(RenderRecipeFile(file));
}

void OneFrame(void*) {
  Running& r = g_running;
  double now = emscripten_get_now();
  float dt = static_cast<float>((now - r.lastMs) / 1000.0);
  r.lastMs = now;
  // Every frame: a turn or a new window size changes the pixels per CSS pixel too.
  ApplyScreen();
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
  // function's frame back to the frames that follow; main's own frame, with the engine, stays.
  // The points come before the front end, which then sets the camera to the canvas's size.
  static Headless points(engine, 1920, 1080, o.seed);
  static SdlFrontEnd frontEnd(engine);
  if (!frontEnd.Open(SdlFrontEnd::Options{})) {
    std::fprintf(stderr, "moffles: cannot draw in the page: %s\n", frontEnd.error().c_str());
    return 1;
  }
  ReadPictureTable(Assets::Get().contentRoot());
  // A first scene other than the house's start (a test's or a tool's) has all of it at once.
  const bool houseStart = o.scene == Options{}.scene;
  if (!houseStart) DoLaterWork(1e9);
  Assets::Get().SetClipLoader("json", LoadRecipeOrLater);
  Assets::Get().SetClipLoader("ima", LoadImaClip);
  g_later.deferSounds = houseStart;
  engine.LoadScene(o.scene);
  g_later.deferSounds = false;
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

extern "C" EMSCRIPTEN_KEEPALIVE void moffles_background(int hidden) {
  if (!g_running.frontEnd) return;
  SDL_Event e{};
  e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  // Going away, no frame follows to read the event: read it now (a paused frame draws nothing).
  if (hidden) g_running.frontEnd->Frame(0);
}

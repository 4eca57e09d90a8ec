// moffles: the play-house. In a window by default; --headless for tools, tests and benchmarks.
// Exit codes: 0 done, 1 content error, window trouble or a failed script step, 2 bad command line
// or unreadable script.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CheckContent.h"
#include "app/GameState.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Memory.h"
#include "platform/AnimatorController.h"
#include "platform/StartUp.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/TextCache.h"

#ifdef __EMSCRIPTEN__
#include "app/web/WebGame.h"
#endif

using namespace moffles;

namespace {

bool WriteJson(const std::string& file, const Json& j) {
  std::ofstream out(file);
  if (!out) return false;
  out << j.dump(1) << "\n";
  return static_cast<bool>(out);
}

// `ok` tells whether the file could be opened; an empty file is fine and gives an empty string.
// Binary mode keeps the line ends as they are in the file.
std::string ReadText(const std::string& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  ok = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a session in a fixed order: read the script, load the scene, random gestures, script or
// plain wait, then the dump and the screenshot. `contentFailed` is main's own flag, set by its
// loadFailed handler while the engine works, so it has to be read again after each stretch that
// may load something.
int RunHeadless(Engine& engine, const Options& o, bool& contentFailed) {
  engine.application().platformName = "Headless";
  Headless headless(engine, o.width, o.height, o.seed);
  headless.screenshot = [&](const std::string& file) { return RenderToPng(engine, o.width, o.height, file); };
  headless.dump = [&] { return DumpGameState(engine); };

  // Parsed before the scene is loaded, so an unreadable or malformed script ends with code 2
  // before any of the scene's work is done.
  std::vector<ScriptCommand> script;
  if (!o.script.empty()) {
    bool ok;
    std::string text = ReadText(o.script, ok);
    if (!ok) {
      std::fprintf(stderr, "moffles: cannot read the script %s\n", o.script.c_str());
      return 2;
    }
    try {
      script = ParseScript(text);
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "moffles: %s: %s\n", o.script.c_str(), e.what());
      return 2;
    }
  }
  engine.LoadScene(o.scene);
  if (contentFailed) return 1;
  if (o.monkey > 0) {
    headless.Wait(0.5f);  // the intro's first frames
    MonkeyResult r = RunMonkey(engine, headless, o.monkey, o.seed);
    if (!r.ok) {
      std::fprintf(stderr, "moffles: monkey seed %llu, gesture %ld (%s): %s\n",
                   static_cast<unsigned long long>(o.seed), r.gesture, r.gestureText.c_str(), r.what.c_str());
      return 1;
    }
    std::printf("monkey: %ld gestures, seed %llu: all invariants held\n", o.monkey,
                static_cast<unsigned long long>(o.seed));
  }
  // A script still runs after the random gestures when both are given. The timed wait is for runs
  // with neither, so --seconds has no effect beside --script or --monkey.
  try {
    if (!script.empty())
      headless.Run(script);
    else if (o.monkey == 0)
      headless.Wait(static_cast<float>(o.seconds));
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "moffles: %s: %s\n", o.script.c_str(), e.what());
    return 1;
  }
  // A scene loaded during the script or the gestures can fail too; the run then ends here, before
  // a dump or a picture is written.
  if (contentFailed) return 1;
  if (!o.dumpState.empty() && !WriteJson(o.dumpState, DumpGameState(engine))) {
    std::fprintf(stderr, "moffles: cannot write %s\n", o.dumpState.c_str());
    return 1;
  }
  if (!o.screenshot.empty() && !RenderToPng(engine, o.width, o.height, o.screenshot)) return 1;
  return 0;
}

// The windowed run: control stays in `Run` until the front end ends it, and the dump and picture
// are made afterwards from the state the engine was left in. The picture is 1920x1080 here, as
// --size applies to headless runs.
int RunWindow(Engine& engine, const Options& o, bool& contentFailed) {
  SdlFrontEnd frontEnd(engine);
  SdlFrontEnd::Options w;
  if (!frontEnd.Open(w)) {
    std::fprintf(stderr, "moffles: cannot open a window: %s\n", frontEnd.error().c_str());
    return 1;
  }
  engine.LoadScene(o.scene);
  if (contentFailed) return 1;
  frontEnd.Run();
  if (contentFailed) return 1;
  if (!o.dumpState.empty()) WriteJson(o.dumpState, DumpGameState(engine));
  if (!o.screenshot.empty()) RenderToPng(engine, 1920, 1080, o.screenshot);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TuneAllocator();
  TuneSdlAllocator();
  std::string error;
  std::optional<Options> parsed = ParseOptions(argc, argv, error);
  if (!parsed) {
    // Help leaves `error` empty: the usage then goes to stdout with code 0. After a mistake it
    // follows the message on stderr, with code 2.
    if (!error.empty()) std::fprintf(stderr, "moffles: %s\n", error.c_str());
    std::fputs(kUsage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  Options o = *parsed;
  std::string content = o.content.empty() ? std::string(MOFFLES_CONTENT_DIR) : o.content;
  InstallRecipeLoader();

  // Ends here, before an engine exists or any background work is started. The code is 1 however
  // many errors are counted, since an exit status holds only a small number.
  if (o.checkContent) {
    // SDL reads the driver hint when its video starts, so it has to be set before the check runs.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    int errors = CheckContent(content, TextCache::FontPath());
    std::fprintf(stderr, "moffles: %d content error%s\n", errors, errors == 1 ? "" : "s");
    return errors ? 1 : 0;
  }
  if (o.headless) {
    // Screenshots are drawn in memory; no display is needed or opened.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }

#ifdef __EMSCRIPTEN__
  // The browser runs the frames after main has left it; leaving unwinds main's frame, running the
  // destructors of what lives there: the engine and what its handlers hold outlive main.
  static Engine engine;
#else
  // Declared before `stopBackgroundWork`: locals are destroyed in reverse order, so the workers
  // are stopped while the engine is still there.
  Engine engine;
#endif
  engine.SetContentRoot(content);
  StartPreparingInBackground(content);
  // The background workers end before main returns, while what they use still exists.
  struct StopBackgroundWork {
    // A destructor rather than calls at the end, so that each return below, the one for bad
    // settings included, stops the workers as well.
    ~StopBackgroundWork() {
      AnimatorController::StopReadingAll();
      StopPrerenderingRecipes();
    }
  } stopBackgroundWork;
#ifdef __EMSCRIPTEN__
  static bool contentFailed = false;
#else
  bool contentFailed = false;
#endif
  // Added before any scene is loaded, so the first scene's errors are caught too. An error doesn't
  // unwind through the engine's caller: it is printed, noted in the flag and followed by Quit, and
  // the run functions turn the flag into exit code 1.
  engine.loadFailed.Add(nullptr, [&](const ContentError& e) {
    std::fprintf(stderr, "moffles: content error: %s\n", e.what());
    contentFailed = true;
    engine.application().Quit();
  });
  std::string settings = content + "/settings.json";
  // The settings file is optional: without one the engine keeps the settings it started with. One
  // that raises a content error ends the program before a scene is loaded.
  if (std::filesystem::exists(settings)) {
    try {
      engine.application().LoadSettings(settings);
    } catch (const ContentError& e) {
      std::fprintf(stderr, "moffles: content error: %s\n", e.what());
      return 1;
    }
  }
#ifdef __EMSCRIPTEN__
  if (!o.headless) return RunInBrowser(engine, o, contentFailed);
#endif
  return o.headless ? RunHeadless(engine, o, contentFailed) : RunWindow(engine, o, contentFailed);
}

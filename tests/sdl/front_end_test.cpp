// The window's frame loop and the sound card, on SDL's dummy display and audio drivers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlFrontEnd.h"

using namespace moffles;

namespace {

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // not survive the change. The name is kept as a bare pointer, so it must outlive this object;
  // the literals passed in this file do.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old, _had = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again, while one that was set to an empty string gets
    // that empty value back.
    if (_had)
      setenv(_name, _old.c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  std::string _old;
  bool _had = false;
};

class PauseLog : public Component {
 public:
  // One entry per call, in order, so a test sees repeated calls as well as wrong ones.
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// What the game sees of input during its Update.
class InputLog : public Component {
 public:
  std::vector<int> touches;
  std::vector<Vec2> firstTouch;
  int backKeys = 0;
  // The two lists can differ in length: `touches` grows on every Update, `firstTouch` only on
  // those with a touch. `backKeys` counts the Updates in which the key went down.
  void Update() override {
    touches.push_back(Input::touchCount());
    if (Input::touchCount() > 0) firstTouch.push_back(Input::GetTouch(0).position);
    backKeys += Input::GetKeyDown(KeyCode::Back);
  }
};

// SDL copies the event into its queue, so the local may go out of scope before a frame handles it.
void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::Get().SetContentRoot(MOFFLES_FIXTURES);
    SdlFrontEnd::Options o;
    o.width = 320;
    o.height = 180;
    // A fatal failure in SetUp makes gtest skip the test body, so no test draws to a window that
    // failed to open.
    ASSERT_TRUE(front.Open(o)) << front.error();
  }
  // Declared before the front end, which is built on it, and so destroyed after it.
  Engine engine;
  SdlFrontEnd front{engine};
};

TEST_F(FrontEndTest, CameraTakesTheDrawableSizeAndFollowsResizes) {
  EXPECT_EQ(Camera::Main().screenWidth(), 320);
  EXPECT_EQ(Camera::Main().screenHeight(), 180);
  SDL_SetWindowSize(front.window(), 400, 300);
  front.Frame(0.01f);
  EXPECT_EQ(Camera::Main().screenWidth(), 400);
  EXPECT_EQ(Camera::Main().screenHeight(), 300);
}

TEST_F(FrontEndTest, FramesStepTheEngineWithTheTimeClamped) {
  struct Case {
    float dt, stepped;
  } cases[] = {{0.016f, 0.016f}, {1.0f, SdlFrontEnd::kMaxFrameTime}, {-0.5f, 0}};
  for (const Case& c : cases) {
    long before = engine.frameCount();
    EXPECT_TRUE(front.Frame(c.dt));
    EXPECT_EQ(engine.frameCount(), before + 1);
    EXPECT_FLOAT_EQ(engine.deltaTime(), c.stepped);
  }
}

TEST_F(FrontEndTest, FrameDrawsTheScene) {
  GameObject* go = engine.CreateGameObject("red");
  go->transform().SetLocalScale({40, 40, 1});
  go->AddComponent<SpriteRenderer>()->sprite = Assets::Get().GetSprite("render/red");
  front.Frame(0.01f);
  Uint32 pixel = 0;
  // The middle pixel of the 320×180 window. One ARGB8888 pixel takes 4 bytes, hence the pitch of
  // 4.
  SDL_Rect centre{160, 90, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(front.window()), &centre, SDL_PIXELFORMAT_ARGB8888,
                                 &pixel, 4),
            0);
  // The mask drops the alpha byte, leaving only red, green and blue to compare.
  EXPECT_EQ(pixel & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(FrontEndTest, BackgroundPausesTheEngineUntilItComesBack) {
  auto* log = engine.CreateGameObject("log")->AddComponent<PauseLog>();
  front.Frame(0.01f);
  Push(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(front.Frame(0.01f));
  // Counted after the frame that took in the pause, so only the frames that follow must add
  // nothing.
  long frames = engine.frameCount();
  EXPECT_TRUE(engine.paused());
  front.Frame(0.01f);
  EXPECT_EQ(engine.frameCount(), frames);  // nothing runs in the background
  Push(SDL_APP_DIDENTERFOREGROUND);
  front.Frame(0.01f);
  EXPECT_FALSE(engine.paused());
  // The frame that receives the foreground event already steps the engine, hence exactly one more.
  EXPECT_EQ(engine.frameCount(), frames + 1);
  EXPECT_EQ(log->calls, (std::vector<bool>{true, false}));
}

TEST_F(FrontEndTest, TouchesMouseAndBackKeyReachTheGame) {
  auto* log = engine.CreateGameObject("log")->AddComponent<InputLog>();
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  SDL_PushEvent(&e);
  // SDL_Event is a union, so it is cleared before reuse lest finger data be read as button fields.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  front.Frame(0.01f);
  EXPECT_TRUE(engine.input().IsPointerDown(PointerSystem::kMousePointer));
  EXPECT_TRUE(engine.input().IsPointerDown(0));
  // The held mouse button is not counted as a touch: one Update ran, and it saw one finger.
  EXPECT_EQ(log->touches, (std::vector<int>{1}));
  ASSERT_EQ(log->firstTouch.size(), 1u);
  // Finger positions are fractions of the window: 0.5 × 320 = 160 and 0.25 × 180 = 45.
  EXPECT_FLOAT_EQ(log->firstTouch[0].x, 160);
  EXPECT_FLOAT_EQ(log->firstTouch[0].y, 45);
  EXPECT_EQ(log->backKeys, 1);
  e = {};
  e.type = SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 77;
  SDL_PushEvent(&e);
  front.Frame(0.01f);
  front.Frame(0.01f);
  EXPECT_FALSE(engine.input().IsPointerDown(0));
  EXPECT_EQ(log->backKeys, 1);  // one press, one frame
}

TEST_F(FrontEndTest, StopsWhenTheGameQuits) {
  EXPECT_TRUE(front.Frame(0.01f));
  engine.application().Quit();
  EXPECT_FALSE(front.Frame(0.01f));
}

TEST_F(FrontEndTest, StopsWhenTheWindowCloses) {
  Push(SDL_QUIT);
  EXPECT_FALSE(front.Frame(0.01f));
}

TEST_F(FrontEndTest, TellsThePlatformItsName) {
  EXPECT_EQ(engine.application().platformName, "Linux");
  EXPECT_TRUE(engine.application().opener);
}

TEST(FrontEndOpenTest, NoDisplayFailsWithAReason) {
  // Must be set before Open, since SDL reads the driver's name when it starts video. Being
  // declared first, it is restored last, after the front end is gone.
  ScopedEnv video("SDL_VIDEODRIVER", "no_such_display");
  Engine engine;
  SdlFrontEnd front(engine);
  EXPECT_FALSE(front.Open({}));
  EXPECT_NE(front.error().find("display"), std::string::npos) << front.error();
}

TEST(AudioDeviceTest, CallsTheRenderFunctionWithStereoFloatFrames) {
  SdlAudioDevice device;
  // Atomic because the callback runs on SDL's audio thread while the test reads them here.
  // `frames` is stored before `calls` is raised, so a non-zero `calls` means `frames` is set.
  std::atomic<int> calls{0}, frames{0};
  ASSERT_TRUE(device.Open([&](float* samples, int n) {
    // The whole buffer is ours to fill: two floats per frame.
    samples[0] = samples[2 * n - 1] = 0.25f;
    frames = n;
    ++calls;
  })) << device.error();
  EXPECT_EQ(device.sampleRate(), 44100);
  // Wait for the audio thread (not a timing check: the bound is only there to not hang).
  for (int i = 0; i < 400 && calls == 0; ++i) SDL_Delay(5);
  EXPECT_GT(calls.load(), 0);
  EXPECT_GT(frames.load(), 0);
  // The callback refers to the two counters, which are destroyed before the device, so it has to
  // be stopped while they still exist.
  device.Close();
  int after = calls;
  SDL_Delay(30);
  EXPECT_EQ(calls.load(), after);  // closed means no more calls
}

TEST(AudioDeviceTest, WithoutADeviceTheGameIsSilentAndSaysSoOnce) {
  ScopedEnv audio("SDL_AUDIODRIVER", "no_such_sound_card");
  SdlAudioDevice device;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(device.Open([](float*, int) {}));
  EXPECT_FALSE(device.Open([](float*, int) {}));
  // The capture spans both failed attempts, so a message printed by each would show up twice in
  // it.
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(device.isOpen());
  size_t first = said.find("no audio device");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("no audio device", first + 1), std::string::npos) << said;
}

}  // namespace

// SDL events turned into the engine's pointers, keys and lifecycle changes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

using namespace moffles;
using K = InputEvent::Kind;

namespace {

// `x` and `y` are fractions of the window from 0 to 1, as SDL reports fingers. `touch` names the
// device; SDL_MOUSE_TOUCHID there marks a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// Unlike fingers, the mouse is given in window points. `which` is SDL_TOUCH_MOUSEID when SDL made
// the event from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// A non-zero `repeat` marks a key held down and repeating rather than a new press.
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
// Window changes share one event type, so the actual change goes in `window.event`.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  // A high-DPI window: 800×450 points, 1600×900 pixels.
  void SetUp() override { input.SetSizes(1600, 900, 800, 450); }
  // Translate appends to the list, and one event may add nothing or several entries. Comparing the
  // whole list therefore also catches extra events and wrong order. The state in `input` carries
  // over from one event to the next.
  std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) input.Translate(e, out);
    return out;
  }
  SdlInput input;
};

TEST_F(InputTest, FingersGetTheLowestFreeIndexKeptUntilTheyLift) {
  auto out = Feed({
      Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 42, 0.25f, 0.1f),
      Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.5f), Finger(SDL_FINGERUP, 9001, 0.75f, 1.0f),
      Finger(SDL_FINGERDOWN, 7, 0, 0),  // takes the freed index 0
      Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f),
      Finger(SDL_FINGERDOWN, 8, 1, 1),  // 0 and 1 held: gets 2
  });
  // Fractions are multiplied by the pixel size, not the point size: (0.25, 0.1) becomes (0.25 ×
  // 1600, 0.1 × 900) = (400, 90).
  std::vector<InputEvent> expected{
      {K::PointerDown, 0, {800, 450}},  {K::PointerDown, 1, {400, 90}},
      {K::PointerMove, 0, {1200, 450}}, {K::PointerUp, 0, {1200, 900}},
      {K::PointerDown, 0, {0, 0}},      {K::PointerMove, 1, {800, 450}},
      {K::PointerDown, 2, {1600, 900}},
  };
  EXPECT_EQ(out, expected);
  // Fingers 42, 7 and 8 are still down; 9001 has lifted.
  EXPECT_EQ(input.fingersHeld(), 3);
}

TEST_F(InputTest, UnknownFingersAreIgnored) {
  // Finger 5 never went down, so it has no index under which a move or a lift could be reported.
  auto out = Feed({Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f), Finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
  EXPECT_TRUE(out.empty());
}

TEST_F(InputTest, MouseIsItsOwnPointerInPixels) {
  auto out = Feed({Motion(10, 20), Button(SDL_MOUSEBUTTONDOWN, 100, 50),
                   Button(SDL_MOUSEBUTTONDOWN, 100, 50, 0, SDL_BUTTON_RIGHT), Motion(110, 60),
                   Button(SDL_MOUSEBUTTONUP, 120, 70)});
  const int m = SdlInput::kMousePointer;
  // Points are doubled to pixels (1600 / 800 = 2), so (10, 20) becomes (20, 40). Moves are
  // reported with no button held too, and the right button yields nothing.
  std::vector<InputEvent> expected{{K::PointerMove, m, {20, 40}},
                                   {K::PointerDown, m, {200, 100}},
                                   {K::PointerMove, m, {220, 120}},
                                   {K::PointerUp, m, {240, 140}}};
  EXPECT_EQ(out, expected);
}

TEST_F(InputTest, MouseEventsMadeUpFromTouchesAndTouchesMadeUpFromTheMouseAreDropped) {
  // SDL can report one touch as both a finger and a mouse event. If both got through, the game
  // would see two pointers for a single press. Finger 4 is the reverse case, a touch made from the
  // mouse.
  auto out = Feed({
      Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
      Button(SDL_MOUSEBUTTONDOWN, 400, 225, SDL_TOUCH_MOUSEID),
      Motion(410, 225, SDL_TOUCH_MOUSEID),
      Button(SDL_MOUSEBUTTONUP, 410, 225, SDL_TOUCH_MOUSEID),
      Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
      Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
  });
  std::vector<InputEvent> expected{{K::PointerDown, 0, {800, 450}}, {K::PointerUp, 0, {800, 450}}};
  EXPECT_EQ(out, expected);
}

TEST_F(InputTest, KeysForTheBackButtonAndTheDigitPad) {
  // Eleven presses give nine events: the repeated Escape and the letter are dropped.
  auto out = Feed({Key(SDLK_AC_BACK), Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_RETURN),
                   Key(SDLK_KP_ENTER), Key(SDLK_BACKSPACE), Key(SDLK_a), Key(SDLK_0), Key(SDLK_7),
                   Key(SDLK_KP_0), Key(SDLK_KP_9)});
  std::vector<KeyCode> keys;
  for (const InputEvent& e : out) {
    EXPECT_EQ(e.kind, K::Key);
    keys.push_back(e.key);
  }
  // The keypad gives the same codes as the main keys. SDL numbers keypad 0 after keypad 9, so it
  // does not fit a simple offset from the other keypad digits.
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back, KeyCode::Return,
                                        KeyCode::Return, KeyCode::Backspace, KeyCode::Digit0,
                                        KeyCode::Digit7, KeyCode::Digit0, KeyCode::Digit9}));
}

TEST_F(InputTest, BackgroundPausesOnceAndCancelsWhatIsHeld) {
  auto out = Feed({
      Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f),
      Button(SDL_MOUSEBUTTONDOWN, 10, 10),
      App(SDL_APP_WILLENTERBACKGROUND),
      Window(SDL_WINDOWEVENT_MINIMIZED),       // the same pause, said again
      Finger(SDL_FINGERUP, 11, 0.5f, 0.5f),    // its cancel has been sent already
      Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f),  // nothing is touched in the background
      App(SDL_APP_DIDENTERFOREGROUND),
      Window(SDL_WINDOWEVENT_RESTORED),
      Window(SDL_WINDOWEVENT_MINIMIZED),
      Window(SDL_WINDOWEVENT_RESTORED),
  });
  // The cancels come before the pause, each at the pointer's last position in pixels: the mouse at
  // (10, 10) is cancelled at (20, 20). Coming to the foreground and being restored together give
  // one resume, while the later minimize and restore form a second full pair.
  std::vector<InputEvent> expected{
      {K::PointerDown, 0, {800, 450}},
      {K::PointerDown, SdlInput::kMousePointer, {20, 20}},
      {K::PointerCancel, 0, {800, 450}},
      {K::PointerCancel, SdlInput::kMousePointer, {20, 20}},
      {K::Pause},
      {K::Resume},
      {K::Pause},
      {K::Resume},
  };
  EXPECT_EQ(out, expected);
  // The cancel released finger 11, and finger 12 was never taken on.
  EXPECT_EQ(input.fingersHeld(), 0);
}

TEST_F(InputTest, WindowAndAppEvents) {
  auto out = Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED), Window(SDL_WINDOWEVENT_MOVED),
                   App(SDL_RENDER_DEVICE_RESET), App(SDL_QUIT)});
  // Four events give three entries, because moving the window changes nothing the engine is told
  // about.
  std::vector<InputEvent> expected{{K::Resize}, {K::RenderReset}, {K::Quit}};
  EXPECT_EQ(out, expected);
}

}  // namespace

/*
 * Turns SDL events into pointer, key and lifecycle events, with positions in drawable pixels.
 * Translate() appends to the caller's list and remembers which fingers and mouse button are held,
 * so a press, its moves and its release share one pointer index. SetSizes() must have been given
 * the current sizes for positions to come out right. The pause state blocks new presses, and
 * entering it cancels held pointers through CancelAll().
 */
#include "platform/sdl/SdlInput.h"

namespace moffles {

namespace {

// Leaves `key` unset when it returns false, so the caller must test the result first. The
// arithmetic needs the digit codes to be consecutive: SDLK_7 gives Digit0 + 7.
bool KeyFor(SDL_Keycode sym, KeyCode& key) {
  if (sym >= SDLK_0 && sym <= SDLK_9) {
    key = static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
    return true;
  }
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
    key = static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (sym - SDLK_KP_1));
    return true;
  }
  switch (sym) {
    // SDL numbers keypad 0 after keypad 9, so the range above cannot cover it.
    case SDLK_KP_0:
      key = KeyCode::Digit0;
      return true;
    case SDLK_AC_BACK:
    case SDLK_ESCAPE:
      key = KeyCode::Back;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = KeyCode::Return;
      return true;
    case SDLK_BACKSPACE:
      key = KeyCode::Backspace;
      return true;
    default:
      return false;
  }
}

}  // namespace

void SdlInput::SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
  _pixelW = static_cast<float>(std::max(1, pixelWidth));
  _pixelH = static_cast<float>(std::max(1, pixelHeight));
  // At least 1, so that FromMouse() does not divide by zero when the window reports no size.
  _windowW = static_cast<float>(std::max(1, windowWidth));
  _windowH = static_cast<float>(std::max(1, windowHeight));
}

// With a 1280-point window over 2560 pixels, x = 100 becomes 100 * 2560 / 1280 = 200.
Vec2 SdlInput::FromMouse(int x, int y) const {
  return {x * _pixelW / _windowW, y * _pixelH / _windowH};
}

int SdlInput::fingersHeld() const {
  int n = 0;
  for (const Finger& f : _fingers) n += f.held;
  return n;
}

// Clearing the held flags also makes Translate() ignore a late release: findFinger matches held
// slots only, and a mouse-up finds the button already up.
void SdlInput::CancelAll(std::vector<InputEvent>& out) {
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (!_fingers[i].held) continue;
    out.push_back({InputEvent::Kind::PointerCancel, static_cast<int>(i), _fingers[i].last});
    _fingers[i].held = false;
  }
  if (_mouseHeld) {
    out.push_back({InputEvent::Kind::PointerCancel, kMousePointer, _mouseLast});
    _mouseHeld = false;
  }
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  auto findFinger = [&](SDL_FingerID id) -> int {
    for (size_t i = 0; i < _fingers.size(); ++i)
      if (_fingers[i].held && _fingers[i].id == id) return static_cast<int>(i);
    return -1;
  };
  switch (e.type) {
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || _paused) return;
      Vec2 p = FromFinger(e.tfinger.x, e.tfinger.y);
      int i = findFinger(e.tfinger.fingerId);
      // A new finger takes the first free slot: with 0 and 1 held, lifting 0 hands 0 to the next
      // press and 2 to the one after. Slots are never erased, which keeps the other fingers'
      // indices stable.
      if (i < 0) {
        for (i = 0; i < static_cast<int>(_fingers.size()) && _fingers[static_cast<size_t>(i)].held;)
          ++i;
        if (i == static_cast<int>(_fingers.size())) _fingers.push_back({});
      }
      _fingers[static_cast<size_t>(i)] = {e.tfinger.fingerId, true, p};
      out.push_back({K::PointerDown, i, p});
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      int i = findFinger(e.tfinger.fingerId);
      if (i < 0) return;  // pressed before a cancel, or never seen
      Finger& f = _fingers[static_cast<size_t>(i)];
      f.last = FromFinger(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERUP) f.held = false;
      out.push_back({e.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove, i, f.last});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == _mouseHeld || (down && _paused)) return;
      _mouseHeld = down;
      _mouseLast = FromMouse(e.button.x, e.button.y);
      out.push_back({down ? K::PointerDown : K::PointerUp, kMousePointer, _mouseLast});
      return;
    }
    case SDL_MOUSEMOTION:
      // Moves without a press still count: they carry hover (enter and leave).
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      _mouseLast = FromMouse(e.motion.x, e.motion.y);
      out.push_back({K::PointerMove, kMousePointer, _mouseLast});
      return;
    case SDL_KEYDOWN: {
      if (e.key.repeat) return;
      KeyCode key;
      if (KeyFor(e.key.keysym.sym, key)) out.push_back({K::Key, 0, {}, key});
      return;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // Carries no size; SdlFrontEnd asks for the new ones when this is delivered.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.push_back({K::Resize});
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          break;
        default:
          return;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      out.push_back({K::RenderReset});
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back({K::Quit});
      return;
    default:
      return;
  }
  // Pause and resume: the background and minimise events may both come; say each change once.
  bool pause = e.type == SDL_APP_WILLENTERBACKGROUND ||
               (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED);
  // A window restored while not paused also ends here and adds nothing.
  if (pause == _paused) return;
  _paused = pause;
  // The cancels go out ahead of the Pause, so the engine hears them before it is paused.
  if (pause) CancelAll(out);
  out.push_back({pause ? K::Pause : K::Resume});
}

}  // namespace moffles

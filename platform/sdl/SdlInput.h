// SDL's events as the engine hears them. Each finger gets a small index, the lowest free one,
// kept until it lifts; the mouse is its own pointer, and the mouse events SDL makes up from
// touches are dropped (the finger already counts). Positions leave in drawable pixels, origin
// top left: on a high-DPI screen mouse points and finger fractions are both scaled to them.
// Going to the background cancels whatever is held, since its release will never come.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace moffles {

struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Key,
    Pause,   // to the background, or minimised
    Resume,  // back again
    Resize,
    RenderReset,  // the renderer lost its textures
    Quit,
  };
  Kind kind;
  int pointer = 0;
  Vec2 screen{};
  KeyCode key = KeyCode::Back;
  bool operator==(const InputEvent&) const = default;
};

class SdlInput {
 public:
  static constexpr int kMousePointer = PointerSystem::kMousePointer;

  // The drawable's size in pixels and the window's in points.
  void SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
  // Appends what `event` means; most events mean nothing.
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  int fingersHeld() const;
  bool paused() const { return _paused; }

 private:
  struct Finger {
    SDL_FingerID id;
    bool held = false;
    Vec2 last{};
  };
  Vec2 FromFinger(float x, float y) const { return {x * _pixelW, y * _pixelH}; }
  Vec2 FromMouse(int x, int y) const;
  void CancelAll(std::vector<InputEvent>& out);

  std::vector<Finger> _fingers;  // by index
  bool _mouseHeld = false;
  Vec2 _mouseLast{};
  bool _paused = false;
  float _pixelW = 1, _pixelH = 1;
  float _windowW = 1, _windowH = 1;
};

}  // namespace moffles

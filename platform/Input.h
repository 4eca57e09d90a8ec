// Pointer input: one pointer per finger and one for the mouse, each with its own gesture.
//
// The front end queues what the device reports (PointerDown/Move/Up/Cancel, KeyDown) at any time;
// ProcessFrame, frame step 4, delivers it in order. For every step the pointer's hit test looks
// at the interface canvas first, then at world colliders (triggers included), frontmost first.
//
// A gesture: the press fixes the press target (first press handler from the hit up, or else the
// first click handler), the click handler and the drag target. A move beyond the drag threshold
// (about 2 mm) begins the drag; when the press target is not the drag target it gets its pointer
// up at once and no click follows. Release delivers pointer up, click (when released over the
// same click handler), drop (only after a drag), end-drag; a lifted finger then leaves whatever
// it hovered. Enter and exit follow the object under each pointer, also during drags.
//
// Steady frames do not allocate: every buffer is kept and reused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/Math.h"

namespace moffles {

class Engine;
class Collider2D;

enum class KeyCode {
  Back,  // Android's back key (and Escape on desktop)
  Return,
  Backspace,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin top left, y down
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class PointerSystem {
 public:
  explicit PointerSystem(Engine& engine);
  ~PointerSystem();
  PointerSystem(const PointerSystem&) = delete;
  PointerSystem& operator=(const PointerSystem&) = delete;

  static constexpr int kMousePointer = -1;  // fingers are 0..N

  // Queued for the next ProcessFrame. Screen pixels, origin top left, y down.
  void PointerDown(int pointerId, Vec2 screen);
  void PointerMove(int pointerId, Vec2 screen);
  void PointerUp(int pointerId, Vec2 screen);
  // The finger was lost: release with no click and no drop.
  void PointerCancel(int pointerId);
  void KeyDown(KeyCode key);

  float dpi = 96;
  // The drag threshold in screen pixels: 2 mm at `dpi`.
  float dragThreshold() const { return dpi * (2.0f / 25.4f); }

  // Frame step 4: delivers what was queued since the last frame, in order.
  void ProcessFrame();
  // After the frame: forget this frame's key presses and finished touches.
  void EndFrame();

  // Ends the drag on its current target and begins it on `newTarget` (or the first drag handler
  // above it): later moves, the drop and the final end-drag concern the new target. Called by a
  // handler with the data it was given. Before the drag has begun it only changes the target.
  void HandOverDrag(PointerEventData& data, GameObject* newTarget);
  // The object that takes a tap on the world where nothing else would: what the finger lands on
  // (if anything) has no press, click or drag handler and is no interface element. Its click
  // handlers get the click. None by default; a destroyed one is forgotten.
  void SetBackgroundTarget(GameObject* target) { _background = target; }
  GameObject* backgroundTarget() const;

  // The object frontmost under a screen point (canvas first, then world); null when none.
  GameObject* HitTest(Vec2 screen);

  // Readable every frame.
  int touchCount() const { return static_cast<int>(_touches.size()); }
  const Touch& GetTouch(int index) const;
  bool GetKeyDown(KeyCode key) const;
  // The gesture of a pointer that is down (or the mouse once seen); null otherwise.
  const PointerEventData* pointer(int pointerId) const;
  bool IsPointerDown(int pointerId) const;
  int pointersDown() const;

 private:
  struct Queued;
  struct Pointer;

  Pointer* Find(int id);
  const Pointer* Find(int id) const;
  Pointer& Acquire(int id);
  void Down(int id, Vec2 screen);
  void Move(int id, Vec2 screen);
  void Up(int id, Vec2 screen);
  void Cancel(int id);
  void Step(Pointer& p, Vec2 screen);
  void Release(Pointer& p, bool cancelled);
  void ProcessDrag(Pointer& p);
  void UpdateHover(Pointer& p, GameObject* hit);
  GameObject* WorldHit(Vec2 screen);
  Touch* TouchFor(int fingerId);
  void TouchEvent(int fingerId, Vec2 screen, TouchPhase phase);

  Engine& _engine;
  std::vector<Queued> _queue;                       // filled by the front end
  std::vector<Queued> _processing;                  // the batch being delivered
  std::vector<std::unique_ptr<Pointer>> _pointers;  // slots, reused
  std::vector<Touch> _touches;
  std::vector<Collider2D*> _colliders;  // hit test scratch
  Ref<GameObject> _background;
  GameObject* BackgroundFor(GameObject* hit) const;
  long _serial = 0;                     // counts ProcessFrame calls
  uint32_t _keysNow = 0;                // delivered this frame
  uint32_t _keysQueued = 0;             // arrived since, waiting for the next frame
};

// The frame's input, read by components.
struct Input {
  static int touchCount();
  static Touch GetTouch(int index);
  // True during the frame after the key arrived.
  static bool GetKeyDown(KeyCode key);
};

}  // namespace moffles

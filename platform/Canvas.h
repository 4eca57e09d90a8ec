// The screen-space interface canvas. Elements are laid out in reference units on a 1920×1080
// canvas scaled to the screen by min(w/1920, h/1080), so the reference rectangle always fits and
// the extra space of another screen shape goes to the side that is longer. Canvases are drawn by
// their sorting order (ties: the one switched on first is drawn first), each above the world, and
// within a canvas in hierarchy order: parents before children, later siblings on top.
//
// The canvas also answers the pointer's first hit test: the frontmost raycast target (an Image
// or Text with raycastTarget) under a point. A CanvasGroup that does not block raycasts hides
// itself and its children from hits; inactive objects and disabled targets never hit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  int32_t sortingOrder = 0;

  // Screen pixels per reference unit on the main camera's screen.
  static float Scale();
  // The canvas in reference units: one side is the reference, the other at least as long.
  static Vec2 Size();
  static Vec2 ScreenToCanvas(Vec2 screen);
  static Rect CanvasToScreen(Rect canvas);

  // Active, enabled canvases in the order they were switched on.
  static const std::vector<Canvas*>& All();
  // The same in drawing order, back to front.
  static void InDrawingOrder(std::vector<Canvas*>& out);
  // The frontmost raycast target under a screen point, or null.
  static GameObject* Raycast(Vec2 screen);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Canvas>& t);
};

}  // namespace moffles

// The screen-space interface canvas. Elements are laid out in reference units on a 1920×1080
// canvas scaled to the screen by min(w/1920, h/1080), so the reference rectangle always fits and
// the extra space of another screen shape goes to the side that is longer. The screen here is
// the part clear of the camera's insets: nothing anchored to an edge lies under a notch. Only an
// element stretched across the whole canvas (a backdrop) reaches over the insets to the glass's
// edges along the sides it stretches. On a small screen a minimum scale keeps the buttons big
// enough for a finger. Canvases are drawn by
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

  // The smallest canvas the interface's own layout needs, in reference units: the character
  // panel, the corner buttons and the change panel side by side.
  static constexpr float kLeastWidth = 1280;
  static constexpr float kLeastHeight = 1000;

  // Screen pixels per reference unit on the main camera's screen.
  static float Scale();
  // Screen pixels per reference unit the interface is never drawn below, as long as the least
  // canvas still fits (0, the default: no minimum). The front end sets it from the display's
  // pixel density.
  static void SetMinimumScale(float pixelsPerUnit);
  static float MinimumScale();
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

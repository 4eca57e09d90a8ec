// The rectangle of an interface element, laid out in its parent's rectangle the way the common
// engines do it: anchors are fractions of the parent's rectangle, the pivot a fraction of our
// own, the anchored position is where the pivot sits relative to the anchor point and sizeDelta
// is what the size adds to the anchors' span. Everything is in reference units (1920×1080, y up);
// the canvas turns that into screen pixels.
//
// The object's transform takes part too, so animation tracks move and scale elements: its local
// position (x, y) adds to the anchored position, its local scale scales the element and its
// children about the pivot.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

// A laid-out space: a rectangle in layout coordinates and the axis-aligned map from those to
// canvas coordinates (scales of this element and its ancestors).
struct UiSpace {
  Rect rect;  // layout coordinates
  float sx = 1, sy = 1, ox = 0, oy = 0;
  // The canvas's root only: the whole glass, insets included, in layout coordinates; what a
  // child stretched across the root reaches to.
  bool hasGlass = false;
  Rect glass;
  // An element stretched across the root onto the glass: the part of it clear of the insets (the
  // root's own rectangle), where what it holds is kept when it fits.
  bool hasClear = false;
  Rect clear;

  Vec2 ToCanvas(Vec2 p) const { return {sx * p.x + ox, sy * p.y + oy}; }
  Rect ToCanvas(Rect r) const;
  // The element's rectangle in canvas coordinates.
  Rect CanvasRect() const { return ToCanvas(rect); }
  // Scales by (kx, ky) about a point given in layout coordinates, before the existing map.
  UiSpace ScaledAbout(Vec2 point, float kx, float ky) const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  // A look that hit tests ignore (a pressed button shrinks a little): scales the drawn element
  // and its children about the pivot.
  float displayScale = 1;

  // The space of this element inside its parent's space.
  UiSpace Layout(const UiSpace& parent, bool withDisplayScale) const;
  // The whole canvas: (0, 0) to the canvas size in reference units.
  static UiSpace RootSpace();
  // The space of any object below a canvas: objects without a rectangle take their parent's.
  static UiSpace SpaceOf(const GameObject* go, bool withDisplayScale);

  // Reference units, y up, origin at the canvas's bottom left.
  Rect CanvasRect() const { return SpaceOf(gameObject(), false).CanvasRect(); }
  // Screen pixels, origin top left, y down: where the element is hit.
  Rect ScreenRect() const;
  // Screen pixels with the display scales applied: where the element is drawn.
  Rect DrawRect() const;
  // The size in reference units before scaling.
  Vec2 size() const;

  static void Describe(TypeInfo<RectTransform>& t);
};

}  // namespace moffles

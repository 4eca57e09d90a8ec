/*
 * Works out where interface elements lie by walking from an object up to its canvas and laying out
 * each rectangle on the way back down. Each step hands its children a rectangle plus a scale and
 * offset: positions are computed in unscaled layout coordinates, and scaling touches only the map
 * to canvas coordinates. Nothing is cached, so each query walks the ancestors again.
 */
#include "platform/RectTransform.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

Rect UiSpace::ToCanvas(Rect r) const {
  Vec2 a = ToCanvas(Vec2{r.x, r.y});
  Vec2 b = ToCanvas(Vec2{r.x + r.width, r.y + r.height});
  // A mirrored element has its corners swapped.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UiSpace UiSpace::ScaledAbout(Vec2 point, float kx, float ky) const {
  // p ↦ map(point + k (p − point))
  UiSpace s = *this;
  s.sx = sx * kx;
  s.sy = sy * ky;
  // Keeps the point where it was: halving about x = 100 from the identity map gives ox = 50, so
  // 100 stays at 100 while 120 goes to 110.
  s.ox = sx * (point.x - kx * point.x) + ox;
  s.oy = sy * (point.y - ky * point.y) + oy;
  return s;
}

UiSpace RectTransform::RootSpace() {
  Vec2 size = Canvas::Size();
  UiSpace s;
  s.rect = {0, 0, size.x, size.y};
  const Camera& cam = Camera::Main();
  const Rect clear = cam.ClearScreen();
  const float k = Canvas::Scale();
  s.hasGlass = true;
  // The layout origin is the clear area's bottom left corner, so the glass starts at negative
  // coordinates. With a 60 pixel strip below the clear area and k = 0.5, its y is -120.
  s.glass = {-clear.x / k, -(static_cast<float>(cam.screenHeight()) - clear.y - clear.height) / k,
             static_cast<float>(cam.screenWidth()) / k, static_cast<float>(cam.screenHeight()) / k};
  return s;
}

UiSpace RectTransform::Layout(const UiSpace& parent, bool withDisplayScale) const {
  Rect p = parent.rect;
  // A backdrop stretched across the canvas covers the glass under the insets too; what it
  // holds is laid out in that larger rectangle, centred as before when the insets are even.
  bool ontoGlass = false;
  // Each axis is widened on its own, and only for anchors of exactly 0 and 1.
  if (parent.hasGlass) {
    if (anchorMin.x == 0 && anchorMax.x == 1) {
      p.x = parent.glass.x;
      p.width = parent.glass.width;
      ontoGlass = true;
    }
    if (anchorMin.y == 0 && anchorMax.y == 1) {
      p.y = parent.glass.y;
      p.height = parent.glass.height;
      ontoGlass = true;
    }
  }
  Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vec2 sz{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  Vec3 local = transform().localPosition();
  Vec2 anchorPoint{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
  Vec2 pivotAt = anchorPoint + anchoredPosition + local.xy();
  Rect r{pivotAt.x - pivot.x * sz.x, pivotAt.y - pivot.y * sz.y, sz.x, sz.y};
  // Held by such a backdrop, and lying on it (not put away beside the screen): kept clear of
  // uneven insets when it fits between them (a card's close button under a notch).
  if (parent.hasClear) {
    auto keep = [](float at, float size, float outerAt, float outerSize, float clearAt,
                   float clearSize) {
      // With 50 to 950 clear, an element 100 wide at 20 moves by 30. One too big for the clear
      // span, or reaching past the outer rectangle, stays put.
      if (size > clearSize || at < outerAt || at + size > outerAt + outerSize) return 0.0f;
      if (at < clearAt) return clearAt - at;
      if (at + size > clearAt + clearSize) return clearAt + clearSize - (at + size);
      return 0.0f;
    };
    const Rect& c = parent.clear;
    Vec2 d{keep(r.x, r.width, p.x, p.width, c.x, c.width),
           keep(r.y, r.height, p.y, p.height, c.y, c.height)};
    // The pivot moves along, or the scaling below would be about the old place.
    pivotAt += d;
    r.x += d.x;
    r.y += d.y;
  }
  UiSpace s = parent;
  // The glass is offered one level down only, and the clear area to the level after that.
  s.hasGlass = false;
  s.hasClear = ontoGlass;
  // The parent's own rectangle, not the widened p.
  s.clear = parent.rect;
  s.rect = r;
  Vec3 scale = transform().localScale();
  float kx = scale.x, ky = scale.y;
  if (withDisplayScale) {
    kx *= displayScale;
    ky *= displayScale;
  }
  if (kx != 1 || ky != 1) s = s.ScaledAbout(pivotAt, kx, ky);
  return s;
}

UiSpace RectTransform::SpaceOf(const GameObject* go, bool withDisplayScale) {
  // The walk ends here, so a RectTransform on the canvas object itself is not applied.
  if (!go || go->GetComponent<Canvas>()) return RootSpace();
  Transform* parent = go->transform().parent();
  UiSpace s = SpaceOf(parent ? parent->gameObject() : nullptr, withDisplayScale);
  if (const RectTransform* rt = go->GetComponent<RectTransform>())
    s = rt->Layout(s, withDisplayScale);
  return s;
}

Rect RectTransform::ScreenRect() const {
  return Canvas::CanvasToScreen(CanvasRect());
}

Rect RectTransform::DrawRect() const {
  return Canvas::CanvasToScreen(SpaceOf(gameObject(), true).CanvasRect());
}

Vec2 RectTransform::size() const {
  UiSpace s = SpaceOf(gameObject(), false);
  return {s.rect.width, s.rect.height};
}

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}
MOFFLES_COMPONENT(RectTransform);

}  // namespace moffles

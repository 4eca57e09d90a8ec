/*
 * Keeps the list of enabled canvases, converts between screen pixels and canvas units, and finds
 * the object under a screen point. Raycast sorts the canvases, converts the point once, then walks
 * each canvas's tree from the front until something takes the hit. Both conversions and Size go
 * through Scale, computed afresh from the main camera's clear area, so they agree with each other
 * as long as that area and the minimum scale stay the same.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/Text.h"

namespace moffles {

namespace {

// In order of enabling: a canvas switched off and on again moves to the end, which puts it in
// front of others with an equal sortingOrder.
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> live = [] {
    std::vector<Canvas*> v;
    v.reserve(16);
    return v;
  }();
  return live;
}

bool IsRaycastTarget(const GameObject* go) {
  for (auto& c : go->components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget)
      return true;
    if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
  }
  return false;
}

bool HidesFromRaycasts(const GameObject* go) {
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        g && c->enabled() && !g->blocksRaycasts)
      return true;
  return false;
}

const Canvas* OwnCanvas(const GameObject* go) {
  for (auto& c : go->components())
    if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && c->enabled()) return canvas;
  return nullptr;
}

// Frontmost first: the later children are drawn on top of the earlier ones and of their parent.
GameObject* RaycastBelow(GameObject* go, const UiSpace& parentSpace, Vec2 point, bool isRoot) {
  // Returning here drops the whole subtree, so a CanvasGroup that does not block raycasts hides
  // its children as well.
  if (!go->activeInHierarchy() || go->destroyed() || HidesFromRaycasts(go)) return nullptr;
  // It has its own entry in the live list and is walked from there as a root. A disabled Canvas
  // does not count, and its object is walked like any other.
  if (!isRoot && OwnCanvas(go)) return nullptr;  // a nested canvas sorts on its own
  UiSpace space = parentSpace;
  if (!isRoot)
    if (const RectTransform* rt = go->GetComponent<RectTransform>())
      space = rt->Layout(parentSpace, false);
  const auto& children = go->transform().children();
  for (size_t i = children.size(); i-- > 0;)
    if (GameObject* hit = RaycastBelow(children[i]->gameObject(), space, point, false)) return hit;
  // Tested after the children and without clipping them: a child that reaches outside this
  // rectangle can still be hit there.
  if (IsRaycastTarget(go) && space.CanvasRect().Contains(point)) return go;
  return nullptr;
}

float g_minimumScale = 0;

}  // namespace

void Canvas::SetMinimumScale(float pixelsPerUnit) {
  g_minimumScale = std::max(0.0f, pixelsPerUnit);
}

float Canvas::MinimumScale() {
  return g_minimumScale;
}

float Canvas::Scale() {
  const Rect clear = Camera::Main().ClearScreen();
  float fit = std::min(clear.width / kReferenceWidth, clear.height / kReferenceHeight);
  if (g_minimumScale <= fit) return fit;
  float most = std::min(clear.width / kLeastWidth, clear.height / kLeastHeight);
  // The minimum enlarges the canvas only as far as the least size still fits. With fit 1, minimum
  // 1.5 and most 1.3 the result is 1.3; were most 0.8, the outer max would keep 1.
  return std::max(fit, std::min(g_minimumScale, most));
}

Vec2 Canvas::Size() {
  const Rect clear = Camera::Main().ClearScreen();
  float s = Scale();
  return {clear.width / s, clear.height / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
  const Rect clear = Camera::Main().ClearScreen();
  float s = Scale();
  // Screen y grows downward and canvas y upward, from the clear area's bottom left. With the area
  // at y 0, height 600 and scale 2, screen y 500 becomes 50.
  return {(screen.x - clear.x) / s, (clear.y + clear.height - screen.y) / s};
}

Rect Canvas::CanvasToScreen(Rect r) {
  const Rect clear = Camera::Main().ClearScreen();
  float s = Scale();
  // The flip makes the rectangle's upper edge its screen y: for y 50, height 20 in that same area,
  // 600 - 70 × 2 = 460.
  return {clear.x + r.x * s, clear.y + clear.height - (r.y + r.height) * s, r.width * s,
          r.height * s};
}

const std::vector<Canvas*>& Canvas::All() {
  return Live();
}

void Canvas::InDrawingOrder(std::vector<Canvas*>& out) {
  out.assign(Live().begin(), Live().end());
  // Insertion sort: stable, and it needs no scratch memory (hit tests must not allocate).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
      std::swap(out[j - 1], out[j]);
}

GameObject* Canvas::Raycast(Vec2 screen) {
  if (Live().empty()) return nullptr;
  // Kept between calls so its capacity is reused; it is shared, so two raycasts must not run at
  // once.
  static std::vector<Canvas*> order = [] {
    std::vector<Canvas*> v;
    v.reserve(16);
    return v;
  }();
  InDrawingOrder(order);
  Vec2 point = ScreenToCanvas(screen);
  UiSpace root = RectTransform::RootSpace();
  for (size_t i = order.size(); i-- > 0;)
    if (GameObject* hit = RaycastBelow(order[i]->gameObject(), root, point, true)) return hit;
  return nullptr;
}

void Canvas::OnEnable() {
  Live().push_back(this);
}
void Canvas::OnDisable() {
  std::erase(Live(), this);
}

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder);
}
MOFFLES_COMPONENT(Canvas);

}  // namespace moffles

/*
 * Keeps the drawing data consistent for a front end that reads it: the scene's sorting layers, the
 * registered fields of sprites, surfaces and lights, and the camera's mapping between screen and
 * world. The layer table is shared static state, and changing either of its lists recomputes the
 * unlit flags. A sprite renderer turns its layer name into an index when the name is set, so the
 * table has to be filled first. The camera works out its scale and middle point when size or
 * insets change, and the conversions use those stored values.
 */
#include "platform/Rendering.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace moffles {

namespace {
// A function-local static is built on first use, so static initialisers elsewhere can call this
// too. The starting list matches a new SpriteRenderer, which has the name "Default" and index 0.
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
std::vector<std::string>& UnlitNames() {
  static std::vector<std::string> names;
  return names;
}
// Per layer index, kept in step with both lists so the renderer's per-item test is a lookup.
std::vector<bool>& UnlitByIndex() {
  static std::vector<bool> flags{false};
  return flags;
}
// Runs after a change to either list, so Set and SetUnlit may come in any order. Layers {Default,
// UI} with unlit names {UI, Fog} give {false, true}; Fog matches no layer.
void RebuildUnlit() {
  auto& names = LayerNames();
  auto& unlit = UnlitNames();
  auto& flags = UnlitByIndex();
  flags.assign(names.size(), false);
  for (size_t i = 0; i < names.size(); ++i)
    flags[i] = std::find(unlit.begin(), unlit.end(), names[i]) != unlit.end();
}
}  // namespace

void SortingLayerTable::Set(std::vector<std::string> names) {
  LayerNames() = std::move(names);
  RebuildUnlit();
}
void SortingLayerTable::SetUnlit(std::vector<std::string> names) {
  UnlitNames() = std::move(names);
  RebuildUnlit();
}
// An index outside the table, -1 included, counts as lit.
bool SortingLayerTable::IsUnlit(int index) {
  auto& flags = UnlitByIndex();
  return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)];
}
const std::vector<std::string>& SortingLayerTable::Names() { return LayerNames(); }
int SortingLayerTable::IndexOf(std::string_view name) {
  auto& n = LayerNames();
  // Of duplicate names the first wins.
  auto it = std::find(n.begin(), n.end(), name);
  return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
  // Called every frame while things rest in a landing zone: the same name costs nothing.
  if (name == _sortingLayerName) return;
  // An unknown name gives -1, which becomes layer 0 here.
  _sortingLayerIndex = std::max(0, SortingLayerTable::IndexOf(name));
  _sortingLayerName.assign(name);
}

Rect SpriteRenderer::WorldBounds() const {
  // Without a sprite the result is an empty rectangle at the object's position.
  if (!sprite) return {transform().position().x, transform().position().y, 0, 0};
  Rect l = sprite->LocalBounds();
  Affine2 m = transform().LocalToWorld();
  // After a rotation any corner may be the outermost, so all four are transformed before taking
  // the extent. A 2×2 picture turned by 45° gives a box about 2.83 wide.
  Vec2 c[4] = {m.Apply({l.x, l.y}), m.Apply({l.x + l.width, l.y}), m.Apply({l.x, l.y + l.height}),
               m.Apply({l.x + l.width, l.y + l.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("material", &SpriteRenderer::material);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("lit", &SpriteRenderer::lit);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  // Loads through the setter, not the bare member, so that name and index stay in step. Loading is
  // stricter than the setter: an unknown layer is an error.
  t.desc.fields.push_back(FieldDesc{
      "sortingLayer",
      [](void* obj, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a sorting layer name");
        std::string name = j.get<std::string>();
        if (SortingLayerTable::IndexOf(name) < 0) ctx.Fail("unknown sorting layer \"" + name + "\"");
        static_cast<SpriteRenderer*>(obj)->SetSortingLayerName(name);
      },
      [](const void* obj) -> Json { return static_cast<const SpriteRenderer*>(obj)->sortingLayerName(); }});
  t.desc.fields.push_back(FieldDesc{
      "shown",
      [](void* obj, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        static_cast<SpriteRenderer*>(obj)->SetShown(j.get<bool>());
      },
      [](const void* obj) -> Json { return static_cast<const SpriteRenderer*>(obj)->shown(); }});
}
MOFFLES_COMPONENT(SpriteRenderer);

void TexturedSurface::Describe(TypeInfo<TexturedSurface>& t) {
  t.Field("texture", &TexturedSurface::texture);
  t.Field("size", &TexturedSurface::size);
  t.Field("tiling", &TexturedSurface::tiling);
  t.Field("offset", &TexturedSurface::offset);
  t.Field("color", &TexturedSurface::color);
  t.Field("material", &TexturedSurface::material);
  t.Field("sortingOrder", &TexturedSurface::sortingOrder);
  t.Field("sortingLayer", &TexturedSurface::sortingLayerName);
  t.Field("lit", &TexturedSurface::lit);
  t.Field("oval", &TexturedSurface::oval);
}
MOFFLES_COMPONENT(TexturedSurface);

void Light2D::Describe(TypeInfo<Light2D>& t) {
  RegisterEnum<Light2D::Kind>({{"Global", Light2D::Kind::Global}, {"Point", Light2D::Kind::Point}});
  t.Field("kind", &Light2D::kind);
  t.Field("color", &Light2D::color);
  t.Field("intensity", &Light2D::intensity);
  t.Field("range", &Light2D::range);
  t.Field("glow", &Light2D::glow);
}
MOFFLES_COMPONENT(Light2D);

Camera& Camera::Main() {
  static Camera camera;
  return camera;
}

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel keeps the scale above zero; ScreenToWorld divides by it.
  _width = std::max(1, width);
  _height = std::max(1, height);
  Fit();
}

void Camera::SetInsets(const ScreenInsets& insets) {
  // Fit cuts from this copy each time, so insets squeezed by a small screen return to full size
  // when it grows.
  _wanted = insets;
  Fit();
}

void Camera::Fit() {
  // Each pair of opposite insets leaves at least one pixel; a negative inset is none.
  auto cut = [](float a, float b, int size) {
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    float room = static_cast<float>(size) - 1;
    // Both sides shrink by the same factor. For size 100 and insets 80 and 40, room is 99 and k is
    // 0.825, giving 66 and 33 with one pixel left.
    if (a + b > room && a + b > 0) {
      float k = std::max(0.0f, room) / (a + b);
      a *= k;
      b *= k;
    }
    return std::pair{a, b};
  };
  std::tie(_insets.left, _insets.right) = cut(_wanted.left, _wanted.right, _width);
  std::tie(_insets.top, _insets.bottom) = cut(_wanted.top, _wanted.bottom, _height);
  Rect clear = ClearScreen();
  // The tighter axis decides: 1920×1080 without insets takes the smaller of 107.99 and 108, so the
  // full safe width fits.
  _ppu = std::min(clear.width / (2 * kSafeHalfWidth), clear.height / (2 * kSafeHalfHeight));
  _middle = clear.Center();
}

Rect Camera::ClearScreen() const {
  return {_insets.left, _insets.top, static_cast<float>(_width) - _insets.left - _insets.right,
          static_cast<float>(_height) - _insets.top - _insets.bottom};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  // World y points up and screen y down, hence the minus.
  return {center.x + (s.x - _middle.x) / _ppu, center.y - (s.y - _middle.y) / _ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  return {_middle.x + (w.x - center.x) * _ppu, _middle.y - (w.y - center.y) * _ppu};
}

Rect Camera::VisibleWorld() const {
  Vec2 topLeft = ScreenToWorld({0, 0});
  // The rectangle starts at its lowest world y, the screen's bottom edge, so the height is
  // subtracted from the top.
  return {topLeft.x, topLeft.y - static_cast<float>(_height) / _ppu,
          static_cast<float>(_width) / _ppu, static_cast<float>(_height) / _ppu};
}

}  // namespace moffles

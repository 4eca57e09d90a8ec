// What is drawn, as data: sprite renderers with sorting layers and orders and a shared material,
// textured surfaces (tiled, scrolling pictures), lights, and the camera. The front end's drawing
// code reads these; nothing here touches a device.
#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

// The scene's sorting layers by name, drawn in the order they were given. The game names them.
class SortingLayerTable {
 public:
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // The layer's place in the drawing order; -1 for an unknown name.
  static int IndexOf(std::string_view name);
  // Layers that no light touches (the interface, close-ups). Names not in the list are ignored.
  static void SetUnlit(std::vector<std::string> names);
  static bool IsUnlit(int index);
};

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  Material* material = nullptr;  // shared; its colour multiplies ours
  bool flipX = false, flipY = false;
  bool lit = true;  // room light and lamps brighten lit renderers

  // Shown is the component's enabled flag, as the platform's contract has it.
  bool shown() const { return enabled(); }
  void SetShown(bool s) { SetEnabled(s); }

  const std::string& sortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(std::string_view name);
  int sortingLayerIndex() const { return _sortingLayerIndex; }
  int32_t sortingOrder = 0;

  // Colour as drawn: ours × the material's.
  Color EffectiveColor() const { return material ? color * material->color : color; }
  // The picture's corners in world space (for hit tests and culling).
  Rect WorldBounds() const;

  static void Describe(TypeInfo<SpriteRenderer>& t);

 private:
  std::string _sortingLayerName = "Default";
  int _sortingLayerIndex = 0;
};

// A tiled, offset picture filling a rectangle (weather seen through a window).
class TexturedSurface : public Component {
 public:
  const Sprite* texture = nullptr;
  Vec2 size{1, 1};       // world units, centred on the object
  Vec2 tiling{1, 1};     // repeats across the rectangle
  Vec2 offset{0, 0};     // in repeats; scrolling changes it every frame
  Color color = Color::White();
  Material* material = nullptr;
  int32_t sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool lit = true;
  bool oval = false;  // only the ellipse inside the rectangle shows (a round window)

  static void Describe(TypeInfo<TexturedSurface>& t);
};

// Lights. A global light sets the room's brightness for lit layers; a point light adds its
// colour × intensity within its range, fading to nothing at the edge. A room in full daylight
// cannot be brightened by multiplying, so a point light's `glow` (a fraction of its colour ×
// intensity) is also added over the lit pictures: a lamp's warm pool shows in any weather.
class Light2D : public Component {
 public:
  enum class Kind { Global, Point };
  Kind kind = Kind::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 3;  // point lights: world units
  float glow = 0;   // point lights: added over lit pictures, 0..1

  static void Describe(TypeInfo<Light2D>& t);
};

// Strips along the screen's edges, in screen pixels, that the glass has but a finger cannot
// use or see well: a phone's notch, rounded corners, the home bar.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const ScreenInsets&) const = default;
};

// The orthographic camera: always shows the whole safe area x ∈ [−8.89, 8.89], y ∈ [−5, 5],
// fitted into the screen less its insets (so no door or toy of the safe area sits under a
// notch); the rest of the screen, insets included, sees more of the world, never less.
class Camera {
 public:
  static constexpr float kSafeHalfWidth = 8.89f;
  static constexpr float kSafeHalfHeight = 5.0f;

  static Camera& Main();
  void SetScreenSize(int width, int height);
  // Kept across size changes; too large insets are cut so that a pixel stays clear each way.
  void SetInsets(const ScreenInsets& insets);
  int screenWidth() const { return _width; }
  int screenHeight() const { return _height; }
  const ScreenInsets& insets() const { return _insets; }
  // The part of the screen clear of the insets, in screen pixels (origin top left).
  Rect ClearScreen() const;
  float pixelsPerUnit() const { return _ppu; }
  // Screen pixels have their origin at the top left, y down.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // The world rectangle seen on the whole screen.
  Rect VisibleWorld() const;
  Vec2 center{0, 0};

 private:
  void Fit();
  int _width = 1920, _height = 1080;
  ScreenInsets _insets;
  ScreenInsets _wanted;  // as asked for, before cutting to the screen
  float _ppu = 1080 / 10.0f;
  Vec2 _middle{960, 540};  // the screen point of `center`
};

}  // namespace moffles

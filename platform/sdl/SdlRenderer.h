// Draws an engine's scene through an SDL_Renderer: the window's, or a software renderer on a
// surface for screenshots, by the same code.
//
// Shown sprite renderers and textured surfaces of active objects are drawn by sorting layer, then
// sorting order, then creation order. Each is a textured quad (SDL_RenderGeometry) with its full
// transform; colour = renderer colour × material colour. Lit things are multiplied by a light map:
// the room light (global lights; white when there are none) plus every point light's soft disc,
// added. Unlit layers (interface, close-ups) skip it. A lit layer drawn above an unlit one is
// lit in two side targets and laid over the frame premultiplied, so its light never darkens the
// interface beneath it. The interface canvas comes last, unlit: canvases by sorting order, each
// in hierarchy order, images tinted by their colour and their groups' alpha, texts in DejaVu
// Sans, everything scaled from the 1920×1080 reference.
#pragma once

#include <SDL.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SvgTextureCache.h"
#include "platform/sdl/TextCache.h"

namespace moffles {

class Engine;
class Canvas;
class Component;
class GameObject;
class Image;
class Text;
struct UiSpace;
class SpriteRenderer;
class TexturedSurface;
struct Sprite;

// SDL's own allocations (surfaces, the pictures its SVG reader makes, textures of the software
// renderer) through the system's allocator as before, with big ones hinted to huge pages
// (AdviseBigBuffer) where a BigBufferAdvice asks for it. Call it first thing, before other threads
// use SDL.
void TuneSdlAllocator();

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Fills the renderer's output with the scene. The main camera takes the output's size first.
  void Render(Engine& engine);

  // Multiplies the output's colour in `area` by `light` in place of a blend through the renderer,
  // when whoever owns the output's pixels can do it faster (the offscreen surface). Null: the
  // renderer blends.
  std::function<void(const SDL_Rect& area, SDL_Color light)> lightOutput;

  // Whether a picture far bigger than the screen is made only where it shows (software only).
  bool windows = true;

  // Whether the engine's foresight is followed (a renderer drawing one picture has no use for it).
  bool foresight = true;
  // Whether a frame drawn lets the background work held for the first frame go on. A picture
  // written to a file is shown only once written, so its writer opens the gate itself.
  bool opensBackgroundGate = true;

  // The light map is this many times coarser than the output: lights are soft, so the saving is
  // free.
  int lightMapDivisor = 2;

  // Drops every texture (the device was reset); art is rasterized again as it is drawn.
  void ReleaseTextures();

  SDL_Renderer* sdl() const { return _renderer; }
  SvgTextureCache& textures() { return _textures; }
  TextCache& text() { return _text; }

  struct Stats {
    int drawn = 0;   // quads' owners drawn
    int culled = 0;  // off screen
    bool lightMap = false;
  };
  const Stats& lastFrame() const { return _stats; }

 private:
  struct Item {
    int layer;
    int32_t order;
    size_t seq;  // creation order
    bool lit;
    const Component* component;
    const Sprite* picture;
    SDL_FPoint quad[4];   // screen corners: top-left, top-right, bottom-right, bottom-left
    float pixelsPerUnit;  // the larger of the two axes' scales
    SDL_Color color;
  };
  struct PointLight {
    Vec2 screen;
    float radius;
    Color color;
    Color glow;  // laid on additively over the lit pictures; black for none
  };

  void Collect(Engine& engine);
  Affine2 WorldToScreen() const;  // world units to output pixels, y turned downwards
  bool Place(const Component& c, const Sprite& picture, const Affine2& toScreen, Rect local,
             Item& item);
  void Draw(const Item& item);
  void DrawSprite(const Item& item, SDL_Texture* texture, const Rect& part);
  // A textured quad (corners in order, two triangles 0-1-2 and 0-2-3). SDL's software renderer
  // overflows its fixed-point arithmetic on a turned quad that is big on screen with a big
  // texture (a close-up's dim held in a turned hand): such a quad is laid on as a grid of small
  // ones, each well within its range.
  // A picture of one flat colour (see SvgTextureCache::FlatColour), filled.
  void DrawFlat(const Item& item, SDL_Color flat);
  void DrawQuad(SDL_Texture* texture, const SDL_Vertex* quad);
  // The part of a big upright picture that shows on screen, for the software renderer; the whole
  // picture otherwise.
  SvgWindow ShownWindow(const SDL_FPoint* quad) const;
  void DrawSurface(const Item& item, const TexturedSurface& surface);
  void DrawRun(size_t begin, size_t end);
  void DrawLitOverUnlit(size_t begin, size_t end);
  void BuildLightMap();
  void ApplyLightMap(const SDL_Rect& area);
  // Adds the point lights' glow over what is drawn (lit pictures on the frame).
  void AddGlow();
  void DrawCanvases();
  void DrawUi(const GameObject& go, const UiSpace& parent, bool isRoot);
  void DrawImage(const Image& image, const UiSpace& space, Rect box);
  void DrawText(const Text& text, const UiSpace& space, Rect box);
  // The software renderer copies a picture drawn at its own size pixel for pixel but scales any
  // other through a temporary surface: an upright quad within two pixels (0.4 %) of its texture's size is
  // moved onto whole pixels at exactly that size (the picture is made a pixel or so bigger than
  // drawn, its sides rounded up).
  void SnapToTexture(SDL_FPoint* quad, SDL_Texture* texture) const;
  SDL_Texture* Target(SDL_Texture*& slot, int w, int h);
  SDL_Texture* Falloff();
  // The frame's pictures asked for in drawing order without drawing, so that every new one is
  // rasterized at once (a room's first frame).
  void PlanPictures();
  // The engine's foresight, when new: the pictures of the coming scene (a draft of it, with the
  // pictures its components will choose on arrival) and of the objects that will show with it, at
  // the sizes they will be drawn, handed to the cache to make ahead.
  void Foresee(Engine& engine);
  // The pictures of an interface's elements below `go`, laid out as DrawUi lays them out, shown
  // or not yet (an interface switched on as the room comes).
  // Pictures of the house's own objects (the Moffles, the interface) are wanted with room to
  // grow when they move by an animation: the moment of it they are in now is not the one of the
  // room's first frame.
  void WantUi(const GameObject& go, const UiSpace& parent, bool isRoot,
              const Affine2& worldToScreen, std::vector<SvgTextureCache::Want>& wants) const;
  // `given`: pictures the coming scene's components give its renderers as it starts.
  void Want(const GameObject& go, const Affine2& worldToScreen, float headroom,
            std::vector<SvgTextureCache::Want>& wants,
            const std::unordered_map<const SpriteRenderer*, const Sprite*>* given = nullptr) const;

  SDL_Renderer* _renderer;
  SvgTextureCache _textures;
  TextCache _text;
  int _width = 0, _height = 0;
  std::vector<Item> _items;
  std::vector<PointLight> _pointLights;
  std::vector<Canvas*> _canvases;
  Color _roomLight = Color::White();
  bool _lightingOn = false;
  bool _glowOn = false;  // a point light in view glows
  SDL_Texture* _lightMap = nullptr;
  SDL_Texture* _litColor = nullptr;  // lit run on opaque black: premultiplied colour
  SDL_Texture* _litAlpha = nullptr;  // the same run on clear: its coverage
  SDL_Texture* _falloff = nullptr;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<SDL_Vertex> _grid;
  std::vector<int> _gridIndices;
  Stats _stats;
  bool _planning = false;
  bool _software = false;
  uint64_t _foresightSerial = 0;
  bool _foresightDone = true;  // the foreseen scene drawn: its pictures are like any other now
};

}  // namespace moffles

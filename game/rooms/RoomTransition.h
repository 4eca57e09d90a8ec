// The passage from one room to the next. When a door stands open, the doorway's warm light sweeps
// across the view from the door's side, the next room loads behind it, and the light sweeps on
// the same way to uncover it, so the child sees which way they went; the front door fades
// instead. It lives beneath the game controller, so the sweep goes on through the load.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class TexturedSurface;

class RoomTransition : public Component {
 public:
  static RoomTransition* Instance() { return _instance.Get(); }

  // After `holdSeconds`, covers the view travelling `towards` (a unit step the way the child
  // goes; zero fades), calls `covered` (if any) once nothing of the room shows, and uncovers the
  // view when the next scene has loaded, or soon after if none comes. False, and nothing
  // happens, while a sweep runs.
  bool Sweep(Vec2 towards, std::function<void()> covered = {}, float holdSeconds = 0);
  // The second half alone, for a room changed at once: the view starts hidden and the light
  // sweeps on off it as the next room shows.
  bool Reveal(Vec2 towards);
  bool IsPlaying() const { return _routine != 0; }
  // How much of the view the light hides, from 0 (none) to 1 (all of it).
  float Coverage() const { return _coverage; }
  bool IsShowing() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  static void Describe(TypeInfo<RoomTransition>& t);

 private:
  Routine Run(std::function<void()> covered, float holdSeconds, bool startCovered);
  void Loaded(const std::string&) { ++_loads; }
  void Place(float u);

  // The light: its solid middle and its two soft edges, each a small tile repeated over the
  // view, children of the object that travels.
  Ref<TexturedSurface> _fill;
  // The same again, its tiles half a tile over, so no seam between two tiles lets the room show.
  Ref<TexturedSurface> _fillBetween;
  Ref<TexturedSurface> _edgeAhead;
  Ref<TexturedSurface> _edgeBehind;
  float _coverSeconds = 0.25f;
  float _uncoverSeconds = 0.3f;

  static Ref<RoomTransition> _instance;
  RoutineId _routine = 0;
  Vec2 _towards{};
  float _u = 0;  // 0 before, 1 covered, 2 done
  float _coverage = 0;
  int _loads = 0;  // scenes loaded since the start
};

}  // namespace moffles

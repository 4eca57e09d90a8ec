// One of the four records. It lies in its own slot of the rack, on the turntable, or in a hand
// (a finger's or a Moffle's): let go anywhere else it goes back into its slot, so no record is ever
// lost under the furniture. While it spins it can't be touched.
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class BoxCollider2D;
class MovableObject;
class RendererSorter;

class VinylRecord : public Component {
 public:
  using DraggedVinylRecord = Event<MoffleColor>;
  static inline DraggedVinylRecord startedDraggingVinylEvent;

  MoffleColor ColorOfThisVinylRecord() const { return _colorOfThisRecord; }
  bool IsPlacedOnHolder() const { return _isPlacedOnHolder; }
  bool IsPlacedOnTurntable() const { return _wasLastPlacedOnTurntable; }
  bool IsPlaying() const { return _isPlaying; }
  bool IsBeingDragged() const;
  bool IsHeldByMoffle() const;
  // Two fingers on one record: the first one lifted drops nothing, the last one decides.
  bool IsHeldByAnotherFinger() const;

  void PlacedOnHolder();
  void PlacedOnTurntable();
  void ResetPosition();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  static void Describe(TypeInfo<VinylRecord>& t);

 private:
  void CheckIfThisVinylIsPlacedOnTurnTable(MoffleColor moffleColor, bool shouldPlay);
  void EnableCollider(bool enable);
  void PlayThisRecordAnimation(bool play);
  void UpdateRendererSorters(bool isPlacedOnObjects);
  void BeganDrag();
  void EndedDrag();
  void LostDrag();
  // Into its slot from wherever it was let go; from another room, back to its scene's rack.
  void GoBackToItsSlot();

  bool _isPlacedOnHolder = false;
  bool _wasLastPlacedOnHolder = false;
  bool _wasLastPlacedOnTurntable = false;
  Ref<MovableObject> _thisMovableObject;
  Vec3 _rotatedVector{0, 0, 270};
  Ref<BoxCollider2D> _thisBoxCollider2D;
  std::vector<Ref<RendererSorter>> _theseRendererSorters;
  int32_t numberOfSpriteRenderers = 0;
  Ref<Animator> _thisAnimator;
  MoffleColor _colorOfThisRecord = MoffleColor::Red;
  bool _isPlaying = false;
};

}  // namespace moffles

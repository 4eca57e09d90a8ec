// The outfit a Moffle is not wearing, hanging in the room. Dragged onto its own Moffle it swaps
// the outfits: the Moffle changes and the clothes it took off hang up at that outfit's spot.
// Another Moffle, or its own while it sits or lies, won't take them: the piece goes back to its
// spot with a little shake and a sound, so the child sees it was heard.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;
class SpriteRenderer;
class RendererSorter;
class AudioSource;
class BoxCollider2D;

class MoffleClothes : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
 public:
  MoffleName BelongsTo() const { return _thisClothesBelongsTo; }
  bool IsMoffleUsingNormalClothes() const { return _isMoffleUsingNormalClothes; }
  bool IsShaking() const { return _shakeLeft > 0; }
  bool IsBeingDragged() const { return _isBeingDragged; }

  // Returns whether the Moffle took them.
  bool DroppedClothesOnMoffle(Moffle* moffle);
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<MoffleClothes>& t);

 private:
  void ResetClothes();
  void SwitchClothes();
  void UpdateClothesSprite();
  void SetPositionForClothes();

  MoffleName _thisClothesBelongsTo = MoffleName::Dombi;
  const Sprite* _normalClothesSprite = nullptr;
  const Sprite* _nightClothesSprite = nullptr;
  const AudioClip* _takeClothesSound = nullptr;
  const AudioClip* _refusedClothesSound = nullptr;
  Vec3 _positionForNormalClothes{};
  bool _isMoffleUsingNormalClothes = true;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<RendererSorter> _thisRendererSorter;
  Ref<AudioSource> _thisAudioSource;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Vec3 _positionForNightClothes{};
  int _dragsCounted = 0;
  bool _isBeingDragged = false;
  bool _refusedOnThisDrag = false;
  float _shakeLeft = 0;
};

}  // namespace moffles

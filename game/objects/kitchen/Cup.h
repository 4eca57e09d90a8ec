// A cup that is empty or full. A full cup handed to a Moffle is drunk from: it is empty at once and
// shows its tipped-up picture until the Moffle's drinking ends. A tap on a full cup tips it out.
// It is filled by a pitcher poured over it (its pouring zone) or by holding it into the running
// tap; the house remembers what a cup holds, so it is still full after a visit elsewhere.
#pragma once

#include "game/interaction/IMoffleActionOnDrop.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class MovableObject;
class SpriteRenderer;
class TapAnswer;

class Cup : public Component, public IPointerClickHandler, public IMoffleActionOnDrop {
 public:
  bool HasContent() const { return _hasContentInCup; }
  bool IsShowingDrinkingCup() const { return _isShowingDrinkingCup; }
  Color ColorOfContent() const;
  bool IsPouringSoundPlaying() const;

  void EnableContentInCup(bool enable);
  void SetCupToNormal(bool useNormal);
  void SetColorOfContent(Color colour);
  void PlayPourLiquidSound(bool play);
  MoffleOnDropAction DroppedOnMoffle(Moffle* moffle) override;

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnTriggerEnter2D(Collider2D& other) override;
  static void Describe(TypeInfo<Cup>& t);

 private:
  void BeganDrag();
  void Remember() const;

  Ref<SpriteRenderer> _thisCupContentRenderer;
  const Sprite* _normalCup = nullptr;
  const Sprite* _drinkingCup = nullptr;
  const AudioClip* _emptySound = nullptr;  // the tipped-out splash of a tap on a full cup
  const AudioClip* _fillSound = nullptr;   // a short trickle as the tap's water fills it
  bool _hasContentInCup = false;
  // A cup set out already full (until the house remembers otherwise), and with what.
  bool _startsFull = false;
  Color _startColor{1, 1, 1, 1};
  Ref<AudioSource> _thisAudioSource;
  Ref<MovableObject> _thisMovableObject;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<TapAnswer> _tapAnswer;
  bool _isShowingDrinkingCup = false;
  Color _waterColor{1, 1, 1, 0.5f};
};

}  // namespace moffles

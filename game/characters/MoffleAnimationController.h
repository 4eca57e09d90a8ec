// Turns what a Moffle does into poses, mirroring, body-part order, clothes and its own sounds.
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class Moffle;
class MoffleRendererSorter;
class MovableObject;
class Cup;

class MoffleAnimationController : public Component {
 public:
  enum class MoffleBodyPart : int32_t { LeftArm = 0, RightArm = 1, LeftLeg = 2, RightLeg = 3, Body = 4 };

  bool IsMoffleMirrored() const { return _isMyffleMirrored; }
  MoffleDirection LastUsedMoffleDirection() const { return _lastUsedMoffleDirection; }
  bool IsJumping() const { return _isMoffleJumping; }
  bool IsDancingMusicPlaying() const { return _isDancingMusicPlaying; }
  bool HasDayClothesOn() const { return _hasDayClothesOn; }
  Animator* ThisAnimator() const;

  void ShowMoffleSitting(MoffleDirection direction);
  void ShowMoffleLaying(MoffleDirection direction);
  void ShowMoffleInBath();
  void ShowMoffleWashingHands();
  void ShowMoffleJumping();
  void ShowMoffleAsNormal();
  // The bounce is over: a new one may start and things may be handed over again.
  void EndJump();
  void MakeMoffleSleeping(bool sleeping);
  void GiveObjectToMoffle(MoffleOnDropAction action, MovableObject* object);
  void TakeObjectFromMoffle();
  void UpdateMoffleHoldingAnimation();
  void StopMoffleDance();
  void SetColorForMoffle(Color c);
  void SetSortingLayerForMoffle(SortingLayers layer, bool shouldUpdate);
  void UseDayClothesForMoffle(bool day);
  void EnableMoffle(bool enable);
  // The parts EnableMoffle shows and hides (the torso, carrying the rest, and the legs).
  std::vector<GameObject*> ShownParts() const;
  void PauseSound(bool pause);
  void StopSound();
  void PlayRandomToiletSoundOnce();
  // A tap on a Moffle that is not in bed: one of its reactions (a giggle and a wiggle, a wave,
  // a surprised blink, a little hop) with its voice, never the one it gave last, chosen among
  // those its pose allows (busy hands don't wave, a seat or a bath doesn't hop).
  void ReactToTap();
  // The reaction given last: 0 Giggle, 1 Wave, 2 Blink, 3 Hop; -1 before the first.
  int LastReaction() const { return _lastReaction; }

  // Called by name from the animation clips.
  void SetBodyPartToFront(MoffleBodyPart part) { SetLayerForBodyPart(part, true); }
  void SetBodyPartToBack(MoffleBodyPart part) { SetLayerForBodyPart(part, false); }
  void SetSpriteForBody(int i) { SetSpriteForSideBodyPart(MoffleBodyPart::Body, i); }
  void SetSpriteForLeftArm(int i) { SetSpriteForSideBodyPart(MoffleBodyPart::LeftArm, i); }
  void SetSpriteForRightArm(int i) { SetSpriteForSideBodyPart(MoffleBodyPart::RightArm, i); }
  void SetSpriteForLeftLeg(int i) { SetSpriteForSideBodyPart(MoffleBodyPart::LeftLeg, i); }
  void SetSpriteForRightLeg(int i) { SetSpriteForSideBodyPart(MoffleBodyPart::RightLeg, i); }
  void SetSoundForObject(int i) { PlaySoundForObject(i); }
  void MoffleDoneDrinking();
  // The cup a full drink was handed over in: the end of the drinking puts it back to normal.
  void MoffleDrinksFromCup(Cup* cup);

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<MoffleAnimationController>& t);

 private:
  void ShouldTheMoffleDance(bool playing);
  void CheckIfDanceMusicIsPlaying(bool playing);
  void EnableMoffleAnimation(bool enable);
  void SetMoffleToHoldAnObject(bool holding);
  void UpdateSortingForObjectMoffleIsHolding();
  void FitHeldThingInHands(MovableObject* object);
  void SetLayerForBodyPart(MoffleBodyPart part, bool toFront);
  void SetSpriteForSideBodyPart(MoffleBodyPart part, int i);
  void PlaySoundForObject(int i);
  void SetBool(const char* name, bool v);
  void PlayVoice(const AudioClip* clip);
  void Landed();
  void SetTrigger(const char* name);

  Ref<Animator> _thisAnimator;
  std::vector<const Sprite*> _dayClothes, _nightClothes;
  Ref<GameObject> _moffleTorso, _moffleLeftLeg, _moffleRightLeg;
  Ref<MoffleRendererSorter> _moffleObject;
  Ref<MoffleRendererSorter> _leftArmF, _rightArmF, _leftFootF, _rightFootF;
  Ref<MoffleRendererSorter> _leftArmClothesF, _rightArmClothesF, _leftFootClothesF, _rightFootClothesF,
      _bodyClothesF;
  Ref<MoffleRendererSorter> _holderObjectMoffleRenderer;
  std::vector<const AudioClip*> _animationsSounds;
  std::vector<const AudioClip*> _getObjectSounds;
  bool _isPlayingLoopSound = false;
  bool _isMoffleJumping = false;
  bool _isDancingMusicPlaying = false;
  bool _isMoffleHoldingAnObject = false;
  MoffleDirection _lastUsedMoffleDirection = MoffleDirection::Front;
  bool _isMyffleMirrored = false;
  bool _hasDayClothesOn = true;
  Vec3 _normalVector{1, 1, 1}, _mirrorVector{-1, 1, 1};
  std::vector<Ref<MoffleRendererSorter>> _allMoffleRendererSorters;
  int32_t _numberOfMoffleRendererSorters = 0;
  int32_t _currentAddedSortingIndex = 0;
  Ref<AudioSource> _thisAudioSource;
  Ref<MovableObject> _objectMoffleIsHolding;
  Ref<Cup> _cupMoffleIsDrinkingFrom;

  // The Moffle's voice and weight.
  std::vector<const AudioClip*> _reactionVoices;  // one per reaction, in reaction order
  const AudioClip* _liftVoice = nullptr;
  std::vector<const AudioClip*> _landVoices;
  const AudioClip* _landSound = nullptr;
  const AudioClip* _yawnVoice = nullptr;
  // The most a held thing may measure (world units at the Moffle's size): the room between its
  // hips and its eyes, so a thing in its hands sits at chest height and never hides its face.
  Vec2 _heldThingSize{};
  Ref<Moffle> _moffle;
  int _lastReaction = -1;
  int _lastLandVoice = -1;
  bool _wasDragged = false;
  bool _wasAirborne = false;
  bool _isSleeping = false;
  bool _animationsEnabled = true;
  bool _speedFollowsFinger = false;
  float _fingerSpeed = 0;
  Vec3 _lastPosition{};
};

}  // namespace moffles

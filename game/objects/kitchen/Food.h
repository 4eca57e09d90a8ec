// Food on the kitchen counter (grapes, buns, doughnuts): handed to a Moffle it is eaten, one bite
// at a time as the Moffle's hand comes up to its mouth, each with a munch; after the last bite it
// is gone for good. Taken from the Moffle half eaten it stays half eaten: a thing in a hand lives
// on beneath the controller, and the kitchen never makes it again.
#pragma once

#include <vector>

#include "game/interaction/IChangeSprite.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Moffle;
class SpriteRenderer;

class Food : public Component, public IChangeSprite {
 public:
  // Bites taken so far: picture `BitesTaken()` of the bites is shown.
  int BitesTaken() const { return _bitesTaken; }
  int NumberOfBites() const { return static_cast<int>(_bites.size()); }
  bool IsBeingEaten() const { return _eating != 0; }

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Food>& t);

 private:
  Routine Eat();
  void StopEating();
  void ShowBite(int bite);
  void Eaten();

  // The food whole first, then after each bite; after the last picture one more bite finishes it.
  std::vector<const Sprite*> _bites;
  const AudioClip* _biteSound = nullptr;
  const AudioClip* _lastBiteSound = nullptr;
  // The eating animation brings the hand to the mouth first at this time, then once a period.
  float _firstBiteAfter = 0.4f;
  float _timeBetweenBites = 0.8f;
  int _bitesTaken = 0;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<AudioSource> _thisAudioSource;
  RoutineId _eating = 0;
};

}  // namespace moffles

// The wood stove: up to three pieces of firewood go in, the lighter held over it lights them, and
// the fire grows with the wood: a bigger flame, a wider light around the stove and a louder
// crackle. A tap on the burning stove puts the fire out and empties it. The house remembers the
// wood and the fire.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class GameObject;
class Light2D;
class ReceiveDropEffect;
class ReceiveHoverEffect;
class SpriteRenderer;

class Stove : public Component, public IPointerClickHandler {
 public:
  static constexpr int kMostFirewood = 3;

  int NumberOfFirewood() const { return _numberOfFirewoodInStove; }
  bool IsOnFire() const { return _isOnFire; }
  // The picture of the wood shown, or -1 with none: k + 1 pieces show picture k.
  int ShownFirewoodPicture() const;
  SpriteRenderer* Flame() const;
  Light2D* FireLight() const;
  AudioSource* FireSound() const;

  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<Stove>& t);

 private:
  void EnableFirewoodAtIndex(int index, bool enable);
  void HideAllFirewood();
  void DroppedOnStove(GameObject* object);
  void HoverOverStove(GameObject* object, bool isOver);
  void TurnOnFire(int pieces);
  void TurnOffFire();
  void StoreInMemory();

  std::vector<Ref<SpriteRenderer>> _firewoods;
  float _scaleForOneWood = 0.6f;
  float _scaleForTwoWood = 0.8f;
  float _scaleForThreeWood = 1.0f;
  // How far the fire lights the room around the stove, in world units, for one, two and three
  // pieces; the scene sets them to the size of the room.
  float _lightRangeForOneWood = 20;
  float _lightRangeForTwoWood = 30;
  float _lightRangeForThreeWood = 50;
  const AudioClip* _placeFirewoodInStoveSound = nullptr;
  // A knock on the cold stove's door: nothing happens, but the finger hears it was felt.
  const AudioClip* _knockOnColdStoveSound = nullptr;
  const AudioClip* _putOutFireSound = nullptr;
  int32_t _numberOfFirewoodSprites = 0;
  Ref<ReceiveDropEffect> _thisStoveDrop;
  Ref<ReceiveHoverEffect> _thisStoveHover;
  int32_t _numberOfFirewoodInStove = 0;
  Ref<SpriteRenderer> _fireInStove;
  Vec3 _scaledVector{};
  bool _isOnFire = false;
  Ref<Light2D> _fireLight;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles

// The bathroom's washbasin: a Moffle dropped at it stands there washing its hands. Unlike the
// seats, it keeps who stands at it only while its scene is loaded.
#pragma once

#include "game/characters/IMoffleInteractiveObject.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;
class BoxCollider2D;

class Washbasin : public Component, public IMoffleInteractiveObject {
 public:
  bool HaveMoffleWashingHands() const { return _haveMoffleWashingHands; }
  Vec3 StandPosition() const { return transform().position() + _offsetPosition; }

  void ShowMoffleWashingHands(Moffle* moffle, bool isOver);
  void PlaceMoffleAtWashbasin(Moffle* moffle);
  void RemoveMoffleFromObject() override { _haveMoffleWashingHands = false; }
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Washbasin>& t);

 private:
  Vec3 _offsetPosition{};
  bool _haveMoffleWashingHands = false;
  Ref<BoxCollider2D> _thisBoxCollider2D;
};

}  // namespace moffles

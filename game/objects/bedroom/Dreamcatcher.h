// The dream catcher: let go anywhere in its room, it goes to hang at the nearer of its two
// places, the high one above a height and the low one below it. Carried to another room (in the
// basket or a Moffle's hands) it is a thing like any other there.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class MovableObject;

class Dreamcatcher : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  void Awake() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<Dreamcatcher>& t);

 private:
  Vec3 _topPosition{};
  Vec3 _bottomPosition{};
  float _separationCoordinateInYaxe = 0;
  const AudioClip* _hangSound = nullptr;
  SortingLayers _hangingLayer = SortingLayers::PlacedWallObjects;
  Ref<MovableObject> _thisMovableObject;
  RoomName _roomOfItsPlaces = RoomName::None;
  bool _snapAtEnd = false;
};

}  // namespace moffles

// A cupboard with one or two doors that open and close on a tap. The doors are drawn in front of
// everything put inside while they are closed, so what lies on a shelf is hidden until a door is
// opened; each door's open and closed pictures carry their own colliders, so a closed door takes
// the tap meant for what lies behind it.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class ObjectWithDoor : public Component {
 public:
  enum class ObjectType : int32_t { SingleDoor = 0, DoubleDoor = 1 };
  enum class DoorType : int32_t { Main = 0, Second = 1 };

  void ClickedOnDoor(DoorType type);
  void UpdateSortingForDoors(int32_t sortingIndex);
  bool IsMainDoorOpen() const { return _isMainDoorOpen; }
  bool IsSecondDoorOpen() const { return _isSecondDoorOpen; }
  bool HasSecondDoor() const { return _thisObjectType == ObjectType::DoubleDoor; }
  // Every door of the cupboard is closed: what lies inside is hidden.
  bool IsClosed() const { return !_isMainDoorOpen && !(HasSecondDoor() && _isSecondDoorOpen); }
  int32_t LastUsedIndex() const { return _lastUsedIndex; }

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ObjectWithDoor>& t);

 private:
  void ShowDoor(DoorType type, bool open);
  void EnableColliders(bool enable);

  ObjectType _thisObjectType = ObjectType::SingleDoor;
  Ref<SpriteRenderer> _mainDoorOpen, _secondDoorOpen, _mainDoorClosed, _secondDoorClosed;
  const AudioClip* _openSound = nullptr;
  const AudioClip* _closeSound = nullptr;
  Ref<BoxCollider2D> _mainDoorOpenCollider, _mainDoorClosedCollider, _secondDoorOpenCollider,
      _secondDoorClosedCollider;
  Ref<AudioSource> _thisAudioSource;
  bool _isMainDoorOpen = false;
  bool _isSecondDoorOpen = false;
  int32_t _lastUsedIndex = 0;
};

}  // namespace moffles

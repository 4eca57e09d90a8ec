// The strip of four Moffle spots on the interface: a Moffle is taken out of its spot with a finger
// and put back by dropping it there; a spot shows its Moffle whenever the Moffle is not in the room
// on screen.
#pragma once

#include <array>
#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;
class DragMoffleIcon;

class MofflePanelController : public Component,
                              public IDropHandler,
                              public IPointerEnterHandler,
                              public IPointerExitHandler {
 public:
  static MofflePanelController* Instance() { return _instance.Get(); }

  void AddMoffle(MoffleName name, Moffle* moffle);
  void AddMoffleIcon(MoffleName name, DragMoffleIcon* icon);
  void ShowRealMoffleThenClickedOnIconAtPosition(MoffleName name, Vec3 pos);
  void StartedDraggingMoffleFromIcon(DragMoffleIcon* icon, MoffleName name, PointerEventData& pointerEvent);
  void StartedDraggingMoffle(MoffleName name);
  bool IsMoffleIconEmpty(MoffleName name) const;
  // What the spot of `name` shows as the room `room` comes on screen: empty while the Moffle is out
  // in that room, its portrait otherwise.
  const Sprite* SpriteOfSpotIn(RoomName room, MoffleName name) const;
  void PlaceMoffleAtPosition(MoffleName name, Vec3 position);
  void EnableMoffle(bool enable, MoffleName name);
  void EnableMoffleIcons(bool enable);
  void EnableColliderOnMoffle(MoffleName name, bool enable);
  void SetPositionForLastDraggedMoffle(MovingDirectionThroughDoor direction, RoomName room);
  // The same for a named Moffle: it goes through the door into `room`, at that door's arrival point.
  void SetPositionForMoffle(MoffleName name, MovingDirectionThroughDoor direction, RoomName room);
  Moffle* GetMoffle(MoffleName name) const;
  DragMoffleIcon* GetIcon(MoffleName name) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnDrop(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  static void Describe(TypeInfo<MofflePanelController>& t);

 private:
  void SetMoffleIconToEmpty(bool empty, MoffleName name);
  void UpdateAllMofflesAndIcons();
  void OnSceneLoaded(const std::string&) { UpdateAllMofflesAndIcons(); }
  Moffle* DraggedMoffle(PointerEventData& data) const;

  static Ref<MofflePanelController> _instance;
  std::vector<const Sprite*> _allMoffleInSpots = std::vector<const Sprite*>(kMoffleCount, nullptr);
  const Sprite* _emptyIcon = nullptr;
  std::array<Ref<DragMoffleIcon>, kMoffleCount> _allMoffleIcons{};
  std::array<Ref<Moffle>, kMoffleCount> _allMoffles{};
  std::vector<MoffleName> _registrationOrder;
  MoffleName _lastDraggedMoffle = MoffleName::Dombi;
  Vec3 _rightDoorPosition{}, _leftDoorPosition{}, _upDoorPosition{}, _downDoorPosition{};
};

}  // namespace moffles

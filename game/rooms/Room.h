// The room of a loaded scene: its walls and doors, its recolourable background pieces and its
// light. The single place that walls, colours and light of the current room are changed through.
#pragma once

#include <map>

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;
class Light2D;
class ChangeColorObject;

class Room : public Component {
 public:
  enum class RoomPlacement : int32_t { ToTheLeft = 0, InTheMiddel = 1, ToTheRight = 2 };

  RoomName NameOfThisRoom() const { return _nameOfThisRoom; }
  RoomPlacement Placement() const { return _thisRoomsPlacement; }

  void FadeColorOnWalls(bool fadeToWhite, float tValue);
  void SetColorOnBackgroundObject(BackgroundType type, MoffleColor moffleColor);
  void ChangeLightIntensity(float value, DraggingPivotPoint type);
  void TurnLightOn(bool turnOn);
  void UpdateLightValues(WeatherTypes type, bool updateFromCircleWindow);

  bool IsPlacedToTheLeftOrInMiddle() const;   // has a right door
  bool IsPlacedToTheRightOrInMiddle() const;  // has a left door
  float CurrentLightIntensity() const;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Room>& t);

 private:
  void CheckContent(LoadContext& ctx) const;
  void SetupRoomPlacement();
  void SetupLight();
  void SetupChangeColorObjects();
  void FadeLeftWall(Color from, Color to, float tValue);
  void FadeRightWall(Color from, Color to, float tValue);
  void SetIntensity(float v);

  Ref<SpriteRenderer> _leftWall;
  Ref<SpriteRenderer> _leftDoor;
  Ref<SpriteRenderer> _leftDoorArrow;
  Ref<SpriteRenderer> _rightWall;
  Ref<SpriteRenderer> _rightDoor;
  Ref<SpriteRenderer> _rightDoorArrow;
  RoomName _nameOfThisRoom = RoomName::EntranceHall;
  std::map<BackgroundType, Ref<ChangeColorObject>> _allBackgroundInRoom;
  RoomPlacement _thisRoomsPlacement = RoomPlacement::InTheMiddel;
  Ref<Light2D> _lightInThisRoom;
  float _minimumLightValue = 0.3f;
  float _maximumLightValue = 1;
  float _leftCurtainLightValue = 0;
  float _rightCurtainLightValue = 0;
  float _topDayLightValue = 1;
  float _topNightLightValue = 0.45f;
  float _topCloudyLightValue = 0.75f;
  float _topSunnyLightValue = 1.1f;
  float _curtainLightValue = 0;
  bool _hasCircleWindow = false;
  // The light's colour at night (moonlight is cool); by day it keeps the colour the scene gave it.
  Color _nightLightColor = Color::White();
  Color _dayLightColor = Color::White();
};

}  // namespace moffles

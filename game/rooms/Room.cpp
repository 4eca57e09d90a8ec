#include "game/rooms/Room.h"

#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/rooms/ChangeColorObject.h"
#include "platform/Rendering.h"

namespace moffles {

void Room::Describe(TypeInfo<Room>& t) {
  RegisterEnum<RoomPlacement>({{"ToTheLeft", RoomPlacement::ToTheLeft},
                               {"InTheMiddel", RoomPlacement::InTheMiddel},
                               {"ToTheRight", RoomPlacement::ToTheRight}});
  t.Field("_leftWall", &Room::_leftWall);
  t.Field("_rightWall", &Room::_rightWall);
  t.Field("_nameOfThisRoom", &Room::_nameOfThisRoom);
  t.Field("_thisRoomsPlacement", &Room::_thisRoomsPlacement);
  t.Field("_minimumLightValue", &Room::_minimumLightValue);
  t.Field("_topDayLightValue", &Room::_topDayLightValue);
  t.Field("_topNightLightValue", &Room::_topNightLightValue);
  t.Field("_topCloudyLightValue", &Room::_topCloudyLightValue);
  t.Field("_topSunnyLightValue", &Room::_topSunnyLightValue);
  t.Field("_hasCircleWindow", &Room::_hasCircleWindow);
  t.Field("_nightLightColor", &Room::_nightLightColor);
}
MOFFLES_COMPONENT(Room);

bool Room::IsPlacedToTheLeftOrInMiddle() const {
  return _thisRoomsPlacement == RoomPlacement::ToTheLeft || _thisRoomsPlacement == RoomPlacement::InTheMiddel;
}
bool Room::IsPlacedToTheRightOrInMiddle() const {
  return _thisRoomsPlacement == RoomPlacement::ToTheRight || _thisRoomsPlacement == RoomPlacement::InTheMiddel;
}

void Room::Awake() {
  SetupRoomPlacement();
  SetupLight();
}

void Room::Start() {
  SetupChangeColorObjects();
  // A room opened on its own (a tool's screenshot) has a day with everything open.
  GameController* gc = GameController::Instance();
  UpdateLightValues(gc ? gc->GetWeatherTypeOfCurrentRoom() : WeatherTypes::Day, _hasCircleWindow);
}

static SpriteRenderer* ChildRenderer(SpriteRenderer* wall, int index) {
  if (!wall || wall->transform().childCount() <= index) return nullptr;
  return wall->transform().GetChild(index)->gameObject()->GetComponent<SpriteRenderer>();
}

void Room::SetupRoomPlacement() {
  if (IsPlacedToTheRightOrInMiddle()) {
    _leftDoor = ChildRenderer(_leftWall.Get(), 0);
    _leftDoorArrow = ChildRenderer(_leftWall.Get(), 1);
  }
  if (IsPlacedToTheLeftOrInMiddle()) {
    _rightDoor = ChildRenderer(_rightWall.Get(), 0);
    _rightDoorArrow = ChildRenderer(_rightWall.Get(), 1);
  }
}

void Room::SetupLight() {
  _lightInThisRoom = gameObject()->GetComponentInChildren<Light2D>(true);
  GameController* gc = GameController::Instance();
  if (Light2D* l = _lightInThisRoom.Get()) {
    l->intensity = gc ? gc->GetLightValue() : 1.0f;
    _dayLightColor = l->color;
    if (gc && gc->GetWeatherTypeOfCurrentRoom() == WeatherTypes::Night) l->color = _nightLightColor;
  }
  if (gc) gc->SetLastVisitedRoom(this);
}

void Room::SetupChangeColorObjects() {
  _allBackgroundInRoom.clear();
  GameController* gc = GameController::Instance();
  for (ChangeColorObject* piece : gameObject()->GetComponentsInChildren<ChangeColorObject>()) {
    BackgroundType type = piece->TypeOfBackground();
    _allBackgroundInRoom[type] = piece;
    if (gc) SetColorOnBackgroundObject(type, static_cast<MoffleColor>(gc->GetColorOfBackgroundType(type)));
  }
}

void Room::SetColorOnBackgroundObject(BackgroundType type, MoffleColor moffleColor) {
  auto it = _allBackgroundInRoom.find(type);
  if (it == _allBackgroundInRoom.end()) return;
  if (ChangeColorObject* piece = it->second.Get()) piece->SetColorForThisObject(moffleColor);
}

void Room::UpdateLightValues(WeatherTypes type, bool updateFromCircleWindow) {
  switch (type) {
    case WeatherTypes::Day: _maximumLightValue = _topDayLightValue; break;
    case WeatherTypes::Night: _maximumLightValue = _topNightLightValue; break;
    case WeatherTypes::Cloudy: _maximumLightValue = _topCloudyLightValue; break;
    case WeatherTypes::Sunny: _maximumLightValue = _topSunnyLightValue; break;
  }
  _curtainLightValue = (_maximumLightValue - _minimumLightValue) * 0.5f;
  if (Light2D* l = _lightInThisRoom.Get()) l->color = type == WeatherTypes::Night ? _nightLightColor : _dayLightColor;
  GameController* gc = GameController::Instance();
  if (updateFromCircleWindow) {
    // The blind's state, not "open": whichever of the room and its window starts last, a room
    // whose blind was left down stays dark.
    TurnLightOn(!gc || gc->GetRollerBlindValue(_nameOfThisRoom));
  } else {
    ChangeLightIntensity(gc ? gc->GetCurtainValue(DraggingPivotPoint::LeftSide) : 0, DraggingPivotPoint::LeftSide);
    ChangeLightIntensity(gc ? gc->GetCurtainValue(DraggingPivotPoint::RightSide) : 0, DraggingPivotPoint::RightSide);
  }
  if (gc) gc->SetWeatherTypeOfCurrentRoom(type);
}

void Room::SetIntensity(float v) {
  if (Light2D* l = _lightInThisRoom.Get()) l->intensity = v;
  if (GameController* gc = GameController::Instance()) gc->SetLightValue(v);
}

float Room::CurrentLightIntensity() const {
  const Light2D* l = _lightInThisRoom.Get();
  return l ? l->intensity : 1.0f;
}

void Room::ChangeLightIntensity(float value, DraggingPivotPoint type) {
  if (type == DraggingPivotPoint::RightSide)
    _rightCurtainLightValue = (1 - value) * _curtainLightValue;
  else
    _leftCurtainLightValue = (1 - value) * _curtainLightValue;
  SetIntensity(_rightCurtainLightValue + (_leftCurtainLightValue + _minimumLightValue));
}

void Room::TurnLightOn(bool turnOn) { SetIntensity(turnOn ? _maximumLightValue : _minimumLightValue); }

void Room::FadeColorOnWalls(bool fadeToWhite, float tValue) {
  Color from = fadeToWhite ? MoffleColorValues::disabledColor : MoffleColorValues::normal;
  Color to = fadeToWhite ? MoffleColorValues::normal : MoffleColorValues::disabledColor;
  if (IsPlacedToTheRightOrInMiddle()) FadeLeftWall(from, to, tValue);
  if (IsPlacedToTheLeftOrInMiddle()) FadeRightWall(from, to, tValue);
}

static void Tint(const Ref<SpriteRenderer>& r, Color c) {
  if (SpriteRenderer* s = r.Get()) s->color = c;
}

void Room::FadeLeftWall(Color from, Color to, float tValue) {
  Color c = Color::Lerp(from, to, Clamp01(tValue));
  Tint(_leftWall, c);
  Tint(_leftDoor, c);
  Tint(_leftDoorArrow, c);
}

void Room::FadeRightWall(Color from, Color to, float tValue) {
  Color c = Color::Lerp(from, to, Clamp01(tValue));
  Tint(_rightWall, c);
  Tint(_rightDoor, c);
  Tint(_rightDoorArrow, c);
}

}  // namespace moffles

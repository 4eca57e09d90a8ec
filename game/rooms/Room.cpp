/*
 * Ties a room's walls, background colours and light to the state that the game controller carries
 * between rooms. Awake finds the doors and the light and takes over the stored intensity; Start
 * then paints the background pieces and works out the light for the current weather. Later changes
 * of weather, curtain or blind pass through UpdateLightValues, ChangeLightIntensity or
 * TurnLightOn, which end in SetIntensity, where the lamp and the stored value are written
 * together. Without a controller the room still works, on defaults.
 */
#include "game/rooms/Room.h"

#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/rooms/ChangeColorObject.h"
#include "platform/Rendering.h"

namespace moffles {

// Gives null for a missing wall, for too few children (index 1 needs at least two) and for a child
// without a SpriteRenderer, so callers can use it both to look up and to check.
static SpriteRenderer* ChildRenderer(SpriteRenderer* wall, int index) {
  if (!wall || wall->transform().childCount() <= index) return nullptr;
  return wall->transform().GetChild(index)->gameObject()->GetComponent<SpriteRenderer>();
}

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
  t.Check([](Room& room, LoadContext& ctx) { room.CheckContent(ctx); });
}
MOFFLES_COMPONENT(Room);

// What the room finds by child position and by type, checked when its scene is read: a door or
// arrow missing from its wall would stay bright while the wall greys, and a second piece of one
// type would never take the colour painted on it.
void Room::CheckContent(LoadContext& ctx) const {
  auto checkWall = [&](const Ref<SpriteRenderer>& wallRef, const char* field, const char* side) {
    ctx.field = std::string("Room.") + field;
    SpriteRenderer* wall = wallRef.Get();
    // The loop below reads wall->gameObject() without a null check, so it counts on Fail not
    // returning when the wall is missing.
    if (!wall)
      ctx.Fail(std::string("the room is placed ") + EnumToString(_thisRoomsPlacement) + ", so its " +
               side + " wall has a door: name the wall");
    const char* what[] = {"door", "door's arrow"};
    for (int i = 0; i < 2; ++i)
      if (!ChildRenderer(wall, i)) {
        ctx.objectPath = wall->gameObject()->Path();
        ctx.field = "children[" + std::to_string(i) + "]";
        ctx.Fail(std::string("the ") + side + " wall of a room placed " + EnumToString(_thisRoomsPlacement) +
                 " has a door: its " + (i == 0 ? "first" : "second") + " child must be the " + what[i] +
                 ", with a SpriteRenderer");
      }
  };
  if (IsPlacedToTheRightOrInMiddle()) checkWall(_leftWall, "_leftWall", "left");
  if (IsPlacedToTheLeftOrInMiddle()) checkWall(_rightWall, "_rightWall", "right");

  std::map<BackgroundType, const ChangeColorObject*> first;
  for (const ChangeColorObject* piece : gameObject()->GetComponentsInChildren<ChangeColorObject>()) {
    // try_emplace leaves the first piece in the map when the type is already there, so it->second
    // still names that first piece for the message.
    auto [it, isNew] = first.try_emplace(piece->TypeOfBackground(), piece);
    if (isNew) continue;
    ctx.objectPath = piece->gameObject()->Path();
    ctx.field = "ChangeColorObject._thisBackgroundType";
    ctx.Fail("a second " + EnumToString(piece->TypeOfBackground()) + " piece in the room (the first is " +
             it->second->gameObject()->Path() + "): a room has one background piece of each type");
  }
}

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

void Room::SetupRoomPlacement() {
  if (IsPlacedToTheRightOrInMiddle()) {
    // Doors and arrows are known only by child order: child 0 is the door, child 1 the arrow.
    // Reordering a wall's children in the scene would swap them. A side without a door keeps empty
    // references, which Tint passes over.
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
    // The intensity left by the last SetIntensity call holds until Start computes this room's own,
    // so the light does not begin from the scene's value.
    l->intensity = gc ? gc->GetLightValue() : 1.0f;
    // The scene's colour has to be saved before the night colour replaces it; UpdateLightValues
    // puts it back when the weather turns from night to another.
    _dayLightColor = l->color;
    if (gc && gc->GetWeatherTypeOfCurrentRoom() == WeatherTypes::Night) l->color = _nightLightColor;
  }
  if (gc) gc->SetLastVisitedRoom(this);
}

void Room::SetupChangeColorObjects() {
  _allBackgroundInRoom.clear();
  GameController* gc = GameController::Instance();
  for (ChangeColorObject* piece : gameObject()->GetComponentsInChildren<ChangeColorObject>()) {
    // One piece per type; a second one is refused when the scene is read, and if one comes in
    // another way the first keeps its place rather than being replaced behind the room's back.
    BackgroundType type = piece->TypeOfBackground();
    if (!_allBackgroundInRoom.try_emplace(type, piece).second) continue;
    // Without a controller the pieces keep the colours they came with. The piece must already be
    // in the map here, because the setter looks it up by type.
    if (gc) SetColorOnBackgroundObject(type, static_cast<MoffleColor>(gc->GetColorOfBackgroundType(type)));
  }
}

void Room::SetColorOnBackgroundObject(BackgroundType type, MoffleColor moffleColor) {
  // A type that has no piece in this room is ignored, so callers need not know which pieces the
  // room has.
  auto it = _allBackgroundInRoom.find(type);
  if (it == _allBackgroundInRoom.end()) return;
  if (ChangeColorObject* piece = it->second.Get()) piece->SetColorForThisObject(moffleColor);
}

// Sets the ceiling for the weather first, then the curtain share derived from it, and only then
// the intensity, which depends on both. The weather is stored with the controller at the end, so a
// window that calls this need not store it itself.
void Room::UpdateLightValues(WeatherTypes type, bool updateFromCircleWindow) {
  switch (type) {
    case WeatherTypes::Day: _maximumLightValue = _topDayLightValue; break;
    case WeatherTypes::Night: _maximumLightValue = _topNightLightValue; break;
    case WeatherTypes::Cloudy: _maximumLightValue = _topCloudyLightValue; break;
    case WeatherTypes::Sunny: _maximumLightValue = _topSunnyLightValue; break;
  }
  // Each of the two curtains governs half of the light above the minimum. With the default values,
  // day gives (1 - 0.3) * 0.5 = 0.35 a side, and night (0.45 - 0.3) * 0.5 = 0.075.
  _curtainLightValue = (_maximumLightValue - _minimumLightValue) * 0.5f;
  if (Light2D* l = _lightInThisRoom.Get()) l->color = type == WeatherTypes::Night ? _nightLightColor : _dayLightColor;
  GameController* gc = GameController::Instance();
  if (updateFromCircleWindow) {
    // The blind's state, not "open": whichever of the room and its window starts last, a room
    // whose blind was left down stays dark.
    TurnLightOn(!gc || gc->GetRollerBlindValue(_nameOfThisRoom));
  } else {
    // Both sides must be redone, as each stored share still comes from the previous weather's
    // ceiling. After the first call the sum mixes old and new; the second call makes it right.
    ChangeLightIntensity(gc ? gc->GetCurtainValue(DraggingPivotPoint::LeftSide) : 0, DraggingPivotPoint::LeftSide);
    ChangeLightIntensity(gc ? gc->GetCurtainValue(DraggingPivotPoint::RightSide) : 0, DraggingPivotPoint::RightSide);
  }
  if (gc) gc->SetWeatherTypeOfCurrentRoom(type);
}

// The controller gets the value even when the room has no light, so the next room's SetupLight can
// start from it.
void Room::SetIntensity(float v) {
  if (Light2D* l = _lightInThisRoom.Get()) l->intensity = v;
  if (GameController* gc = GameController::Instance()) gc->SetLightValue(v);
}

float Room::CurrentLightIntensity() const {
  const Light2D* l = _lightInThisRoom.Get();
  return l ? l->intensity : 1.0f;
}

// A value of 0 lets in the side's full share and 1 lets in none; the value is not clamped here.
// Only the named side is recomputed, and the other keeps its last share.
void Room::ChangeLightIntensity(float value, DraggingPivotPoint type) {
  if (type == DraggingPivotPoint::RightSide)
    _rightCurtainLightValue = (1 - value) * _curtainLightValue;
  else
    _leftCurtainLightValue = (1 - value) * _curtainLightValue;
  // By default on a day with the left curtain at 1 and the right at 0, this is 0.35 + (0 + 0.3) =
  // 0.65. Both at 0 give the full 1, both at 1 the minimum 0.3.
  SetIntensity(_rightCurtainLightValue + (_leftCurtainLightValue + _minimumLightValue));
}

void Room::TurnLightOn(bool turnOn) { SetIntensity(turnOn ? _maximumLightValue : _minimumLightValue); }

// Holds no progress of its own: the caller passes tValue from 0 to 1 over the fade. Only walls on
// a side with a door are tinted, so a room placed to the left fades its right wall alone.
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
  // Clamping lets a caller overshoot on its last step: a tValue of 1.2 gives exactly the end
  // colour.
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

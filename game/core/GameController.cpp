/*
 * Keeps a single controller alive across scene loads and holds in it what must outlast a room: the
 * world memory, the holders of things placed in each room, and the drag and sorting counters. A
 * room change passes through ChangeRoom, which shifts the room names and asks for the scene;
 * LoadedScene then clears the pending flag, removes scene copies of carried things and shows the
 * holder of the room entered. Many getters and setters work on the current room, so their answers
 * follow the room names. Close-ups switch colliders, walls, panel and basket together, and two
 * dumps write memory and flow as Json.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomTransition.h"
#include "game/ui/FrameWithPicture.h"
#include "game/ui/GUIController.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<GameController> GameController::_instance;

void GameController::Describe(TypeInfo<GameController>& t) {
  t.Field("selectedColors", &GameController::selectedColors);
  t.Field("_bigPictures", &GameController::_bigPictures);
  t.Field("_smallPictures", &GameController::_smallPictures);
  t.Field("_contentOfRooms", &GameController::_contentOfRooms);
  t.Field("_placeObjectsSounds", &GameController::_placeObjectsSounds);
  t.Field("_startDraggingMoffleSound", &GameController::_startDraggingMoffleSound);
  t.Field("_dropMoffleInPanelSound", &GameController::_dropMoffleInPanelSound);
  t.Field("_placeMoffleOnInteractiveObjectSound", &GameController::_placeMoffleOnInteractiveObjectSound);
  t.Method("ChangeRoom", &GameController::ChangeRoom);
  t.Method("TurnGameGUIOn", &GameController::TurnGameGUIOn);
}
MOFFLES_COMPONENT(GameController);

void GameController::Awake() {
  // A second first scene: the running controller and its memory stay as they are.
  if (!ClaimSingleInstance(_instance, this)) return;
  DontDestroyOnLoad(gameObject());
  InitGame();
  // The canvas has to be found before Start runs, because the ChangeRoom call there switches the
  // interface off through this reference.
  InitGUI();
  _nameOfLastRoom = RoomName::None;
  _thisAudioSource = GetComponent<AudioSource>();
}

void GameController::OnDestroy() {
  ReleaseSingleInstance(_instance, this);
}

void GameController::Start() {
  // A duplicate that returned early from Awake can still get its Start; without this check it
  // would load the intro again and listen to scene loads.
  if (_instance.Get() != this) return;
  _numberOfPlaceObjectSounds = static_cast<int32_t>(_placeObjectsSounds.size());
  // The intro leaves both room names as they are, so no house room counts as entered yet; the call
  // also turns the interface off.
  ChangeRoom(RoomName::Intro);
  canClickOnDoors = true;
  canClickOnChangeBackgroundButton = true;
  // The flag keeps the handlers from being added a second time, which would run the clean-up twice
  // for each load.
  if (!_subscribedToSceneLoads) {
    SceneManager::sceneLoaded().Add(this, &GameController::LoadedScene);
    Engine::Current().loadFailed.Add(this, &GameController::SceneFailedToLoad);
    _subscribedToSceneLoads = true;
  }
}

void GameController::Update() {
  Engine& e = Engine::Current();
  if (e.application().platformName == "Android" && Input::GetKeyDown(KeyCode::Back)) e.application().Quit();
}

// ---- Initialisation ----------------------------------------------------------------------

void GameController::InitGame() {
  for (int i = 0; i < kShowerConditionCount; ++i) _bathroomConditions[static_cast<size_t>(i)] = false;
  // The plug starts in the tub; the other four conditions start false, so the loop clears
  // everything first and this line makes the one exception.
  _bathroomConditions[Index(ShowerConditions::BathTubPlugedIn)] = true;
  // The keys listed here decide which colours have a place at all: the setter ignores a colour
  // without a key, so Purple and Orange can never be marked as hanging on the holder. The maps for
  // roller blinds, pictures, quilts and records work the same way.
  _toothbrushOnHolder = {{MoffleColor::Red, true}, {MoffleColor::Green, true}, {MoffleColor::Blue, true},
                         {MoffleColor::Yellow, true}};
  _moffleUsingNormalClothes.fill(true);
  showerCurtainValue = 1;
  InitRoomList();
  _squareWindowCurtainValues.fill(0);
  _circleWindowRollerBlindValues = {{RoomName::EntranceHall, true}, {RoomName::Bathroom, true}};
  _lightInRoomValues.fill(1);
  _selectedWeather = WeatherTypes::Day;
  _allLampStates.fill(false);
  InitPlacementOfMoffles();
  // Only these three rooms remember a picture; for the others the getter answers 0 and the setter
  // does nothing.
  _idForPictures = {{RoomName::Upstairs, 4}, {RoomName::EntranceHall, 0}, {RoomName::LivingRoom, 2}};
  _doesChairHaveMoffle.fill(false);
  _bedCurtainsValues.fill(0);
  _allQuiltValues = {{TypeOfCurtain::TopBedQuilt, 0}, {TypeOfCurtain::BottomBedQuilt, 0},
                     {TypeOfCurtain::LeftBedQuilt, 0}, {TypeOfCurtain::RightBedQuilt, 0}};
  _allBedContainMoffles.fill(false);
  for (auto& m : _moffleInBed) m = nullptr;
  // The yellow record waits on the turntable, so the first tap on the player makes music; a record
  // is in one place, so it is not in its slot too.
  _vinylRecordOnHolder = {{MoffleColor::Red, true}, {MoffleColor::Green, true}, {MoffleColor::Blue, true},
                          {MoffleColor::Yellow, false}};
  // These two fields and the false entry for Yellow above describe the same record, so a change to
  // the starting record has to touch all three.
  hasTurnTableAVinylOnIt = true;
  colorOfVinylOnTurnTable = MoffleColor::Yellow;
  numberOfFirewoodsInStove = 0;
  isFireInStoveOn = false;
}

// Spreads the flat list selectedColors over a grid of rooms by background types. Room 2
// (LivingRoom), column 1 (Middle) reads entry 2 * 4 + 1 = 9. Cells beyond the end of the list keep
// 0, which is Red.
void GameController::InitRoomList() {
  // Negative counts are raised to zero before the cast to size_t, where they would otherwise
  // become huge sizes.
  const int rows = std::max(0, numberOfRooms), cols = std::max(0, maxNumberOfChangeColorObjectInARoom);
  _allChangeColorObjectsInARoom.assign(static_cast<size_t>(rows), std::vector<int32_t>(static_cast<size_t>(cols), 0));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // The stride is 4 whatever the column count: the scene data is laid out that way.
      size_t i = static_cast<size_t>(r * 4 + c);
      // Short colour lists are a content fault; leave the rest at the first colour rather than
      // read past the end.
      if (i < selectedColors.size()) _allChangeColorObjectsInARoom[static_cast<size_t>(r)][static_cast<size_t>(c)] = selectedColors[i];
    }
}

// Ordered by MoffleName: Dombi and Bimmel start in no room, Tivra and Zibba in the entrance hall.
void GameController::InitPlacementOfMoffles() {
  _placementOfMoffle = {RoomName::None, RoomName::None, RoomName::EntranceHall, RoomName::EntranceHall};
}

void GameController::InitGUI() {
  Canvas* canvas = gameObject()->GetComponentInChildren<Canvas>(true);
  _thisGameGUICanvas = canvas ? canvas->gameObject() : nullptr;
  // The interface goes off once everything beneath the controller has been created (Start, on
  // the way to the intro): switched off now, the panel inside it would never be created and the
  // Moffles would find no panel to register with.
}

// ---- Flow --------------------------------------------------------------------------------

void GameController::ChangeRoom(RoomName room) {
  if (room == RoomName::None) return;  // never a scene
  // One room change at a time: two doors tapped by two fingers can both finish opening in one
  // frame, and a second change would name a room the child never saw as the last one and leave
  // its holder shown.
  if (_roomChangePending) return;
  // From here on further changes are refused until LoadedScene or SceneFailedToLoad clears the
  // flag, so both handlers must stay subscribed.
  _roomChangePending = true;
  long frame = Time::frameCount();
  // Counts the changes accepted within one frame, for the dump. Changes in frames 10, 10 and 11
  // give 1, 2 and 1, and the highest value kept is 2.
  _roomChangesInFrame = frame == _frameOfLastRoomChange ? _roomChangesInFrame + 1 : 1;
  _frameOfLastRoomChange = frame;
  _mostRoomChangesInOneFrame = std::max(_mostRoomChangesInOneFrame, _roomChangesInFrame);
  // The intro is not a room of the house, so passing through it does not disturb the names.
  // Kitchen, intro, Bathroom ends with Kitchen as last and Bathroom as current room, and the
  // Kitchen holder is the one that gets hidden.
  if (room != RoomName::Intro) {
    _nameOfLastRoom = _nameOfCurrentRoom;
    _nameOfCurrentRoom = room;
  }
  TurnGameGUIOn(room != RoomName::Intro);
  SceneManager::LoadScene(ToText(room));
}

// Plays the sweep first and changes the room when it calls back. If there is no passage, or it is
// disabled or already playing, the room changes at once, so a door works without the effect too.
void GameController::ChangeRoomThroughDoor(RoomName room, Vec2 towards, float holdSeconds) {
  if (room == RoomName::None || _roomChangePending) return;
  RoomTransition* passage = RoomTransition::Instance();
  if (!passage || !passage->isActiveAndEnabled() || passage->IsPlaying()) {
    ChangeRoom(room);
    return;
  }
  // Set for the length of the sweep, so that a second door tapped meanwhile is refused although no
  // scene has been asked for yet.
  _roomChangePending = true;
  // The callback runs later and holds a Ref instead of the bare pointer, so it can tell that the
  // controller has gone and do nothing.
  Ref<GameController> self(this);
  passage->Sweep(towards, [self, room] {
    GameController* gc = self.Get();
    if (!gc) return;
    // Has to be cleared just before the call: ChangeRoom returns at once while the flag is set,
    // and the sweep would end without a new room.
    gc->_roomChangePending = false;
    gc->ChangeRoom(room);
  }, holdSeconds);
}

// Announces a room before it is entered. It stores the name for the OnArrival getters, gathers the
// persistent objects that will show there (the holder, the parts of Moffles placed in that room,
// the interface) and hands them to the engine with the scene name. The current room stays
// unchanged; only ChangeRoom moves it.
void GameController::ForeseeRoom(RoomName room) {
  if (room == RoomName::None) return;
  _nameOfForeseenRoom = room;
  std::vector<GameObject*> things;
  int i = Index(room);
  if (room != RoomName::Intro && i >= 0 && i < static_cast<int>(_contentOfRooms.size()))
    if (GameObject* h = _contentOfRooms[static_cast<size_t>(i)].Get()) things.push_back(h);
  // And the Moffles who are in that room.
  if (MofflePanelController* panel = MofflePanelController::Instance(); panel && room != RoomName::Intro)
    for (int m = 0; m < kMoffleCount; ++m)
      if (_placementOfMoffle[m] == room)
        if (Moffle* moffle = panel->GetMoffle(static_cast<MoffleName>(m)))
          if (MoffleAnimationController* a = moffle->AnimationController())
            for (GameObject* part : a->ShownParts()) things.push_back(part);
  // The interface shows with every room but the intro (out of the intro it comes on with the room),
  // and what it shows changes with the room: the panel's spot of a Moffle out in it is empty.
  if (room != RoomName::Intro)
    if (GameObject* gui = _thisGameGUICanvas.Get()) things.push_back(gui);
  Engine::Current().ForeseeScene(ToText(room), std::move(things));
}

// Runs for each loaded scene, the intro included, and ignores the scene name because the work
// depends on the stored room names. Copies are removed before the holder is shown, so a carried
// thing and its double do not show side by side.
void GameController::LoadedScene(const std::string&) {
  _roomChangePending = false;
  RemoveThingsThatLeftTheirScene();
  UpdateMovableObjectsInScene();
}

// Without this a failed load would leave the flag set, and every later room change would be
// refused.
void GameController::SceneFailedToLoad(const ContentError&) { _roomChangePending = false; }

// Marks a thing as living outside its scene. While the key is in the set, each load of the home
// scene removes the fresh copy made there; ReturnThingToItsScene has to take the key out again, or
// the thing would be missing from its scene after the next load.
void GameController::TakeThingFromItsScene(const std::string& homeKey) { _thingsThatLeftTheirScene.insert(homeKey); }

void GameController::ReturnThingToItsScene(const std::string& homeKey) { _thingsThatLeftTheirScene.erase(homeKey); }

bool GameController::HasThingLeftItsScene(const std::string& homeKey) const {
  return _thingsThatLeftTheirScene.count(homeKey) > 0;
}

void GameController::RemoveThingsThatLeftTheirScene() {
  if (_thingsThatLeftTheirScene.empty()) return;
  for (GameObject* root : Engine::Current().RootObjects()) {
    // The carried original sits in the persistent scene and has the same home key as the copy.
    // Without this skip the search would destroy the original as well.
    if (root->scene() == GameObject::kPersistentScene) continue;
    for (MovableObject* o : root->GetComponentsInChildren<MovableObject>(true))
      if (HasThingLeftItsScene(o->HomeKey())) {
        // It lives on beneath the controller (a holder, a hand, the basket); the scene's fresh
        // copy goes before anything of it starts.
        o->gameObject()->SetActive(false);
        // The object is switched off first so that it is already inactive whenever the destruction
        // takes effect.
        Destroy(o->gameObject());
      }
  }
}

GameObject* GameController::ContentOfRoom(RoomName room) const {
  int i = Index(room);
  if (room == RoomName::None || room == RoomName::Intro || i < 0 || i >= static_cast<int>(_contentOfRooms.size()))
    return nullptr;
  return _contentOfRooms[static_cast<size_t>(i)].Get();
}

// Converts two opposite corners of the panel from screen to world and builds the rectangle anew
// from them. Minimum and absolute difference keep the size positive even if an axis runs the other
// way: corner heights 5 and 3 give y = 3 and height 2. When it returns false, band is left as it
// was.
bool GameController::PanelBandInWorld(Rect& band) const {
  MofflePanelController* panel = MofflePanelController::Instance();
  if (!panel || !panel->gameObject()->activeInHierarchy()) return false;
  const RectTransform* rt = panel->GetComponent<RectTransform>();
  if (!rt) return false;
  Rect s = rt->ScreenRect();
  Vec2 a = Camera::Main().ScreenToWorld({s.x, s.y}), b = Camera::Main().ScreenToWorld({s.x + s.width, s.y + s.height});
  band = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  return true;
}

void GameController::UpdateMovableObjectsInScene() {
  auto holder = [this](RoomName r) -> GameObject* {
    int i = Index(r);
    if (i < 0 || i >= static_cast<int>(_contentOfRooms.size())) return nullptr;
    return _contentOfRooms[static_cast<size_t>(i)].Get();
  };
  // Hiding comes before showing, because both names can be the same room. Kitchen, intro, Kitchen
  // leaves Kitchen as last and current; in the opposite order its holder would be hidden right
  // after being shown.
  if (_nameOfLastRoom != RoomName::None)
    if (GameObject* h = holder(_nameOfLastRoom)) h->SetActive(false);
  // Outside the house nothing of it shows: a thing of the hall's holder standing over the intro's
  // front door could be dragged there and fall for good, with no floor to land on.
  bool inHouse = SceneManager::activeSceneName() != ToText(RoomName::Intro);
  if (GameObject* h = holder(_nameOfCurrentRoom)) h->SetActive(inHouse);
}

// Moves nothing itself: it returns the transform of the current room's holder. The result is null
// before any house room has been entered or when the holder is missing, so callers have to check
// it.
Transform* GameController::SetObjectToCurrentRoom() {
  int i = CurrentRoomIndex();
  if (i < 0 || i >= static_cast<int>(_contentOfRooms.size())) return nullptr;
  GameObject* h = _contentOfRooms[static_cast<size_t>(i)].Get();
  return h ? &h->transform() : nullptr;
}

void GameController::SetLastVisitedRoom(Room* room) { _currentRoomObject = room; }
Room* GameController::CurrentRoomObject() const { return _currentRoomObject.Get(); }

void GameController::TurnGameGUIOn(bool on) {
  if (GameObject* c = _thisGameGUICanvas.Get()) c->SetActive(on);
}

// The depth of the input is ignored and the result always lies at z = -1.
Vec3 GameController::ConvertScreenToWorldCoordinate(Vec3 screen) const {
  Vec2 w = Camera::Main().ScreenToWorld(screen.xy());
  return {w.x, w.y, -1};
}

// The event reaches only those listening now; the flag keeps the last state for whoever asks
// later. SelectThisActivity and HideActivity set both as well, and the two must stay in step.
void GameController::EnableAllColliders(bool enable) {
  _objectCollidersEnabled = enable;
  changeObjectCollidersEvent.Invoke(enable);
}
void GameController::EnableAllBackgroundColliders(bool enable) { changeBackgroundCollidersEvent.Invoke(enable); }

// A counter and not a flag, since several fingers can drag at once. Two starts and one end leave
// 1, so listeners still hear true; the second end brings 0 and false. Each start therefore needs
// exactly one end, or the count stays off for the rest of the game.
void GameController::SetObjectToBeingDragged(bool isDragged) {
  _numberOfObjectDragged += isDragged ? 1 : -1;
  if (!draggingObjectEvent.Empty()) draggingObjectEvent.Invoke(_numberOfObjectDragged > 0);
}

// Same counting as for objects, but with its own counter and event, so dragging a Moffle does not
// count as dragging an object.
void GameController::SetMoffleToBeingDragged(bool isDragged) {
  _numberOfMoffleDragged += isDragged ? 1 : -1;
  if (!draggingMoffleEvent.Empty()) draggingMoffleEvent.Invoke(_numberOfMoffleDragged > 0);
}

// With true it raises the index first and returns the new value, which puts the asker above
// everything that took a number before; with false it only reads the latest number.
int32_t GameController::GetObjectSortingIndex(bool incrementSortingIndex) {
  if (incrementSortingIndex) ++_moveableObjectSortingIndex;
  return _moveableObjectSortingIndex;
}

// The index can only rise. With 12 stored, a report of 7 changes nothing and one of 20 makes the
// next number 21, so a newly taken number stays above those already reported.
void GameController::UpdateObjectSortingIndex(int32_t last) {
  _moveableObjectSortingIndex = std::max(_moveableObjectSortingIndex, last);
}

void GameController::UpdateMoffleSortingIndex(int32_t last) {
  _placedMoffleSortingIndex = std::max(_placedMoffleSortingIndex, last);
}

// The count was taken in Start, so the drawn index is checked against the real list size once more
// before use.
void GameController::PlayRandomPlaceObjectSound() {
  AudioSource* src = _thisAudioSource.Get();
  if (!src || _numberOfPlaceObjectSounds <= 0) return;
  int i = Random::Range(0, _numberOfPlaceObjectSounds);
  if (i < static_cast<int>(_placeObjectsSounds.size())) src->PlayOneShot(_placeObjectsSounds[static_cast<size_t>(i)]);
}

void GameController::PlayDraggingMoffleFromPanelSound(bool playDraggingSound) {
  if (AudioSource* src = _thisAudioSource.Get())
    src->PlayOneShot(playDraggingSound ? _startDraggingMoffleSound : _dropMoffleInPanelSound);
}

void GameController::PlayPlaceMoffleOnInteractibeObjectSound() {
  AudioSource* src = _thisAudioSource.Get();
  if (!src) return;
  src->SetClip(_placeMoffleOnInteractiveObjectSound);
  src->SetPitch(Random::Range(0.8f, 1.2f));
  src->Play();
}

// ---- Walls and colours of the current room -------------------------------------------------

void GameController::FadeWalls(bool fadeToWhite, float tValue) {
  if (Room* r = _currentRoomObject.Get()) r->FadeColorOnWalls(fadeToWhite, tValue);
}

// Changes the visible wall and the memory together. The memory is written even when no room object
// is registered, so the colour is there for the next visit.
void GameController::ChangeColorOnBackgroundOfType(BackgroundType type, MoffleColor colour) {
  if (Room* r = _currentRoomObject.Get()) r->SetColorOnBackgroundObject(type, colour);
  SetColorForBackground(type, colour);
}

int32_t GameController::GetColorOfBackgroundType(BackgroundType type) const {
  return ColorOfBackgroundTypeIn(CurrentRoomIndex(), type);
}

// Anything outside the grid answers 0, the number of Red. That includes the room index -1, which
// CurrentRoomIndex gives when no house room has been entered.
int32_t GameController::ColorOfBackgroundTypeIn(int room, BackgroundType type) const {
  int c = Index(type);
  if (room < 0 || room >= static_cast<int>(_allChangeColorObjectsInARoom.size())) return 0;
  const auto& row = _allChangeColorObjectsInARoom[static_cast<size_t>(room)];
  return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : 0;
}

// Meant for things prepared before their room is entered, when the current room is still the old
// one. Standing in the Kitchen with the Bathroom foreseen, GetColorOfBackgroundType reads row 1
// and this reads row 3. With nothing foreseen, both read the same row.
int32_t GameController::GetColorOfBackgroundTypeOnArrival(BackgroundType type) const {
  RoomName room = _nameOfForeseenRoom == RoomName::None ? _nameOfCurrentRoom : _nameOfForeseenRoom;
  return ColorOfBackgroundTypeIn(Index(room), type);
}

void GameController::SetColorForBackground(BackgroundType type, MoffleColor colour) {
  int r = CurrentRoomIndex(), c = Index(type);
  if (r < 0 || r >= static_cast<int>(_allChangeColorObjectsInARoom.size())) return;
  auto& row = _allChangeColorObjectsInARoom[static_cast<size_t>(r)];
  if (c >= 0 && c < static_cast<int>(row.size())) row[static_cast<size_t>(c)] = Index(colour);
}

// ---- World memory ------------------------------------------------------------------------

int GameController::CurrentRoomIndex() const {
  // Gives 0 to 5 for the house rooms and -1 for None and Intro, whose numbers are -1 and 6.
  // Callers use -1 to skip a write or fall back to a default.
  int i = Index(_nameOfCurrentRoom);
  return i >= 0 && i < kHouseRoomCount ? i : -1;
}

// Also plays the sound of a Moffle dropped into the panel, so a caller should not play it again.
void GameController::SetPlacementOfMoffleToNone(MoffleName name) {
  _placementOfMoffle[Index(name)] = RoomName::None;
  PlayDraggingMoffleFromPanelSound(false);
}

float GameController::GetLightValue() const {
  int i = CurrentRoomIndex();
  // Outside the house rooms the light counts as full.
  return i < 0 ? 1.0f : _lightInRoomValues[static_cast<size_t>(i)];
}

void GameController::SetLightValue(float v) {
  int i = CurrentRoomIndex();
  if (i >= 0) _lightInRoomValues[static_cast<size_t>(i)] = v;
}

float GameController::GetCurtainValue(DraggingPivotPoint pivot) const {
  // Two slots per room, left then right: the right curtain of the Bathroom is 1 + 2 * 3 = 7, and
  // six rooms fill 0 to 11. Without a current room the sum is -2 or -1, which the range check
  // turns into 0 or, in the setter, into no write.
  int i = Index(pivot) + 2 * CurrentRoomIndex();
  return i >= 0 && i < 12 ? _squareWindowCurtainValues[static_cast<size_t>(i)] : 0.0f;
}

void GameController::SetCurtainValue(DraggingPivotPoint pivot, float v) {
  int i = Index(pivot) + 2 * CurrentRoomIndex();
  if (i >= 0 && i < 12) _squareWindowCurtainValues[static_cast<size_t>(i)] = v;
}

bool GameController::GetRollerBlindValue(RoomName room) const {
  auto it = _circleWindowRollerBlindValues.find(room);
  return it != _circleWindowRollerBlindValues.end() && it->second;
}

void GameController::SetRollerBlindValue(RoomName room, bool v) {
  auto it = _circleWindowRollerBlindValues.find(room);
  if (it != _circleWindowRollerBlindValues.end()) it->second = v;
}

float GameController::GetHandOnWatchAngel(WatchHandSize hand) const {
  return hand == WatchHandSize::Small ? _smallHandOnWatchAngle : _bigHandOnWatchAngle;
}

void GameController::SetHandOnWatchAngel(WatchHandSize hand, float angle) {
  (hand == WatchHandSize::Small ? _smallHandOnWatchAngle : _bigHandOnWatchAngle) = angle;
}

int32_t GameController::GetPictureIDForCurrentRoom() const {
  auto it = _idForPictures.find(_nameOfCurrentRoom);
  return it == _idForPictures.end() ? 0 : it->second;
}

// Like GetColorOfBackgroundTypeOnArrival, this prefers the foreseen room, so a frame prepared
// early gets the picture of its own room and not of the one still on screen.
int32_t GameController::GetPictureIDOnArrival() const {
  RoomName room = _nameOfForeseenRoom == RoomName::None ? _nameOfCurrentRoom : _nameOfForeseenRoom;
  auto it = _idForPictures.find(room);
  return it == _idForPictures.end() ? 0 : it->second;
}

void GameController::SetPictureIDForCurrentRoom(int32_t id) {
  auto it = _idForPictures.find(_nameOfCurrentRoom);
  if (it != _idForPictures.end()) it->second = id;
}

bool GameController::GetToothbrushOnHolder(MoffleColor c) const {
  auto it = _toothbrushOnHolder.find(c);
  return it != _toothbrushOnHolder.end() && it->second;
}

void GameController::SetToothbrushOnHolder(MoffleColor c, bool v) {
  auto it = _toothbrushOnHolder.find(c);
  if (it != _toothbrushOnHolder.end()) it->second = v;
}

// The top bed uses slots 0 and 1, the bottom bed 2 and 3. Every type other than BottomBed lands on
// the top bed's slots, so only the two bed curtain types should be passed here.
float GameController::GetBedCurtainValue(TypeOfCurtain type, DraggingPivotPoint pivot) const {
  return _bedCurtainsValues[static_cast<size_t>(Index(pivot) + (type == TypeOfCurtain::BottomBed ? 2 : 0))];
}

void GameController::SetBedCurtainValue(TypeOfCurtain type, DraggingPivotPoint pivot, float v) {
  _bedCurtainsValues[static_cast<size_t>(Index(pivot) + (type == TypeOfCurtain::BottomBed ? 2 : 0))] = v;
}

float GameController::GetQuiltValue(TypeOfCurtain type) const {
  auto it = _allQuiltValues.find(type);
  return it == _allQuiltValues.end() ? 0.0f : it->second;
}

void GameController::SetQuiltValue(TypeOfCurtain type, float v) {
  auto it = _allQuiltValues.find(type);
  if (it != _allQuiltValues.end()) it->second = v;
}

Moffle* GameController::GetMoffleInBed(BedType b) const { return _moffleInBed[Index(b)].Get(); }
// Passing null empties the bed. The flags in _allBedContainMoffles are separate and are not
// changed here.
void GameController::SetMoffleInBed(BedType b, Moffle* m) { _moffleInBed[Index(b)] = m; }

bool GameController::GetVinylRecordOnHolder(MoffleColor c) const {
  auto it = _vinylRecordOnHolder.find(c);
  return it != _vinylRecordOnHolder.end() && it->second;
}

void GameController::SetVinylRecordOnHolder(MoffleColor c, bool v) {
  auto it = _vinylRecordOnHolder.find(c);
  if (it != _vinylRecordOnHolder.end()) it->second = v;
}

// Returns a pointer to the stored entry, not a copy. Null means that nothing was ever stored for
// this key, which a caller can tell apart from a cup stored as not full.
const GameController::CupContent* GameController::GetCupContent(const std::string& homeKey) const {
  auto it = _cupContents.find(homeKey);
  return it == _cupContents.end() ? nullptr : &it->second;
}

void GameController::SetCupContent(const std::string& homeKey, CupContent content) {
  // Things without a home key would all share one entry and take over each other's contents, so
  // they are not remembered.
  if (!homeKey.empty()) _cupContents[homeKey] = content;
}

const std::array<bool, 9>* GameController::GetDrinkParts(const std::string& homeKey) const {
  auto it = _drinkParts.find(homeKey);
  return it == _drinkParts.end() ? nullptr : &it->second;
}

void GameController::SetDrinkParts(const std::string& homeKey, const std::array<bool, 9>& parts) {
  if (!homeKey.empty()) _drinkParts[homeKey] = parts;
}

// ---- Close-ups and picture frames -----------------------------------------------------------

void GameController::SelectThisActivity(ObjectWithActivity* activity) {
  // Stored first because HideActivity needs the same object to undo these steps. Each switch made
  // here has its counterpart there, so a step added to one method belongs in the other too.
  _lastSelectedObjectWithActivity = activity;
  _objectCollidersEnabled = false;
  changeObjectCollidersEvent.Invoke(false);
  FadeWalls(false, 1);
  if (MofflePanelController* panel = MofflePanelController::Instance()) panel->EnableMoffleIcons(false);
  GUIController* gui = GUIController::Instance();
  if (gui) gui->EnableBasket(false);
  if (gui && activity) gui->EnableActivityPanel(activity->ContentForThisPanel(), true);
  enableMoffleAnimationsEvent.Invoke(false);
}

void GameController::HideActivity() {
  // Kept after closing: a second close repeats the steps for the same object.
  ObjectWithActivity* activity = _lastSelectedObjectWithActivity.Get();
  // Closing with nothing ever opened, or after the object has gone, changes nothing.
  if (!activity) return;
  activity->HideActivity();
  if (MofflePanelController* panel = MofflePanelController::Instance()) panel->EnableMoffleIcons(true);
  GUIController* gui = GUIController::Instance();
  if (gui) {
    gui->EnableBasket(true);
    gui->EnableActivityPanel(activity->ContentForThisPanel(), false);
  }
  _objectCollidersEnabled = true;
  changeObjectCollidersEvent.Invoke(true);
  FadeWalls(true, 1);
  enableMoffleAnimationsEvent.Invoke(true);
}

void GameController::SelectFrameWithPicture(FrameWithPicture* frame) { _lastSelectedFrameWithPicture = frame; }

// Goes to the frame last passed to SelectFrameWithPicture; if there was none or it no longer
// exists, the choice is dropped.
void GameController::ChangePicture(int32_t id) {
  if (FrameWithPicture* frame = _lastSelectedFrameWithPicture.Get()) frame->GetPictureForThisFrame(id);
}

ObjectWithActivity* GameController::LastSelectedObjectWithActivity() const {
  return _lastSelectedObjectWithActivity.Get();
}
FrameWithPicture* GameController::LastSelectedFrameWithPicture() const {
  return _lastSelectedFrameWithPicture.Get();
}

// An id outside the list gives null instead of a picture, so callers must be ready for it.
const Sprite* GameController::GetBigPictureWithID(int32_t id) const {
  return id >= 0 && id < static_cast<int32_t>(_bigPictures.size()) ? _bigPictures[static_cast<size_t>(id)] : nullptr;
}
const Sprite* GameController::GetSmallPictureWithID(int32_t id) const {
  return id >= 0 && id < static_cast<int32_t>(_smallPictures.size()) ? _smallPictures[static_cast<size_t>(id)] : nullptr;
}

// ---- Dumps -------------------------------------------------------------------------------

namespace {
template <class K, class V>
Json MapJson(const std::map<K, V>& m) {
  Json o = Json::object();
  for (auto& [k, v] : m) o[EnumToString(k)] = Codec<V>::Write(v);
  return o;
}
// E has to be named by the caller, because an array no longer knows which enum indexes it.
// Position i is written under the text of value i, so slot 2 of _placementOfMoffle appears as
// Tivra; the array must follow the enum's order.
template <class E, class V, size_t N>
Json KeyedJson(const std::array<V, N>& a) {
  Json o = Json::object();
  for (size_t i = 0; i < N; ++i) o[EnumToString(static_cast<E>(i))] = Codec<V>::Write(a[i]);
  return o;
}
}  // namespace

// Writes the lasting state of the house under the names of the fields. A field added to the memory
// shows up here only if a line is added for it.
Json GameController::DumpWorldMemory() const {
  Json w;
  w["_placementOfMoffle"] = KeyedJson<MoffleName>(_placementOfMoffle);
  w["_lightInRoomValues"] = KeyedJson<RoomName>(_lightInRoomValues);
  w["_selectedWeather"] = EnumToString(_selectedWeather);
  // Written as a plain list, since a slot stands for a room and a side together and no single enum
  // names it.
  w["_squareWindowCurtainValues"] = Codec<std::array<float, 12>>::Write(_squareWindowCurtainValues);
  w["_circleWindowRollerBlindValues"] = MapJson(_circleWindowRollerBlindValues);
  w["_allLampStates"] = KeyedJson<LampName>(_allLampStates);
  w["_idForPictures"] = MapJson(_idForPictures);
  w["_bigHandOnWatchAngle"] = _bigHandOnWatchAngle;
  w["_smallHandOnWatchAngle"] = _smallHandOnWatchAngle;
  w["_doesChairHaveMoffle"] = KeyedJson<ChairType>(_doesChairHaveMoffle);
  w["_bathroomConditions"] = KeyedJson<ShowerConditions>(_bathroomConditions);
  w["showerCurtainValue"] = showerCurtainValue;
  w["_toothbrushOnHolder"] = MapJson(_toothbrushOnHolder);
  w["_moffleUsingNormalClothes"] = KeyedJson<MoffleName>(_moffleUsingNormalClothes);
  w["_bedCurtainsValues"] = Codec<std::array<float, 4>>::Write(_bedCurtainsValues);
  w["_allQuiltValues"] = MapJson(_allQuiltValues);
  w["_allBedContainMoffles"] = KeyedJson<BedType>(_allBedContainMoffles);
  Json beds = Json::object();
  for (size_t i = 0; i < _moffleInBed.size(); ++i) {
    // A Moffle is written as the path of its object, and an empty bed as null, so all four beds
    // appear in the dump.
    const Moffle* m = _moffleInBed[i].Get();
    beds[EnumToString(static_cast<BedType>(i))] = m ? Json(m->gameObject()->Path()) : Json(nullptr);
  }
  w["_moffleInBed"] = beds;
  Json grid = Json::array();
  for (size_t r = 0; r < _allChangeColorObjectsInARoom.size(); ++r) {
    Json row = Json::object();
    for (size_t c = 0; c < _allChangeColorObjectsInARoom[r].size(); ++c)
      row[EnumToString(static_cast<BackgroundType>(c))] = EnumToString(static_cast<MoffleColor>(_allChangeColorObjectsInARoom[r][c]));
    grid.push_back(row);
  }
  w["_allChangeColorObjectsInARoom"] = grid;
  w["_vinylRecordOnHolder"] = MapJson(_vinylRecordOnHolder);
  Json cups = Json::object(), drinks = Json::object();
  for (const auto& [key, c] : _cupContents)
    cups[key] = {{"full", c.full}, {"colour", Json::array({c.colour.r, c.colour.g, c.colour.b, c.colour.a})}};
  for (const auto& [key, parts] : _drinkParts) drinks[key] = parts;
  w["_cupContents"] = cups;
  w["_drinkParts"] = drinks;
  w["hasTurnTableAVinylOnIt"] = hasTurnTableAVinylOnIt;
  w["colorOfVinylOnTurnTable"] = EnumToString(colorOfVinylOnTurnTable);
  w["numberOfFirewoodsInStove"] = numberOfFirewoodsInStove;
  w["isFireInStoveOn"] = isFireInStoveOn;
  return w;
}

// Holds the state of play in progress, apart from the world memory: rooms, running drags, sorting
// numbers and click permissions.
Json GameController::DumpFlow() const {
  Json f;
  f["_nameOfCurrentRoom"] = EnumToString(_nameOfCurrentRoom);
  f["_nameOfLastRoom"] = EnumToString(_nameOfLastRoom);
  f["_numberOfMoffleDragged"] = _numberOfMoffleDragged;
  f["_numberOfObjectDragged"] = _numberOfObjectDragged;
  f["_moveableObjectSortingIndex"] = _moveableObjectSortingIndex;
  f["_placedMoffleSortingIndex"] = _placedMoffleSortingIndex;
  f["canClickOnDoors"] = canClickOnDoors;
  f["canClickOnChangeBackgroundButton"] = canClickOnChangeBackgroundButton;
  // A value above 1 tells that two room changes were accepted within a single frame.
  f["mostRoomChangesInOneFrame"] = _mostRoomChangesInOneFrame;
  Json taken = Json::array();
  for (const std::string& k : _thingsThatLeftTheirScene) taken.push_back(k);
  f["thingsThatLeftTheirScene"] = taken;
  return f;
}

}  // namespace moffles

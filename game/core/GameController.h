// The one object that lives for the whole run: room flow, the global events, drag counters,
// sorting indices, shared sounds, and the world memory — the tables that remember how the child
// left every room. Everything beneath its object survives scene loads.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Moffle;
class Room;
class ObjectWithActivity;
class FrameWithPicture;
class ContentError;

class GameController : public Component {
 public:
  using EnableDelegate = Event<bool>;
  using Dragging = Event<bool>;

  // ---- Events ----
  EnableDelegate changeObjectCollidersEvent;
  EnableDelegate changeBackgroundCollidersEvent;
  Dragging draggingObjectEvent;
  Dragging draggingMoffleEvent;
  EnableDelegate enableMoffleAnimationsEvent;

  static GameController* Instance() { return _instance.Get(); }

  bool canClickOnDoors = true;
  bool canClickOnChangeBackgroundButton = true;

  // ---- Public single values of the world memory ----
  float showerCurtainValue = 1;
  bool hasTurnTableAVinylOnIt = true;
  MoffleColor colorOfVinylOnTurnTable = MoffleColor::Yellow;
  int32_t numberOfFirewoodsInStove = 0;
  bool isFireInStoveOn = false;
  std::vector<int32_t> selectedColors;  // initial colour grid, row by row (scene data)
  int32_t numberOfRooms = kHouseRoomCount;
  int32_t maxNumberOfChangeColorObjectInARoom = kBackgroundTypeCount;

  // ---- Flow ----
  RoomName CurrentRoomName() const { return _nameOfCurrentRoom; }
  RoomName LastRoomName() const { return _nameOfLastRoom; }
  bool IsOneOrMoreMoffleBeingDragged() const { return _numberOfMoffleDragged > 0; }
  bool IsOneOrMoreObjectBeingDragged() const { return _numberOfObjectDragged > 0; }

  void ChangeRoom(RoomName room);
  // A door stands open onto `room`: the view sweeps the way the child goes (`towards`, a unit
  // step; zero fades), after `holdSeconds`, and the room changes behind it. The change counts as
  // pending from this call, so no other door goes meanwhile. Without a sweep in the house it is
  // `ChangeRoom` at once.
  void ChangeRoomThroughDoor(RoomName room, Vec2 towards, float holdSeconds = 0);
  // A door is opening onto `room`: its pictures (its scene's and its things') may be made ahead.
  void ForeseeRoom(RoomName room);
  RoomName ForeseenRoomName() const { return _nameOfForeseenRoom; }
  // A room change has been asked for and its scene has not loaded yet; doors wait for it.
  bool IsRoomChangePending() const { return _roomChangePending; }
  // The most room changes ever made within one frame (one, in a sound house).
  int MostRoomChangesInOneFrame() const { return _mostRoomChangesInOneFrame; }
  Transform* SetObjectToCurrentRoom();
  // The content holder of a house room, or null (the intro has none).
  GameObject* ContentOfRoom(RoomName room) const;
  // A thing made by a room's scene now lives beneath the controller; the scene must not make it again.
  void TakeThingFromItsScene(const std::string& homeKey);
  // The scene makes the thing again at its next visit (a record tidied back into its rack from
  // another room).
  void ReturnThingToItsScene(const std::string& homeKey);
  bool HasThingLeftItsScene(const std::string& homeKey) const;
  // The Moffle panel's rectangle in the world, while it shows.
  bool PanelBandInWorld(Rect& band) const;
  void SetLastVisitedRoom(Room* room);
  Room* CurrentRoomObject() const;
  void TurnGameGUIOn(bool on);
  Vec3 ConvertScreenToWorldCoordinate(Vec3 screen) const;
  void EnableAllColliders(bool enable);
  // Whether the last switch of the object colliders (close-up, paint mode) left them on.
  bool ObjectCollidersEnabled() const { return _objectCollidersEnabled; }
  void EnableAllBackgroundColliders(bool enable);
  void SetObjectToBeingDragged(bool isDragged);
  void SetMoffleToBeingDragged(bool isDragged);
  int32_t GetObjectSortingIndex(bool incrementSortingIndex);
  void UpdateObjectSortingIndex(int32_t last);
  int32_t GetPlacedMoffleSortingIndex() const { return _placedMoffleSortingIndex; }
  void UpdateMoffleSortingIndex(int32_t last);
  void PlayRandomPlaceObjectSound();
  void PlayDraggingMoffleFromPanelSound(bool playDraggingSound);
  void PlayPlaceMoffleOnInteractibeObjectSound();

  // ---- The current room's walls and colours ----
  void FadeWalls(bool fadeToWhite, float tValue);
  void ChangeColorOnBackgroundOfType(BackgroundType type, MoffleColor colour);
  int32_t GetColorOfBackgroundType(BackgroundType type) const;
  // The colour a piece of the foreseen room (or, with none, the current one) will show on arrival.
  int32_t GetColorOfBackgroundTypeOnArrival(BackgroundType type) const;

  // ---- World memory accessors ----
  RoomName GetPlacementOfMoffle(MoffleName name) const { return _placementOfMoffle[Index(name)]; }
  void SetPlacementOfMoffleToRoom(MoffleName name, RoomName room) { _placementOfMoffle[Index(name)] = room; }
  void SetPlacementOfMoffleToCurrentRoom(MoffleName name) { _placementOfMoffle[Index(name)] = _nameOfCurrentRoom; }
  void SetPlacementOfMoffleToNone(MoffleName name);
  float GetLightValue() const;
  void SetLightValue(float v);
  WeatherTypes GetWeatherTypeOfCurrentRoom() const { return _selectedWeather; }
  void SetWeatherTypeOfCurrentRoom(WeatherTypes w) { _selectedWeather = w; }
  float GetCurtainValue(DraggingPivotPoint pivot) const;
  void SetCurtainValue(DraggingPivotPoint pivot, float v);
  bool GetRollerBlindValue(RoomName room) const;
  void SetRollerBlindValue(RoomName room, bool v);
  float GetHandOnWatchAngel(WatchHandSize hand) const;
  void SetHandOnWatchAngel(WatchHandSize hand, float angle);
  int32_t GetPictureIDForCurrentRoom() const;
  // The picture of the foreseen room's frames (or, with none, the current room's) on arrival.
  int32_t GetPictureIDOnArrival() const;
  void SetPictureIDForCurrentRoom(int32_t id);
  bool GetChairHaveMoffle(ChairType t) const { return _doesChairHaveMoffle[Index(t)]; }
  void SetChairToHaveMoffle(ChairType t, bool v) { _doesChairHaveMoffle[Index(t)] = v; }
  bool GetBathRoomCondition(ShowerConditions c) const { return _bathroomConditions[Index(c)]; }
  void SetBathRoomConditions(ShowerConditions c, bool v) { _bathroomConditions[Index(c)] = v; }
  bool GetToothbrushOnHolder(MoffleColor c) const;
  void SetToothbrushOnHolder(MoffleColor c, bool v);
  bool GetMoffleUsingNormalClothes(MoffleName n) const { return _moffleUsingNormalClothes[Index(n)]; }
  void SetMoffleUsingNormalClothes(MoffleName n, bool v) { _moffleUsingNormalClothes[Index(n)] = v; }
  float GetBedCurtainValue(TypeOfCurtain type, DraggingPivotPoint pivot) const;
  void SetBedCurtainValue(TypeOfCurtain type, DraggingPivotPoint pivot, float v);
  float GetQuiltValue(TypeOfCurtain type) const;
  void SetQuiltValue(TypeOfCurtain type, float v);
  bool GetBedTypeContainsMoffle(BedType b) const { return _allBedContainMoffles[Index(b)]; }
  void SetBedTypeToContainMoffle(BedType b, bool v) { _allBedContainMoffles[Index(b)] = v; }
  Moffle* GetMoffleInBed(BedType b) const;
  void SetMoffleInBed(BedType b, Moffle* m);
  bool GetLampTurnedOn(LampName l) const { return _allLampStates[Index(l)]; }
  void SetLampTurnedOn(LampName l, bool v) { _allLampStates[Index(l)] = v; }
  bool GetVinylRecordOnHolder(MoffleColor c) const;
  void SetVinylRecordOnHolder(MoffleColor c, bool v);
  // The kitchen's cups and glasses by their HomeKey: a cup filled or a drink mixed where it stands
  // is made afresh by its scene at the next visit and must find its content again.
  struct CupContent {
    bool full = false;
    Color colour{1, 1, 1, 1};
  };
  const CupContent* GetCupContent(const std::string& homeKey) const;
  void SetCupContent(const std::string& homeKey, CupContent content);
  const std::array<bool, 9>* GetDrinkParts(const std::string& homeKey) const;
  void SetDrinkParts(const std::string& homeKey, const std::array<bool, 9>& parts);

  // ---- Activity close-ups and picture frames ----
  // Opens a close-up: the rest of the house dims and freezes, the panel brings the activity's page.
  void SelectThisActivity(ObjectWithActivity* activity);
  // Closes the close-up opened last and gives the house back; nothing when none was opened.
  void HideActivity();
  void SelectFrameWithPicture(FrameWithPicture* frame);
  void ChangePicture(int32_t id);
  ObjectWithActivity* LastSelectedObjectWithActivity() const;
  FrameWithPicture* LastSelectedFrameWithPicture() const;
  const Sprite* GetBigPictureWithID(int32_t id) const;
  const Sprite* GetSmallPictureWithID(int32_t id) const;

  // Every world-memory table under its field name, for state dumps.
  Json DumpWorldMemory() const;
  // The room, drag, sorting and permission fields, for state dumps.
  Json DumpFlow() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<GameController>& t);

 private:
  void InitGame();
  void InitRoomList();
  void InitPlacementOfMoffles();
  void InitGUI();
  void LoadedScene(const std::string& scene);
  void SceneFailedToLoad(const ContentError& error);
  void RemoveThingsThatLeftTheirScene();
  void UpdateMovableObjectsInScene();
  void SetColorForBackground(BackgroundType type, MoffleColor colour);
  int CurrentRoomIndex() const;
  int32_t ColorOfBackgroundTypeIn(int roomIndex, BackgroundType type) const;

  static Ref<GameController> _instance;

  int32_t _numberOfMoffleDragged = 0;
  int32_t _numberOfObjectDragged = 0;
  RoomName _nameOfCurrentRoom = RoomName::EntranceHall;
  RoomName _nameOfLastRoom = RoomName::None;
  RoomName _nameOfForeseenRoom = RoomName::None;

  // World memory.
  std::array<float, 12> _squareWindowCurtainValues{};
  std::map<RoomName, bool> _circleWindowRollerBlindValues;
  std::array<float, kHouseRoomCount> _lightInRoomValues{};
  std::array<RoomName, kMoffleCount> _placementOfMoffle{};
  float _bigHandOnWatchAngle = 0, _smallHandOnWatchAngle = 0;
  std::map<RoomName, int32_t> _idForPictures;
  WeatherTypes _selectedWeather = WeatherTypes::Day;
  std::array<bool, kChairCount> _doesChairHaveMoffle{};
  std::array<bool, kShowerConditionCount> _bathroomConditions{};
  std::map<MoffleColor, bool> _toothbrushOnHolder;
  std::array<bool, kMoffleCount> _moffleUsingNormalClothes{};
  std::array<float, 4> _bedCurtainsValues{};
  std::map<TypeOfCurtain, float> _allQuiltValues;
  std::array<bool, kBedCount> _allBedContainMoffles{};
  std::array<Ref<Moffle>, kBedCount> _moffleInBed{};
  std::vector<std::vector<int32_t>> _allChangeColorObjectsInARoom;
  std::array<bool, kLampCount> _allLampStates{};
  std::map<MoffleColor, bool> _vinylRecordOnHolder;
  std::map<std::string, CupContent> _cupContents;
  std::map<std::string, std::array<bool, 9>> _drinkParts;

  // Scene data.
  std::vector<const Sprite*> _bigPictures;
  std::vector<const Sprite*> _smallPictures;
  std::vector<Ref<GameObject>> _contentOfRooms;
  std::vector<const AudioClip*> _placeObjectsSounds;
  const AudioClip* _startDraggingMoffleSound = nullptr;
  const AudioClip* _dropMoffleInPanelSound = nullptr;
  const AudioClip* _placeMoffleOnInteractiveObjectSound = nullptr;

  int32_t _moveableObjectSortingIndex = 0;
  int32_t _placedMoffleSortingIndex = 0;
  int32_t _numberOfPlaceObjectSounds = 0;
  Ref<Room> _currentRoomObject;
  Ref<AudioSource> _thisAudioSource;
  Ref<GameObject> _thisGameGUICanvas;
  Ref<ObjectWithActivity> _lastSelectedObjectWithActivity;
  Ref<FrameWithPicture> _lastSelectedFrameWithPicture;
  bool _subscribedToSceneLoads = false;
  bool _objectCollidersEnabled = true;
  bool _roomChangePending = false;
  long _frameOfLastRoomChange = -1;
  int _roomChangesInFrame = 0;
  int _mostRoomChangesInOneFrame = 0;
  std::set<std::string> _thingsThatLeftTheirScene;
};

}  // namespace moffles

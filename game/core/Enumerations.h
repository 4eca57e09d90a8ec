// The shared vocabulary of the house: rooms, layers, characters, colours, directions, furniture,
// lamps, weather and the kinds of dragged things. The numbers are table indices of the world
// memory; three of them are also texts (room → scene name, layer → sorting layer name, drop
// action → animation trigger), so the value names are spelled exactly as the scenes use them.
#pragma once

#include <cstdint>
#include <string>

namespace moffles {

enum class SortingLayers : int32_t {
  Background = 0,
  StaticWallObjects = 1,
  PlacedWallObjects = 2,
  StaticBackgroundObject = 3,
  PlacedBackgroundObject = 4,
  PlacedBackgroundMoffle = 5,
  StaticForegroundObjects = 6,
  PlacedForegroundObject = 7,
  PlacedForegroundMoffle = 8,
  GUIObject = 9,
  MovedMoffle = 10,
  MovedObject = 11,
  ActivityObject = 12,
};
constexpr int kSortingLayerCount = 13;

enum class RoomName : int32_t {
  None = -1,
  EntranceHall = 0,
  Kitchen = 1,
  LivingRoom = 2,
  Bathroom = 3,
  Upstairs = 4,
  Bedroom = 5,
  Intro = 6,
};
constexpr int kHouseRoomCount = 6;

enum class MoffleColor : int32_t { Red = 0, Green = 1, Blue = 2, Yellow = 3, Purple = 4, Orange = 5 };
constexpr int kMoffleColorCount = 6;

enum class MoffleName : int32_t { Dombi = 0, Bimmel = 1, Tivra = 2, Zibba = 3 };
constexpr int kMoffleCount = 4;

enum class MoffleDirection : int32_t { Right = 0, Front = 1, Left = 2 };

enum class MoffleOnDropAction : int32_t {
  NoAction = 0,
  Guitar = 1,
  Knitting = 2,
  Phone = 3,
  Book = 4,
  Drink = 5,
  Eat = 6,
  Straw = 7,
  Towel = 8,
  Hairdryer = 9,
  Toothbrush = 10,
};

enum class LampName : int32_t {
  BlueLamp = 0,
  StarLamp = 1,
  BedLamp = 2,
  RedLamp = 3,
  StandLamp = 4,
  KitchenLamp = 5,
  YellowLamp = 6,
  DoubleLampStandRed = 7,
  DoubleLampStandYellow = 8,
  PinkLamp = 9,
};
constexpr int kLampCount = 10;

enum class WeatherTypes : int32_t { Day = 0, Night = 1, Cloudy = 2, Sunny = 3 };
constexpr int kWeatherCount = 4;

enum class BackgroundType : int32_t { Top = 0, Middle = 1, Bottom = 2, Floor = 3 };
constexpr int kBackgroundTypeCount = 4;

enum class BedType : int32_t { TopBed = 0, BottomBed = 1, LeftBed = 2, RightBed = 3 };
constexpr int kBedCount = 4;

enum class ChairType : int32_t {
  EntranceHall = 0,
  KitchenLeft = 1,
  KitchenMiddleLeft = 2,
  KitchenMiddleRight = 3,
  KitchenRight = 4,
  LivingRoomLeft = 5,
  LivingRoomRight = 6,
  Toilet = 7,
  Bedroom = 8,
  SofaRight = 9,
  SofaLeft = 10,
};
constexpr int kChairCount = 11;

enum class DropEffectTag : int32_t {
  Moffle = 0,
  Guitar = 1,
  Toothbrush = 2,
  TeddyBear = 3,
  Firewood = 4,
  VinylRecord = 5,
  Towel = 6,
  Soap = 7,
  PillowBig = 8,
  PillowSmall = 9,
  Letter = 10,
  BathTubToy = 11,
};

enum class HoverEffectTag : int32_t { Moffle = 0, Lighter = 1, Letter = 2 };

enum class MoffleCollisionType : int32_t { Bed = 0, Bath = 1, None = 2 };

// Nested in their owners' classes by name (Shower::ShowerConditions …); they live here because the
// world memory is keyed by them before those classes exist.
enum class ShowerConditions : int32_t {
  WaterInBathTub = 0,
  ShowerheadWaterRunning = 1,
  BathTubPlugedIn = 2,
  SoapBubblesInWater = 3,
  HasMoffleInBathTub = 4,
};
constexpr int kShowerConditionCount = 5;

enum class TypeOfCurtain : int32_t {
  Normal = 0,
  ShowerCurtain = 1,
  TopBed = 2,
  BottomBed = 3,
  TopBedQuilt = 4,
  BottomBedQuilt = 5,
  LeftBedQuilt = 6,
  RightBedQuilt = 7,
};

enum class DraggingPivotPoint : int32_t { LeftSide = 0, RightSide = 1 };

enum class WatchHandSize : int32_t { Big = 0, Small = 1 };

enum class ChangePanelContent : int32_t {
  Nothing = 0,
  MoffleColors = 1,
  MofflePictures = 2,
  MofflePhoneBook = 3,
  MoffleDrink = 4,
  MoffleWatch = 5,
};

enum class TypeOfGUIButton : int32_t { Phone = 0, Drink = 1, ColorButton = 2 };

enum class MovingDirectionThroughDoor : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

template <class E>
constexpr int Index(E e) {
  return static_cast<int>(e);
}

// The value's own name, e.g. "EntranceHall" for the scene of that room.
const std::string& ToText(SortingLayers layer);
const std::string& ToText(RoomName room);
const std::string& ToText(MoffleOnDropAction action);

}  // namespace moffles

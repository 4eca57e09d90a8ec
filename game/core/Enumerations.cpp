/*
 * Ties the game's enumerations to the texts that stand for them in scene data. One lambda
 * registers them all during static initialisation and, on the way, hands the sorting layers to the
 * platform. The ToText functions at the end read the same tables in the other direction, from
 * value to text. A new enumerator needs its entry here as well, or there is no text to find it by.
 */
#include "game/core/Enumerations.h"

#include "platform/Rendering.h"
#include "platform/TypeRegistry.h"

namespace moffles {

namespace {

// Every enumeration that scene data may name is registered by its value texts; the sorting layers
// also become the platform's layer list, drawn in value order.
[[maybe_unused]] const bool registered = [] {
  // These texts do double duty: they are the names data uses and the names renderers know their
  // layers by. MoffleRendererSorter depends on both directions, reading a renderer's layer name
  // back into a value in Awake and writing ToText of a layer in SetSortingLayer. In this list
  // MovedMoffle and MovedObject come after the placed layers, so a thing being dragged belongs
  // above what stands in the room, and a dragged object above a dragged Moffle.
  RegisterEnum<SortingLayers>({{"Background", SortingLayers::Background},
                               {"StaticWallObjects", SortingLayers::StaticWallObjects},
                               {"PlacedWallObjects", SortingLayers::PlacedWallObjects},
                               {"StaticBackgroundObject", SortingLayers::StaticBackgroundObject},
                               {"PlacedBackgroundObject", SortingLayers::PlacedBackgroundObject},
                               {"PlacedBackgroundMoffle", SortingLayers::PlacedBackgroundMoffle},
                               {"StaticForegroundObjects", SortingLayers::StaticForegroundObjects},
                               {"PlacedForegroundObject", SortingLayers::PlacedForegroundObject},
                               {"PlacedForegroundMoffle", SortingLayers::PlacedForegroundMoffle},
                               {"GUIObject", SortingLayers::GUIObject},
                               {"MovedMoffle", SortingLayers::MovedMoffle},
                               {"MovedObject", SortingLayers::MovedObject},
                               {"ActivityObject", SortingLayers::ActivityObject}});
  // The names are taken from the table just filled, not from a second list, so the platform's
  // layers and the enumeration can't drift apart. This has to come after the registration above,
  // as the table would have no entries to copy before it.
  std::vector<std::string> layers;
  // Only the name is used; the place of a layer comes from the order in which the entries are
  // walked.
  for (auto& [name, value] : EnumTable<SortingLayers>::Entries()) layers.push_back(name);
  SortingLayerTable::Set(layers);

  // None has a text of its own, so data can state outright that no room is meant.
  RegisterEnum<RoomName>({{"None", RoomName::None},
                          {"EntranceHall", RoomName::EntranceHall},
                          {"Kitchen", RoomName::Kitchen},
                          {"LivingRoom", RoomName::LivingRoom},
                          {"Bathroom", RoomName::Bathroom},
                          {"Upstairs", RoomName::Upstairs},
                          {"Bedroom", RoomName::Bedroom},
                          {"Intro", RoomName::Intro}});
  RegisterEnum<MoffleColor>({{"Red", MoffleColor::Red},
                             {"Green", MoffleColor::Green},
                             {"Blue", MoffleColor::Blue},
                             {"Yellow", MoffleColor::Yellow},
                             {"Purple", MoffleColor::Purple},
                             {"Orange", MoffleColor::Orange}});
  // These are the texts a field such as _thisClothesBelongsTo in MoffleClothes is described with:
  // a piece marked Tivra then fits only the Moffle whose NameOfMoffle is MoffleName::Tivra. A
  // piece with no name set keeps that field's default, Dombi.
  RegisterEnum<MoffleName>({{"Dombi", MoffleName::Dombi},
                            {"Bimmel", MoffleName::Bimmel},
                            {"Tivra", MoffleName::Tivra},
                            {"Zibba", MoffleName::Zibba}});
  // Left and Right are also texts of MovingDirectionThroughDoor below. Each enumeration is
  // registered under its own type, so the same text can stand in several of them without a clash.
  RegisterEnum<MoffleDirection>({{"Right", MoffleDirection::Right},
                                 {"Front", MoffleDirection::Front},
                                 {"Left", MoffleDirection::Left}});
  // Guitar, Towel and Toothbrush appear again under DropEffectTag. The shared text does not tie
  // the two enumerations together, so a value of one must not be cast to the other. These texts
  // are also handed out by ToText, so changing one affects code that uses the text as well as
  // data.
  RegisterEnum<MoffleOnDropAction>({{"NoAction", MoffleOnDropAction::NoAction},
                                    {"Guitar", MoffleOnDropAction::Guitar},
                                    {"Knitting", MoffleOnDropAction::Knitting},
                                    {"Phone", MoffleOnDropAction::Phone},
                                    {"Book", MoffleOnDropAction::Book},
                                    {"Drink", MoffleOnDropAction::Drink},
                                    {"Eat", MoffleOnDropAction::Eat},
                                    {"Straw", MoffleOnDropAction::Straw},
                                    {"Towel", MoffleOnDropAction::Towel},
                                    {"Hairdryer", MoffleOnDropAction::Hairdryer},
                                    {"Toothbrush", MoffleOnDropAction::Toothbrush}});
  RegisterEnum<LampName>({{"BlueLamp", LampName::BlueLamp},
                          {"StarLamp", LampName::StarLamp},
                          {"BedLamp", LampName::BedLamp},
                          {"RedLamp", LampName::RedLamp},
                          {"StandLamp", LampName::StandLamp},
                          {"KitchenLamp", LampName::KitchenLamp},
                          {"YellowLamp", LampName::YellowLamp},
                          {"DoubleLampStandRed", LampName::DoubleLampStandRed},
                          {"DoubleLampStandYellow", LampName::DoubleLampStandYellow},
                          {"PinkLamp", LampName::PinkLamp}});
  RegisterEnum<WeatherTypes>({{"Day", WeatherTypes::Day},
                              {"Night", WeatherTypes::Night},
                              {"Cloudy", WeatherTypes::Cloudy},
                              {"Sunny", WeatherTypes::Sunny}});
  RegisterEnum<BackgroundType>({{"Top", BackgroundType::Top},
                                {"Middle", BackgroundType::Middle},
                                {"Bottom", BackgroundType::Bottom},
                                {"Floor", BackgroundType::Floor}});
  RegisterEnum<BedType>({{"TopBed", BedType::TopBed},
                         {"BottomBed", BedType::BottomBed},
                         {"LeftBed", BedType::LeftBed},
                         {"RightBed", BedType::RightBed}});
  // EntranceHall and Bedroom are rooms as well as chairs; which one a text means depends on the
  // type of the field it is read for. The kitchen has four entries, while the living room's chairs
  // and the sofa have a left and a right one each.
  RegisterEnum<ChairType>({{"EntranceHall", ChairType::EntranceHall},
                           {"KitchenLeft", ChairType::KitchenLeft},
                           {"KitchenMiddleLeft", ChairType::KitchenMiddleLeft},
                           {"KitchenMiddleRight", ChairType::KitchenMiddleRight},
                           {"KitchenRight", ChairType::KitchenRight},
                           {"LivingRoomLeft", ChairType::LivingRoomLeft},
                           {"LivingRoomRight", ChairType::LivingRoomRight},
                           {"Toilet", ChairType::Toilet},
                           {"Bedroom", ChairType::Bedroom},
                           {"SofaRight", ChairType::SofaRight},
                           {"SofaLeft", ChairType::SofaLeft}});
  RegisterEnum<DropEffectTag>({{"Moffle", DropEffectTag::Moffle},
                               {"Guitar", DropEffectTag::Guitar},
                               {"Toothbrush", DropEffectTag::Toothbrush},
                               {"TeddyBear", DropEffectTag::TeddyBear},
                               {"Firewood", DropEffectTag::Firewood},
                               {"VinylRecord", DropEffectTag::VinylRecord},
                               {"Towel", DropEffectTag::Towel},
                               {"Soap", DropEffectTag::Soap},
                               {"PillowBig", DropEffectTag::PillowBig},
                               {"PillowSmall", DropEffectTag::PillowSmall},
                               {"Letter", DropEffectTag::Letter},
                               {"BathTubToy", DropEffectTag::BathTubToy}});
  RegisterEnum<HoverEffectTag>({{"Moffle", HoverEffectTag::Moffle},
                                {"Lighter", HoverEffectTag::Lighter},
                                {"Letter", HoverEffectTag::Letter}});
  // The empty case is not worded alike everywhere: None here and in RoomName, NoAction in
  // MoffleOnDropAction and Nothing in ChangePanelContent. Data has to use the word of the
  // enumeration it fills.
  RegisterEnum<MoffleCollisionType>({{"Bed", MoffleCollisionType::Bed},
                                     {"Bath", MoffleCollisionType::Bath},
                                     {"None", MoffleCollisionType::None}});
  // Data has to spell these as they stand here, BathTubPlugedIn included; a text changed only in
  // this list would no longer match data written with the old one.
  RegisterEnum<ShowerConditions>({{"WaterInBathTub", ShowerConditions::WaterInBathTub},
                                  {"ShowerheadWaterRunning", ShowerConditions::ShowerheadWaterRunning},
                                  {"BathTubPlugedIn", ShowerConditions::BathTubPlugedIn},
                                  {"SoapBubblesInWater", ShowerConditions::SoapBubblesInWater},
                                  {"HasMoffleInBathTub", ShowerConditions::HasMoffleInBathTub}});
  // TopBed and BottomBed are curtains here but beds in BedType. All four beds have a quilt entry,
  // while only the top and bottom ones have a curtain entry too.
  RegisterEnum<TypeOfCurtain>({{"Normal", TypeOfCurtain::Normal},
                               {"ShowerCurtain", TypeOfCurtain::ShowerCurtain},
                               {"TopBed", TypeOfCurtain::TopBed},
                               {"BottomBed", TypeOfCurtain::BottomBed},
                               {"TopBedQuilt", TypeOfCurtain::TopBedQuilt},
                               {"BottomBedQuilt", TypeOfCurtain::BottomBedQuilt},
                               {"LeftBedQuilt", TypeOfCurtain::LeftBedQuilt},
                               {"RightBedQuilt", TypeOfCurtain::RightBedQuilt}});
  RegisterEnum<DraggingPivotPoint>({{"LeftSide", DraggingPivotPoint::LeftSide},
                                    {"RightSide", DraggingPivotPoint::RightSide}});
  RegisterEnum<WatchHandSize>({{"Big", WatchHandSize::Big}, {"Small", WatchHandSize::Small}});
  RegisterEnum<ChangePanelContent>({{"Nothing", ChangePanelContent::Nothing},
                                    {"MoffleColors", ChangePanelContent::MoffleColors},
                                    {"MofflePictures", ChangePanelContent::MofflePictures},
                                    {"MofflePhoneBook", ChangePanelContent::MofflePhoneBook},
                                    {"MoffleDrink", ChangePanelContent::MoffleDrink},
                                    {"MoffleWatch", ChangePanelContent::MoffleWatch}});
  RegisterEnum<TypeOfGUIButton>({{"Phone", TypeOfGUIButton::Phone},
                                 {"Drink", TypeOfGUIButton::Drink},
                                 {"ColorButton", TypeOfGUIButton::ColorButton}});
  // Unlike MoffleDirection, this has Up and Down and no Front, so the two can't be swapped even
  // though they share Left and Right.
  RegisterEnum<MovingDirectionThroughDoor>({{"Up", MovingDirectionThroughDoor::Up},
                                            {"Down", MovingDirectionThroughDoor::Down},
                                            {"Left", MovingDirectionThroughDoor::Left},
                                            {"Right", MovingDirectionThroughDoor::Right}});
  // The value itself means nothing: the lambda returns something so that a constant can be
  // initialised with it, and that initialisation is what makes the registration run once.
  return true;
}();

}  // namespace

// The three ToText overloads need the tables above to be filled. C++ sets no order between the
// static initialisers of different source files, so calling them from another file's initialiser
// could come too early; from ordinary code running after start-up the texts are there. They return
// references, so no text is copied per call.
const std::string& ToText(SortingLayers layer) { return EnumToString(layer); }
const std::string& ToText(RoomName room) { return EnumToString(room); }
const std::string& ToText(MoffleOnDropAction action) { return EnumToString(action); }

}  // namespace moffles

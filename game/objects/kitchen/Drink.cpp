/*
 * Keeps a mixed drink as one on/off flag per DrinkPart and shows it twice, in a small glass and in
 * a big close-up. Each change goes through EnableDrinkPart, which sets the flag, updates both
 * views and stores the flags with the GameController under the glass's HomeKey. Awake builds the
 * lookup maps, and Start then loads the remembered flags and applies them all. While the close-up
 * is open it may hang under the room's holder; closing brings it back to the glass.
 */
#include "game/objects/kitchen/Drink.h"

#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/objects/kitchen/DrinkGUIController.h"
#include "platform/Rendering.h"

namespace moffles {

namespace {
// The lambda runs during static initialisation just to register the enum's names; the bool itself
// is not read, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
  RegisterEnum<DrinkPart>({{"GreenTopping", DrinkPart::GreenTopping},
                           {"Raspberry", DrinkPart::Raspberry},
                           {"PurpleParasol", DrinkPart::PurpleParasol},
                           {"IceCube", DrinkPart::IceCube},
                           {"Strawberry", DrinkPart::Strawberry},
                           {"Lime", DrinkPart::Lime},
                           {"Blue", DrinkPart::Blue},
                           {"Red", DrinkPart::Red},
                           {"Yellow", DrinkPart::Yellow}});
  return true;
}();
}  // namespace

void Drink::Describe(TypeInfo<Drink>& t) {
  t.Field("_iceCubesInSmallDrink", &Drink::_iceCubesInSmallDrink);
  t.Field("_strawberrysInSmallDrink", &Drink::_strawberrysInSmallDrink);
  t.Field("_limesInSmallDrink", &Drink::_limesInSmallDrink);
  t.Field("_greenToppingInSmallDrink", &Drink::_greenToppingInSmallDrink);
  t.Field("_raspberryInSmallDrink", &Drink::_raspberryInSmallDrink);
  t.Field("_purpleParasolInSmallDrink", &Drink::_purpleParasolInSmallDrink);
  t.Field("_iceCubesInBigDrink", &Drink::_iceCubesInBigDrink);
  t.Field("_strawberrysInBigDrink", &Drink::_strawberrysInBigDrink);
  t.Field("_limesInBigDrink", &Drink::_limesInBigDrink);
  t.Field("_greenToppingInBigDrink", &Drink::_greenToppingInBigDrink);
  t.Field("_raspberryInBigDrink", &Drink::_raspberryInBigDrink);
  t.Field("_purpleParasolInBigDrink", &Drink::_purpleParasolInBigDrink);
  t.Field("_colorInSmallDrink", &Drink::_colorInSmallDrink);
  t.Field("_colorInBigDrink", &Drink::_colorInBigDrink);
  t.Field("drinkPartsEnabled", &Drink::drinkPartsEnabled);
}
MOFFLES_COMPONENT(Drink);

void Drink::Awake() {
  // Only the six toppings have entries. Blue, Red and Yellow have no object of their own and show
  // as the colour of the liquid. The maps copy the references, so the fields must be set before
  // Awake.
  _allSmallDrinkParts = {{DrinkPart::GreenTopping, _greenToppingInSmallDrink},
                         {DrinkPart::IceCube, _iceCubesInSmallDrink},
                         {DrinkPart::Lime, _limesInSmallDrink},
                         {DrinkPart::PurpleParasol, _purpleParasolInSmallDrink},
                         {DrinkPart::Raspberry, _raspberryInSmallDrink},
                         {DrinkPart::Strawberry, _strawberrysInSmallDrink}};
  _allBigDrinkParts = {{DrinkPart::GreenTopping, _greenToppingInBigDrink},
                       {DrinkPart::IceCube, _iceCubesInBigDrink},
                       {DrinkPart::Lime, _limesInBigDrink},
                       {DrinkPart::PurpleParasol, _purpleParasolInBigDrink},
                       {DrinkPart::Raspberry, _raspberryInBigDrink},
                       {DrinkPart::Strawberry, _strawberrysInBigDrink}};
  _thisObjectWithActivity = GetComponent<ObjectWithActivity>();
  _thisMovableObject = GetComponent<MovableObject>();
  if (ObjectWithActivity* a = _thisObjectWithActivity.Get())
    if (GameObject* closeUp = a->ActivityCloseUp())
      _closeUpScale = closeUp->transform().localScale();
}

void Drink::Start() {
  if (ObjectWithActivity* a = _thisObjectWithActivity.Get()) {
    a->triggeredActivity.Add(this, &Drink::CloseUpOpened);
    a->hidedActivity.Add(this, &Drink::CloseUpClosed);
  }
  if (MovableObject* m = _thisMovableObject.Get()) {
    m->SetChangeSprite(this);
    // A drink mixed on an earlier visit, still standing where its scene put it.
    if (GameController* gc = GameController::Instance())
      if (const auto* parts = gc->GetDrinkParts(m->HomeKey())) drinkPartsEnabled = *parts;
  }
  // Every part is applied, the disabled ones too, so toppings left visible in the scene are hidden
  // when their flag is off.
  for (int i = 0; i < kDrinkPartCount; ++i)
    EnableDrinkPart(static_cast<DrinkPart>(i), drinkPartsEnabled[static_cast<size_t>(i)]);
  // Set after the loop, so that setting up the views stores nothing. A glass that is only set out
  // leaves no entry; the first change after Start makes one.
  _started = true;
}

void Drink::Remember() const {
  if (!_started) return;
  if (const MovableObject* m = _thisMovableObject.Get())
    if (GameController* gc = GameController::Instance())
      gc->SetDrinkParts(m->HomeKey(), drinkPartsEnabled);
}

void Drink::EnableDrinkPart(DrinkPart part, bool enable) {
  // The flag is written first, because GetColorForDrink below mixes the liquid from the flags.
  drinkPartsEnabled[static_cast<size_t>(Index(part))] = enable;
  if (IsTopping(part)) {
    // The small glass hides just the topping's renderer, while the big one switches the whole
    // object off. SmallToppingShown and BigToppingShown test the matching state.
    if (SpriteRenderer* r = _allSmallDrinkParts[part].Get()) r->SetShown(enable);
    if (GameObject* go = _allBigDrinkParts[part].Get()) go->SetActive(enable);
  } else {
    // A liquid part has no view of its own, so one change recolours both glasses. With Blue
    // already on, switching Yellow on turns them from drinkBlue to drinkGreen.
    Color c = GetColorForDrink();
    if (SpriteRenderer* r = _colorInSmallDrink.Get()) r->color = c;
    if (SpriteRenderer* r = _colorInBigDrink.Get()) r->color = c;
  }
  Remember();
}

// A glass opened in a Moffle's hand hangs from the hand's pose, which is turned and scaled a
// little unevenly: its close-up is lent to the room's holder while it is open, so the big glass
// stands upright and at its own size in front of the house.
void Drink::CloseUpOpened() {
  // A glass opened where it stands (tapped, not handed over) is the one its page must edit, or
  // the page would switch the parts of another glass than the one shown big.
  if (DrinkGUIController* gui = DrinkGUIController::Instance())
    gui->UpdateAllDrinkPartButtons(this);
  ObjectWithActivity* a = _thisObjectWithActivity.Get();
  GameObject* closeUp = a ? a->ActivityCloseUp() : nullptr;
  GameController* gc = GameController::Instance();
  Transform* holder = gc ? gc->SetObjectToCurrentRoom() : nullptr;
  // With no close-up or no room to hold it, nothing is moved and the close-up stays under its
  // present parent.
  if (!closeUp || !holder) return;
  // The world position is read before the change of parent and set again after it, so the big
  // glass stays where it opened. Only its turn and scale are replaced.
  Vec3 at = closeUp->transform().position();
  closeUp->transform().SetParent(holder);
  closeUp->transform().SetPosition(at);
  closeUp->transform().SetEulerAngles({0, 0, 0});
  closeUp->transform().SetLocalScale(_closeUpScale);
}

void Drink::CloseUpClosed() {
  ObjectWithActivity* a = _thisObjectWithActivity.Get();
  GameObject* closeUp = a ? a->ActivityCloseUp() : nullptr;
  // A close-up that is still a direct child was not lent out, so there is nothing to bring back
  // and its placement is left alone.
  if (!closeUp || closeUp->transform().parent() == &transform()) return;
  closeUp->transform().SetParent(&transform());
  // Position, turn and scale are all set again relative to the glass, so nothing from the room's
  // holder stays on it and it follows the glass once more.
  closeUp->transform().SetLocalPosition({0, 0, 0});
  closeUp->transform().SetLocalEulerAngles({0, 0, 0});
  closeUp->transform().SetLocalScale(_closeUpScale);
}

Color Drink::ColorForMix(bool blue, bool red, bool yellow) {
  // The three flags become the decimal digits of one number: blue is the hundreds, red the tens
  // and yellow the ones. Blue with yellow gives 101, which is green; red with yellow gives 11,
  // which is orange. With no colour the key is 0 and the default applies.
  switch ((blue ? 100 : 0) + (red ? 10 : 0) + (yellow ? 1 : 0)) {
    case 1:
      return MoffleColorValues::drinkYellow;
    case 10:
      return MoffleColorValues::drinkRed;
    case 11:
      return MoffleColorValues::drinkOrange;
    case 100:
      return MoffleColorValues::drinkBlue;
    case 101:
      return MoffleColorValues::drinkGreen;
    case 110:
      return MoffleColorValues::drinkPurple;
    case 111:
      return MoffleColorValues::drinkBrown;
    default:
      return MoffleColorValues::normal;
  }
}

Color Drink::GetColorForDrink() const {
  return ColorForMix(drinkPartsEnabled[Index(DrinkPart::Blue)],
                     drinkPartsEnabled[Index(DrinkPart::Red)],
                     drinkPartsEnabled[Index(DrinkPart::Yellow)]);
}

bool Drink::SmallToppingShown(DrinkPart part) const {
  // Uses find, since operator[] would insert an entry and cannot be used in a const method. A
  // liquid part is not in the map and so gives false.
  auto it = _allSmallDrinkParts.find(part);
  const SpriteRenderer* r = it == _allSmallDrinkParts.end() ? nullptr : it->second.Get();
  return r && r->shown();
}

bool Drink::BigToppingShown(DrinkPart part) const {
  auto it = _allBigDrinkParts.find(part);
  const GameObject* go = it == _allBigDrinkParts.end() ? nullptr : it->second.Get();
  return go && go->activeSelf();
}

Color Drink::SmallLiquidColor() const {
  const SpriteRenderer* r = _colorInSmallDrink.Get();
  // Reads the colour actually on the renderer, not one mixed from the flags; without a renderer
  // the result is a default Color.
  return r ? r->color : Color{};
}

Color Drink::BigLiquidColor() const {
  const SpriteRenderer* r = _colorInBigDrink.Get();
  return r ? r->color : Color{};
}

void Drink::ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) {
  // Only a drop passes the Moffle on to the activity button. The page is pointed at this glass on
  // every update, so its buttons show this glass's parts and not those of one handled earlier.
  if (wasDropped)
    if (ObjectWithActivity* a = _thisObjectWithActivity.Get())
      a->ActiateActivityButtonFromMoffle(moffle);
  if (DrinkGUIController* gui = DrinkGUIController::Instance())
    gui->UpdateAllDrinkPartButtons(this);
}

}  // namespace moffles

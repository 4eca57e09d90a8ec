/*
 * Keeps the part buttons and one remembered glass in step. UpdateAllDrinkPartButtons stores the
 * glass and copies its flags to the marks; a click then comes in from a button, flips that part on
 * the stored glass and sets the mark again. Both reach the buttons through the map that Awake
 * fills.
 */
#include "game/objects/kitchen/DrinkGUIController.h"

#include "game/objects/kitchen/SelecetDrinkPart.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<DrinkGUIController> DrinkGUIController::_instance;

void DrinkGUIController::Describe(TypeInfo<DrinkGUIController>& t) {
  t.Field("_allSelectedDrinkParts", &DrinkGUIController::_allSelectedDrinkParts);
}
MOFFLES_COMPONENT(DrinkGUIController);

void DrinkGUIController::Awake() {
  if (!ClaimSingleInstance(_instance, this)) return;
  for (int i = 0; i < kDrinkPartCount; ++i)
    _allDrinkPartButtons[static_cast<DrinkPart>(i)] =
        _allSelectedDrinkParts[static_cast<size_t>(i)];
}

void DrinkGUIController::OnDestroy() {
  ReleaseSingleInstance(_instance, this);
}

SelecetDrinkPart* DrinkGUIController::ButtonFor(DrinkPart part) const {
  auto it = _allDrinkPartButtons.find(part);
  return it == _allDrinkPartButtons.end() ? nullptr : it->second.Get();
}

void DrinkGUIController::UpdateAllDrinkPartButtons(Drink* drink) {
  // Stored even when null: later clicks are then dropped, while the marks stay as they were.
  _lastSelectedDrink = drink;
  if (!drink) return;
  for (int i = 0; i < kDrinkPartCount; ++i)
    if (SelecetDrinkPart* b = ButtonFor(static_cast<DrinkPart>(i)))
      b->ShowSelectedImage(drink->drinkPartsEnabled[static_cast<size_t>(i)]);
}

void DrinkGUIController::ClickedOnDrinkPartButton(DrinkPart part) {
  Drink* drink = _lastSelectedDrink.Get();
  if (!drink) return;
  // The new state comes from the glass, not from the mark: a flag of false gives enable true.
  bool enable = !drink->drinkPartsEnabled[static_cast<size_t>(Index(part))];
  drink->EnableDrinkPart(part, enable);
  if (SelecetDrinkPart* b = ButtonFor(part)) b->ShowSelectedImage(enable);
}

}  // namespace moffles

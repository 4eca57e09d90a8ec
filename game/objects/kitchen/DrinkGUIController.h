// The drink page of the change panel: nine part buttons that switch the parts of the glass a
// Moffle was handed last, each button's mark showing whether that glass has its part.
#pragma once

#include <array>
#include <map>

#include "game/objects/kitchen/Drink.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SelecetDrinkPart;

class DrinkGUIController : public Component {
 public:
  static DrinkGUIController* Instance() { return _instance.Get(); }

  Drink* LastSelectedDrink() const { return _lastSelectedDrink.Get(); }
  SelecetDrinkPart* ButtonFor(DrinkPart part) const;

  void UpdateAllDrinkPartButtons(Drink* drink);
  void ClickedOnDrinkPartButton(DrinkPart part);

  void Awake() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<DrinkGUIController>& t);

 private:
  static Ref<DrinkGUIController> _instance;

  std::map<DrinkPart, Ref<SelecetDrinkPart>> _allDrinkPartButtons;
  Ref<Drink> _lastSelectedDrink;
  std::array<Ref<SelecetDrinkPart>, kDrinkPartCount> _allSelectedDrinkParts{};
};

}  // namespace moffles

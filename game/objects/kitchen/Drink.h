// A glass of a mixed drink, drunk through a straw. Nine parts switch on and off: six toppings
// (pictures in the glass) and three colours that mix like paints into one liquid colour. The glass
// in the room and the big one of its close-up always show the same parts; handed to a Moffle, the
// glass becomes the one the drink page edits.
#pragma once

#include <array>
#include <map>

#include "game/core/Enumerations.h"
#include "game/interaction/IChangeSprite.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class MovableObject;
class ObjectWithActivity;
class SpriteRenderer;

enum class DrinkPart : int32_t {
  GreenTopping = 0,
  Raspberry = 1,
  PurpleParasol = 2,
  IceCube = 3,
  Strawberry = 4,
  Lime = 5,
  Blue = 6,
  Red = 7,
  Yellow = 8,
};
constexpr int kDrinkPartCount = 9;
constexpr bool IsTopping(DrinkPart p) {
  return static_cast<int32_t>(p) < 6;
}

class Drink : public Component, public IChangeSprite {
 public:
  // Which parts the drink has; in the scene data, its recipe.
  std::array<bool, kDrinkPartCount> drinkPartsEnabled{};

  void EnableDrinkPart(DrinkPart part, bool enable);
  Color GetColorForDrink() const;
  // The liquid colour of a mix: the shared drink colours by blue, red and yellow.
  static Color ColorForMix(bool blue, bool red, bool yellow);
  // What the two glasses show, for checks that they always agree.
  bool SmallToppingShown(DrinkPart part) const;
  bool BigToppingShown(DrinkPart part) const;
  Color SmallLiquidColor() const;
  Color BigLiquidColor() const;

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override {}

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Drink>& t);

 private:
  void Remember() const;
  void CloseUpOpened();
  void CloseUpClosed();

  Ref<SpriteRenderer> _iceCubesInSmallDrink, _strawberrysInSmallDrink, _limesInSmallDrink,
      _greenToppingInSmallDrink, _raspberryInSmallDrink, _purpleParasolInSmallDrink;
  Ref<GameObject> _iceCubesInBigDrink, _strawberrysInBigDrink, _limesInBigDrink,
      _greenToppingInBigDrink, _raspberryInBigDrink, _purpleParasolInBigDrink;
  Ref<SpriteRenderer> _colorInSmallDrink, _colorInBigDrink;
  std::map<DrinkPart, Ref<SpriteRenderer>> _allSmallDrinkParts;
  std::map<DrinkPart, Ref<GameObject>> _allBigDrinkParts;
  Ref<ObjectWithActivity> _thisObjectWithActivity;
  Ref<MovableObject> _thisMovableObject;
  bool _started = false;
  Vec3 _closeUpScale{1, 1, 1};
};

}  // namespace moffles

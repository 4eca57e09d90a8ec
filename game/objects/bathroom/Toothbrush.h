// A toothbrush in one of the Moffles' colours. The house remembers whether it hangs in its holder;
// taken anywhere else it stays where it was left, visit after visit. In a Moffle's hand it turns
// with the Moffle.
#pragma once

#include "game/core/Enumerations.h"
#include "game/interaction/IChangeSprite.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class MovableObject;
class RendererSorter;

class Toothbrush : public Component, public IChangeSprite {
 public:
  MoffleColor ToothbrushColor() const { return _thisToothbrushColor; }
  bool WasLastPlacedOnHolder() const { return _wasLastPlacedOnHolder; }
  void PlaceToothbrushOnHolder();

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override {}

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Toothbrush>&) {}

 private:
  void DragBegan();
  void DragEnded();

  Ref<MovableObject> _thisMovableObject;
  bool _wasLastPlacedOnHolder = false;
  Ref<RendererSorter> _thisRendererSorter;
  MoffleColor _thisToothbrushColor = MoffleColor::Red;
};

}  // namespace moffles

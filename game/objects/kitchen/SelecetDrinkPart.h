// One part button of the drink page: a tap switches its part of the edited glass and plays the
// button's sound at a slightly different pitch each time; its mark shows whether the glass has it.
#pragma once

#include "game/objects/kitchen/Drink.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Button;
class Image;

class SelecetDrinkPart : public Component {
 public:
  DrinkPart Part() const { return _thisButtonsDrinkPart; }
  bool IsSelectedImageShown() const;
  void ShowSelectedImage(bool show);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<SelecetDrinkPart>& t);

 private:
  void Clicked();

  Ref<Image> _thisSelectedImage;
  Ref<Button> _thisButton;
  DrinkPart _thisButtonsDrinkPart = DrinkPart::GreenTopping;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles

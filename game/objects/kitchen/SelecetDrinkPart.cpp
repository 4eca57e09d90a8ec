/*
 * Forwards a button's click to the drink page and shows the mark it is told to show. The button
 * never flips its own mark: Clicked passes its part to the controller, which answers through
 * ShowSelectedImage.
 */
#include "game/objects/kitchen/SelecetDrinkPart.h"

#include "game/objects/kitchen/DrinkGUIController.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Random.h"

namespace moffles {

void SelecetDrinkPart::Describe(TypeInfo<SelecetDrinkPart>& t) {
  t.Field("_thisButtonsDrinkPart", &SelecetDrinkPart::_thisButtonsDrinkPart);
}
MOFFLES_COMPONENT(SelecetDrinkPart);

void SelecetDrinkPart::Awake() {
  Transform& t = transform();
  // With two or more children the second holds the mark; with one child, that one does.
  if (t.childCount() > 0)
    _thisSelectedImage =
        t.GetChild(t.childCount() >= 2 ? 1 : 0)->gameObject()->GetComponent<Image>();
  _thisButton = GetComponent<Button>();
  // The source keeps the volume its scene gives it, level with the panel's other buttons.
  _thisAudioSource = GetComponent<AudioSource>();
  // Unmarked until the controller reports a glass; needs the image found above.
  ShowSelectedImage(false);
}

void SelecetDrinkPart::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &SelecetDrinkPart::Clicked);
}

bool SelecetDrinkPart::IsSelectedImageShown() const {
  const Image* i = _thisSelectedImage.Get();
  return i && i->enabled();
}

void SelecetDrinkPart::ShowSelectedImage(bool show) {
  if (Image* i = _thisSelectedImage.Get()) i->SetEnabled(show);
}

void SelecetDrinkPart::Clicked() {
  if (DrinkGUIController* gui = DrinkGUIController::Instance())
    gui->ClickedOnDrinkPartButton(_thisButtonsDrinkPart);
  if (AudioSource* a = _thisAudioSource.Get()) {
    // A pitch between 0.8 and 1.2 varies the click, which sounds even when no glass is there to
    // change.
    a->SetPitch(Random::Range(0.8f, 1.2f));
    a->Play();
  }
}

}  // namespace moffles

// The pouring zone above a cup's mouth: a pitcher's stream entering it tilts the pitcher and fills
// the cup with the pitcher's colour while the pouring sound plays; leaving it straightens the
// pitcher and stops the sound. The cup stays full.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Cup;

class PourLiquid : public Component {
 public:
  Cup* ThisCup() const { return _thisCup.Get(); }
  void PlaySound(bool play);

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  static void Describe(TypeInfo<PourLiquid>&) {}

 private:
  Ref<Cup> _thisCup;
};

}  // namespace moffles

// The cord (or rod) a lamp hangs by, reaching the ceiling on every screen: the view of a tall
// screen (a 4:3 tablet) shows more wall above the lamp than a wide one, and a cord ending in the
// middle of the wall would hang from nothing. The cord stretches from the lamp up to the top of
// the view, where a little plate holds it; when the top of the view is below the lamp's own
// cord, neither shows.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class CeilingCord : public Component {
 public:
  // Whether the cord shows, and where its top is (the top of the view).
  bool IsShowing() const;
  float TopY() const;

  void Awake() override;
  void Update() override;
  static void Describe(TypeInfo<CeilingCord>& t);

 private:
  void Fit();

  Ref<SpriteRenderer> _rose;  // the plate at the ceiling
  Ref<SpriteRenderer> _cord;
};

}  // namespace moffles

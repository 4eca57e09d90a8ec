/*
 * Shows the picture at the given index of _dialNumbers. An index outside the list, such as the -1
 * the Phone sends to clear a place, hides the renderer and makes Shown() return -1.
 */
#include "game/objects/living_room/DialNumber.h"

#include "platform/Rendering.h"

namespace moffles {

MOFFLES_COMPONENT(DialNumber);

void DialNumber::Awake() { _thisSpriteRenderer = GetComponent<SpriteRenderer>(); }

void DialNumber::SetDialedNumber(int index) {
  SpriteRenderer* r = _thisSpriteRenderer.Get();
  if (!r) return;
  if (index < 0 || static_cast<size_t>(index) >= _dialNumbers.size()) {
    r->SetShown(false);
    _shown = -1;
    return;
  }
  r->sprite = _dialNumbers[static_cast<size_t>(index)];
  r->SetShown(true);
  _shown = index;
}

}  // namespace moffles

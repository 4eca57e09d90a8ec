/*
 * Passes the animation's call on to the Shower found among its parents; without one the call does
 * nothing.
 */
#include "game/objects/bathroom/TriggerSoapBubbles.h"

#include "game/objects/bathroom/Shower.h"

namespace moffles {

MOFFLES_COMPONENT(TriggerSoapBubbles);

void TriggerSoapBubbles::Awake() { _thisShower = GetComponentInParent<Shower>(); }

void TriggerSoapBubbles::ShowSoapBubbles() {
  if (Shower* s = _thisShower.Get()) s->SoapBubbleReachEnd();
}

}  // namespace moffles

/*
 * Joins a pitcher's stream to the cup above this object in the hierarchy. Entering and leaving
 * contacts pass the same filter; the first tilts the pitcher, colours and shows the content and
 * starts the sound, the second undoes the tilt and the sound.
 */
#include "game/objects/kitchen/PourLiquid.h"

#include "game/objects/kitchen/Cup.h"
#include "game/objects/kitchen/Pitcher.h"
#include "platform/Collider2D.h"

namespace moffles {

MOFFLES_COMPONENT(PourLiquid);

void PourLiquid::Awake() {
  _thisCup = GetComponentInParent<Cup>();
}

void PourLiquid::PlaySound(bool play) {
  if (Cup* c = _thisCup.Get()) c->PlayPourLiquidSound(play);
}

void PourLiquid::OnTriggerEnter2D(Collider2D& other) {
  Pitcher* pitcher = other.gameObject()->GetComponentInParent<Pitcher>();
  // Only the stream pours: the pitcher's own body standing beside the cup does not.
  if (!pitcher || !pitcher->IsPouringCollider(&other)) return;
  pitcher->TurnPitcher(this);
  // Without a cup the pitcher still tilts; only colour, content and sound are left out.
  if (Cup* c = _thisCup.Get()) {
    c->SetColorOfContent(pitcher->ColorOfThisPitchersContent());
    c->EnableContentInCup(true);
  }
  PlaySound(true);
}

void PourLiquid::OnTriggerExit2D(Collider2D& other) {
  Pitcher* pitcher = other.gameObject()->GetComponentInParent<Pitcher>();
  if (!pitcher || !pitcher->IsPouringCollider(&other)) return;
  pitcher->ResetPitcher();
  PlaySound(false);
}

}  // namespace moffles

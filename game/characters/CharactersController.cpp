/*
 * Looks up one box collider under each of the four template objects in Awake, then copies their
 * on/off state into the public flags on every Update, so a flag is only as fresh as the last
 * Update.
 */
#include "game/characters/CharactersController.h"

#include "platform/Physics2D.h"

namespace moffles {

void CharactersController::Describe(TypeInfo<CharactersController>& t) {
  t.Field("DombiTemplate", &CharactersController::DombiTemplate);
  t.Field("BimmelTemplate", &CharactersController::BimmelTemplate);
  t.Field("TivraTemplate", &CharactersController::TivraTemplate);
  t.Field("ZibbaTemplate", &CharactersController::ZibbaTemplate);
}
MOFFLES_COMPONENT(CharactersController);

namespace {
BoxCollider2D* FirstBoxCollider(const Ref<GameObject>& moffle) {
  GameObject* go = moffle.Get();
  return go ? go->GetComponentInChildren<BoxCollider2D>(true) : nullptr;
}
// A missing template or collider reads as off, so callers need no null check.
bool IsOn(const Ref<BoxCollider2D>& c) {
  const BoxCollider2D* b = c.Get();
  return b && b->enabled();
}
}  // namespace

// The lookup is done once: a template assigned later is not picked up.
void CharactersController::Awake() {
  dombiRenderer = FirstBoxCollider(DombiTemplate);
  bimmelRenderer = FirstBoxCollider(BimmelTemplate);
  tivraRenderer = FirstBoxCollider(TivraTemplate);
  zibbaRenderer = FirstBoxCollider(ZibbaTemplate);
}

void CharactersController::Update() {
  dombiEnabled = IsOn(dombiRenderer);
  bimmelEnabled = IsOn(bimmelRenderer);
  tivraEnabled = IsOn(tivraRenderer);
  zibbaEnabled = IsOn(zibbaRenderer);
}

}  // namespace moffles

#include "game/rooms/DoorGuard.h"

#include "game/core/GameController.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"

namespace moffles {

namespace {
const Engine* stepEngine = nullptr;
long stepFrame = -1;
int fingersOnSomething = 0;
}  // namespace

std::vector<DoorGuard::Entry>& DoorGuard::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void DoorGuard::Register(BoxCollider2D* collider) {
  if (!collider) return;
  auto& all = Entries();
  for (Entry& e : all)
    if (e.collider.Get() == collider) return;
  // A room's doors take the places of the last room's, whose references now read empty.
  for (Entry& e : all)
    if (!e.collider) {
      e = {collider, 0, false};
      return;
    }
  all.push_back({collider, 0, false});
}

bool DoorGuard::IsHeldOff(const Collider2D* collider) {
  if (!collider) return false;
  for (const Entry& e : Entries())
    if (e.heldOff && e.collider.Get() == collider) return true;
  return false;
}

int DoorGuard::Step() {
  long frame = Time::frameCount();
  if (frame == stepFrame && stepEngine == &Engine::Current()) return fingersOnSomething;
  stepFrame = frame;
  stepEngine = &Engine::Current();
  fingersOnSomething = 0;
  auto& all = Entries();
  float now = Time::time();
  int touches = Input::touchCount();
  for (int i = 0; i < touches; ++i) {
    Collider2D* hit = Physics2D::Raycast(Input::GetTouch(i).position).collider;
    if (!hit) continue;
    ++fingersOnSomething;
    bool onDoor = false;
    for (const Entry& e : all) onDoor = onDoor || (e.collider && e.collider.Get() == hit);
    if (!onDoor) continue;
    for (Entry& e : all) {
      BoxCollider2D* c = e.collider.Get();
      if (!c || c == hit) continue;
      e.heldUntil = now + kHoldSeconds;
      if (!e.heldOff) {
        e.heldOff = true;
        c->SetEnabled(false);
      }
    }
  }
  // Let go half a second after the last finger left; a close-up or the paints may have switched
  // the room's colliders off meanwhile, and then they bring the door back when they end.
  GameController* gc = GameController::Instance();
  for (Entry& e : all) {
    if (!e.heldOff || now < e.heldUntil) continue;
    e.heldOff = false;
    if (BoxCollider2D* c = e.collider.Get(); c && (!gc || gc->ObjectCollidersEnabled())) c->SetEnabled(true);
  }
  return fingersOnSomething;
}

}  // namespace moffles

#include "game/objects/bathroom/BathroomToy.h"

#include <cmath>

#include "game/interaction/MovableObject.h"
#include "game/interaction/TapAnswer.h"
#include "platform/Engine.h"

namespace moffles {

void BathroomToy::Describe(TypeInfo<BathroomToy>& t) {
  t.Field("amplitude", &BathroomToy::amplitude);
  t.Field("speed", &BathroomToy::speed);
}
MOFFLES_COMPONENT(BathroomToy);

void BathroomToy::Start() {
  if (MovableObject* m = GetComponent<MovableObject>()) m->beganDragEvent.Add(this, &BathroomToy::Lifted);
}

void BathroomToy::FloatAt(float waterLine) {
  isInBathTub = true;
  _yPosition = waterLine;
  Vec3 p = transform().position();
  transform().SetPosition({p.x, waterLine, p.z});
}

void BathroomToy::Lifted() { isInBathTub = false; }

// The bob swings about the water line, not about last frame's height: added up frame by frame it
// would drift with the frame rate and the moment the toy was dropped, up into the air or under the
// tub's rim.
void BathroomToy::Update() {
  if (!isInBathTub) return;
  // A tapped toy rocks or waddles where it floats; it bobs on when that is over.
  if (TapAnswer* tap = GetComponent<TapAnswer>(); tap && tap->IsAnswering()) return;
  Vec3 p = transform().position();
  _newYPosition = _yPosition + amplitude * std::sin(speed * Time::time());
  transform().SetPosition({p.x, _newYPosition, p.z});
}

}  // namespace moffles

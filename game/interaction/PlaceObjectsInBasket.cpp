#include "game/interaction/PlaceObjectsInBasket.h"

#include <algorithm>

#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/interaction/MovableObject.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void PlaceObjectsInBasket::Describe(TypeInfo<PlaceObjectsInBasket>& t) {
  t.Field("_basketContent", &PlaceObjectsInBasket::_basketContent);
  t.Field("_spacing", &PlaceObjectsInBasket::_spacing);
  t.Field("_scaleInBasket", &PlaceObjectsInBasket::_scaleInBasket);
  t.Method("EnableBasket", &PlaceObjectsInBasket::EnableBasket);
}
MOFFLES_COMPONENT(PlaceObjectsInBasket);

void PlaceObjectsInBasket::Awake() {
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _basketBackground = GetComponent<SpriteRenderer>();
  if (transform().childCount() > 0)
    _basketForeground = transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void PlaceObjectsInBasket::Start() {
  _canBeEnabled = true;
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(false);
  if (GameController* gc = GameController::Instance()) {
    gc->draggingObjectEvent.Add(this, &PlaceObjectsInBasket::DraggingObject);
    DraggingObject(gc->IsOneOrMoreObjectBeingDragged());
  }
}

Transform* PlaceObjectsInBasket::BasketContent() const {
  GameObject* c = _basketContent.Get();
  return c ? &c->transform() : nullptr;
}

int PlaceObjectsInBasket::NumberOfThingsInBasket() const {
  Transform* c = BasketContent();
  return c ? c->childCount() : 0;
}

void PlaceObjectsInBasket::DraggingObject(bool isDragging) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(isDragging && _canBeEnabled);
}

void PlaceObjectsInBasket::EnableBasket(bool enable) {
  _canBeEnabled = enable;
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
  Color colour = enable ? MoffleColorValues::normal : MoffleColorValues::disabledColor;
  if (SpriteRenderer* r = _basketBackground.Get()) r->color = colour;
  if (SpriteRenderer* r = _basketForeground.Get()) r->color = colour;
}

void PlaceObjectsInBasket::OnDrop(PointerEventData& data) {
  GameObject* dragged = data.pointerDrag.Get();
  MovableObject* thing = dragged ? dragged->GetComponent<MovableObject>() : nullptr;
  Transform* content = BasketContent();
  if (!thing || !content || !_canBeEnabled || !thing->IsBeingDragged()) return;
  // Another finger still carries it: that finger's drop decides where it goes.
  if (thing->DragsInHand() > 1) return;
  // A record dropped here goes back to its cubby, as anywhere but on the player or in a hand.
  if (thing->KeptOutOfTheBasket()) return;
  // It lies in the basket now; the drag's end must not let it fall out again.
  thing->shouldIgnoreDeselect = true;
  thing->PlaceObjectInBasket(content);
  ArrangeContent();
  if (GameController* gc = GameController::Instance())
    if (SpriteRenderer* front = _basketForeground.Get()) front->sortingOrder = gc->GetObjectSortingIndex(false) + 1;
  if (AudioSource* a = _thisAudioSource.Get()) a->Play();
}

void PlaceObjectsInBasket::Update() {
  // A thing taken out leaves a gap; close it. Counted, so a steady frame does nothing.
  if (Transform* content = BasketContent(); content && content->childCount() != _arrangedCount) ArrangeContent();
}

void PlaceObjectsInBasket::ArrangeContent() {
  Transform* content = BasketContent();
  if (!content) return;
  int n = content->childCount();
  _arrangedCount = n;
  for (int i = 0; i < n; ++i) {
    Transform* t = content->GetChild(i);
    // Centred, the first at the back left; more than fit overlap a little more.
    float step = n > 1 ? std::min(_spacing, 1.5f / static_cast<float>(n - 1)) : 0;
    float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step;
    t->SetLocalEulerAngles({0, 0, (i % 2 == 0 ? -6.0f : 6.0f)});
    t->SetLocalPosition({x, 0, 0});
    t->SetLocalScale({_scaleInBasket, _scaleInBasket, 1});
  }
}

}  // namespace moffles

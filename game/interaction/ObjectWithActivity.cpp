/*
 * Runs the small button that leads from an object to its close-up. A click or a Moffle's hand-over
 * brings the button out, switches the object's own collider off and locks the doors and the change
 * button. A timeout, a drag or the disabling of the object ends that state and gives the doors
 * back, each checking _isShowingActivityButton first. Pressing the button runs ShowActivity
 * instead, which keeps the locks, and HideActivity later restores pose, dragging, collider and
 * doors.
 */
#include "game/interaction/ObjectWithActivity.h"

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/ui/GUIController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void ObjectWithActivity::Describe(TypeInfo<ObjectWithActivity>& t) {
  t.Field("_activityCloseUp", &ObjectWithActivity::_activityCloseUp);
  t.Field("_contentPanelForThisActivity", &ObjectWithActivity::_contentPanelForThisActivity);
  t.Field("_showingTimeForActivityButton", &ObjectWithActivity::_showingTimeForActivityButton);
  t.Field("_canBeActivatedByClicking", &ObjectWithActivity::_canBeActivatedByClicking);
  t.Field("_activityPosition", &ObjectWithActivity::_activityPosition);
  t.Field("_openSound", &ObjectWithActivity::_openSound);
}
MOFFLES_COMPONENT(ObjectWithActivity);

void ObjectWithActivity::Awake() {
  if (GameObject* closeUp = _activityCloseUp.Get()) closeUp->SetActive(false);
  _thisCollider = GetComponent<BoxCollider2D>();
  Button* button = nullptr;
  // Goes child by child and stops at the first button found. Without one, button stays null, and
  // the Refs filled from it are checked at each use.
  for (Transform* child : transform().children())
    if ((button = child->gameObject()->GetComponentInChildren<Button>(true))) break;
  _activityButton = button;
  if (button) {
    _activityButtonImage = button->GetComponent<Image>();
    _activityButtonSprite = button->GetComponent<SpriteRenderer>();
    _activityButtonAnimator = button->GetComponent<Animator>();
  }
  _isShowingActivityButton = false;
  if (button) {
    button->onClick.Add(this, &ObjectWithActivity::ShowActivity);
    // Invisible until its animation brings it in.
    button->transform().SetLocalScale({0, 0, 0});
  }
  _thisMovableObject = GetComponent<MovableObject>();
  _thisAudioSource = GetComponent<AudioSource>();
  if (Animator* a = _activityButtonAnimator.Get()) a->SetEnabled(true);
}

void ObjectWithActivity::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &ObjectWithActivity::EnableBothColliderAndUIButton);
}

void ObjectWithActivity::Update() {
  if (!_isShowingActivityButton) return;
  // With the default of 3, a button brought out at time 10 stays through 13 and goes in on the
  // first frame after that.
  if (Time::time() - _startTime <= _showingTimeForActivityButton) return;
  MoveActivityButtonIn(false);
  EnableCollider(true);
  GiveBackDoorsAndChangeButton();
}

void ObjectWithActivity::OnDisable() {
  // Gone with its button still out (a Moffle carried through a door meanwhile): its timeout
  // will never run, so doors and the change button are given back now.
  // Its own collider and button are left alone: they may be on their way out with the room.
  if (!_isShowingActivityButton) return;
  _isShowingActivityButton = false;
  // OnEnable reads this to finish what is skipped here: it puts the button in and switches the
  // collider on once the object shows again.
  _colliderOwedBack = true;
  GiveBackDoorsAndChangeButton();
}

void ObjectWithActivity::OnEnable() {
  if (!_colliderOwedBack) return;
  _colliderOwedBack = false;
  MoveActivityButtonIn(false);
  EnableCollider(true);
}

void ObjectWithActivity::OnPointerClick(PointerEventData&) {
  // No drag check: a drag that ends on the object brings the button out too.
  if (_canBeActivatedByClicking) ActivateActivityButton();
}

void ObjectWithActivity::OnBeginDrag(PointerEventData&) {
  if (!_isShowingActivityButton) return;
  // The picture goes at once instead of waiting for the animation. ActivateActivityButton shows it
  // again the next time.
  ShowButtonImage(false);
  MoveActivityButtonIn(false);
  EnableCollider(true);
  GiveBackDoorsAndChangeButton();
}

void ObjectWithActivity::ActiateActivityButtonFromMoffle(Moffle* moffle) {
  _lastUsedMoffle = moffle;
  if (moffle) moffle->EnableColliders(false);
  ActivateActivityButton();
}

void ObjectWithActivity::ActivateActivityButton() {
  ShowButtonImage(true);
  MoveActivityButtonIn(true);
  // Taken afresh at each call, so a hand-over while the button is already out starts the full time
  // again.
  _startTime = Time::time();
  EnableCollider(false);
  if (GameController* gc = GameController::Instance()) {
    gc->canClickOnDoors = false;
    gc->canClickOnChangeBackgroundButton = false;
  }
}

void ObjectWithActivity::MoveActivityButtonIn(bool moveIn) {
  if (Animator* a = _activityButtonAnimator.Get()) a->SetBool("MoveIn", moveIn);
  _isShowingActivityButton = moveIn;
  // An object that answers only to a Moffle had that Moffle's colliders switched off at the
  // hand-over. They are updated here, whether the button timed out, was dragged away or was
  // pressed.
  if (!moveIn && !_canBeActivatedByClicking)
    if (Moffle* m = _lastUsedMoffle.Get()) m->UpdateCollidersAfterActivity();
}

void ObjectWithActivity::ShowActivity() {
  // This clears the showing flag, so Update's timeout cannot unlock the doors while the close-up
  // is open. HideActivity unlocks them.
  MoveActivityButtonIn(false);
  if (GUIController* gui = GUIController::Instance()) gui->TurnButtonToExitButton();
  if (GameController* gc = GameController::Instance()) gc->SelectThisActivity(this);
  SetButtonInteractable(false);
  // The pose must be read before it is overwritten below. A thing stood in a room by
  // PlaceObjectAtPosition has scale 1.6: that is kept here, becomes 1 for the close-up and is 1.6
  // again after HideActivity.
  _scaleBeforeActivity = transform().localScale();
  _rotationBeforeActivity = transform().localEulerAngles();
  _hasPoseBeforeActivity = true;
  transform().SetEulerAngles({0, 0, 0});
  // MovableObject refuses to begin or continue a drag while this is false, so the object stays put
  // under its close-up.
  if (MovableObject* m = _thisMovableObject.Get()) m->isAllowedToBeDragged = false;
  // An x scale of -1 flips the object left to right, to match a mirrored Moffle that holds it.
  transform().SetLocalScale(CheckIfAcivityShouldBeMirrored() ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
  if (GameObject* closeUp = _activityCloseUp.Get()) {
    closeUp->transform().SetPosition(_activityPosition);
    closeUp->SetActive(true);
  }
  if (AudioSource* s = _thisAudioSource.Get()) s->PlayOneShot(_openSound);
  triggeredActivity.Invoke();
}

bool ObjectWithActivity::CheckIfAcivityShouldBeMirrored() const {
  const MovableObject* m = _thisMovableObject.Get();
  // Null both for an object without a MovableObject and for one that no Moffle holds; neither is
  // mirrored.
  const Moffle* holder = m ? m->ThisObjectIsHoldByMoffle() : nullptr;
  return holder && holder->IsMoffleMirrored();
}

void ObjectWithActivity::HideActivity() {
  if (GameObject* closeUp = _activityCloseUp.Get()) closeUp->SetActive(false);
  // A thing standing in a room (at its room scale) or held in a hand was made upright and plain
  // for its close-up; it goes back to how it stood, or it would shrink in the room.
  if (_hasPoseBeforeActivity) {
    transform().SetLocalScale(_scaleBeforeActivity);
    transform().SetLocalEulerAngles(_rotationBeforeActivity);
  }
  GiveBackDoorsAndChangeButton();
  if (MovableObject* m = _thisMovableObject.Get()) m->isAllowedToBeDragged = true;
  EnableCollider(true);
  SetButtonInteractable(true);
  // Told last, so listeners find the pose, dragging and collider already restored.
  hidedActivity.Invoke();
}

void ObjectWithActivity::EnableBothColliderAndUIButton(bool enable) {
  SetButtonInteractable(enable);
  EnableCollider(enable);
}

void ObjectWithActivity::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisCollider.Get()) c->SetEnabled(enable);
}

void ObjectWithActivity::ShowButtonImage(bool show) {
  if (Image* i = _activityButtonImage.Get()) i->SetEnabled(show);
  if (SpriteRenderer* s = _activityButtonSprite.Get()) s->SetShown(show);
}

void ObjectWithActivity::SetButtonInteractable(bool interactable) {
  if (Button* b = _activityButton.Get()) b->interactable = interactable;
}

void ObjectWithActivity::GiveBackDoorsAndChangeButton() {
  if (GameController* gc = GameController::Instance()) {
    gc->canClickOnDoors = true;
    gc->canClickOnChangeBackgroundButton = true;
  }
}

}  // namespace moffles

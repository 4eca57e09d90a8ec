/*
 * Coordinates the change panel, its tabs and the fade between the normal room and the
 * change-background mode. StartFade runs FadeObject, which puts BeginFade and EndFade around the
 * colour steps; _isInChangeBackgroundMode tells both which way to go. Closing can take two stages:
 * CheckIfAnyButtonsAreOpen finishes at once through ActionOnClosePanel, or sends a click and
 * leaves the rest to CallbackAfterClosingButton. _lastSelectedChangePanelContent carries the
 * opened page over to ShowFirstButton, which runs later without an argument.
 */
#include "game/ui/GUIController.h"

#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/ui/ChangeButton.h"
#include "game/ui/MofflePanelController.h"
#include "game/ui/SelectExclusiveGUIButton.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<GUIController> GUIController::_instance;

void GUIController::Describe(TypeInfo<GUIController>& t) {
  t.Field("_thisBasket", &GUIController::_thisBasket);
  t.Field("_changeColor", &GUIController::_changeColor);
  t.Field("_changePictures", &GUIController::_changePictures);
  t.Field("_phoneBook", &GUIController::_phoneBook);
  t.Field("_changeDrink", &GUIController::_changeDrink);
  t.Field("_watch", &GUIController::_watch);
  t.Field("_changePanelAnimator", &GUIController::_changePanelAnimator);
  t.Field("_materialUsedOnObjects", &GUIController::_materialUsedOnObjects);
  t.Field("_fadingTime", &GUIController::_fadingTime);
  t.Method("FadeObjectsOut", &GUIController::FadeObjectsOut);
  t.Method("FadeObjectsIn", &GUIController::FadeObjectsIn);
  t.Method("ShowFirstButton", &GUIController::ShowFirstButton);
  t.Method("CallbackAfterClosingButton", &GUIController::CallbackAfterClosingButton);
  t.Method("TurnButtonToExitButton", &GUIController::TurnButtonToExitButton);
  t.Method("EnableBasket", &GUIController::EnableBasket);
}
MOFFLES_COMPONENT(GUIController);

void GUIController::Awake() {
  // An object that does not get the instance stops here with no pages mapped; Start makes the same
  // test and leaves the panel alone.
  if (!ClaimSingleInstance(_instance, this)) return;
  _thisChangeBackgroundButton = gameObject()->GetComponentInChildren<ChangeButton>(true);
  _isInChangeBackgroundMode = false;
  if (_materialUsedOnObjects) _materialUsedOnObjects->color = MoffleColorValues::normal;
  _changePanelContent.clear();
  _changePanelContent[ChangePanelContent::MoffleColors] = _changeColor;
  _changePanelContent[ChangePanelContent::MofflePictures] = _changePictures;
  _changePanelContent[ChangePanelContent::MofflePhoneBook] = _phoneBook;
  _changePanelContent[ChangePanelContent::MoffleDrink] = _changeDrink;
  _changePanelContent[ChangePanelContent::MoffleWatch] = _watch;
  if (Animator* a = _changePanelAnimator.Get()) _panelBackgroundImage = a->GetComponent<Image>();
}

void GUIController::Start() {
  if (_instance.Get() != this) return;
  EnableChangePanel(false);
  for (auto& [content, page] : _changePanelContent) EnablePanelContent(content, false);
}

void GUIController::OnDisable() {
  // Routines stop with the object. A fade cut short would leave the room half transparent and
  // its colliders off for the rest of the run, so it jumps to its end instead.
  if (_fadeRoutine == 0) return;
  StopCoroutine(_fadeRoutine);
  _fadeRoutine = 0;
  if (_materialUsedOnObjects)
    _materialUsedOnObjects->color =
        _isInChangeBackgroundMode ? MoffleColorValues::moffleClear : MoffleColorValues::normal;
  // Progress 1 is the fade's end. A fade out stopped at 0.4 thus jumps to clear objects and fully
  // faded walls, and EndFade then sets the matching colliders.
  if (GameController* gc = GameController::Instance()) gc->FadeWalls(!_isInChangeBackgroundMode, 1);
  EndFade();
}

void GUIController::OnDestroy() {
  ReleaseSingleInstance(_instance, this);
}

GameObject* GUIController::Page(ChangePanelContent content) const {
  auto it = _changePanelContent.find(content);
  return it == _changePanelContent.end() ? nullptr : it->second.Get();
}

// ---- The change panel ----------------------------------------------------------------------

void GUIController::EnableActivityPanel(ChangePanelContent content, bool enable) {
  if (content == ChangePanelContent::Nothing) return;
  // The watch page is shown without the panel's background. Closing leaves the image as it is
  // while the panel moves out; EnableChangePanel(false) switches it back on for the next page.
  if (enable)
    if (Image* bg = _panelBackgroundImage.Get())
      bg->SetEnabled(content != ChangePanelContent::MoffleWatch);
  MoveChangePanel(enable);
  EnablePanelContent(content, enable);
}

void GUIController::EnableChangePanel(bool enable) {
  if (!enable)
    if (Image* bg = _panelBackgroundImage.Get()) bg->SetEnabled(true);
  if (Animator* a = _changePanelAnimator.Get()) a->gameObject()->SetActive(enable);
}

void GUIController::MoveChangePanel(bool moveIn) {
  Animator* a = _changePanelAnimator.Get();
  if (!a) return;
  // The panel must be active before its animator is told to move in. Moving out leaves it active,
  // since hiding it here would cut the movement off.
  if (moveIn) a->gameObject()->SetActive(true);
  a->SetBool("MoveIn", moveIn);
}

void GUIController::EnablePanelContent(ChangePanelContent content, bool enable) {
  GameObject* page = Page(content);
  if (!page) return;
  page->SetActive(enable);
  // Hiding a page does not clear this, so it names the page opened last.
  if (enable) _lastSelectedChangePanelContent = content;
}

// ---- Exclusive buttons and closing -----------------------------------------------------------

void GUIController::ShowFirstButton() {
  switch (_lastSelectedChangePanelContent) {
    case ChangePanelContent::MoffleColors:
      SelectExclusiveGUIButton::TriggerClickedEvent(0, TypeOfGUIButton::ColorButton);
      break;
    case ChangePanelContent::MofflePhoneBook:
      SelectExclusiveGUIButton::TriggerClickedEvent(0, TypeOfGUIButton::Phone);
      break;
    case ChangePanelContent::MoffleDrink:
      SelectExclusiveGUIButton::TriggerClickedEvent(0, TypeOfGUIButton::Drink);
      break;
    // The pictures and the watch have no first tab to open.
    default:
      break;
  }
}

void GUIController::LastShownButton(TypeOfGUIButton type, int32_t id) {
  _isShowingAnyButtons = true;
  _lastUsedButtonID = id;
  _lastUsedTypeOfGUIButton = type;
}

void GUIController::CheckIfAnyButtonsAreOpen(bool isInChangeBackgroundMode) {
  if (!_isShowingAnyButtons) {
    ActionOnClosePanel(isInChangeBackgroundMode);
    return;
  }
  // The open content closes first; its closing state's callback finishes the close.
  _isInExitMode = true;
  // Kept here because ChangeButton clears its own flag as soon as this call returns, before the
  // callback needs the answer.
  _wasInBackgroundChangeMode = isInChangeBackgroundMode;
  SelectExclusiveGUIButton::TriggerClickedEvent(_lastUsedButtonID, _lastUsedTypeOfGUIButton);
}

// Outside exit mode a tab has merely closed by itself, and the panel stays open.
void GUIController::CallbackAfterClosingButton() {
  if (_isInExitMode) ActionOnClosePanel(_wasInBackgroundChangeMode);
}

void GUIController::ActionOnClosePanel(bool isInChangeBackgroundMode) {
  if (isInChangeBackgroundMode) {
    StartFade(true);
  } else if (GameController* gc = GameController::Instance()) {
    gc->HideActivity();
  }
  // Leaving exit mode lets ChangeButton accept taps again.
  _isInExitMode = false;
  _wasInBackgroundChangeMode = false;
}

void GUIController::TurnButtonToExitButton() {
  if (ChangeButton* b = _thisChangeBackgroundButton.Get()) b->TurnButton();
}

void GUIController::EnableBasket(bool enable) {
  GameObject* basket = _thisBasket.Get();
  if (!basket) return;  // a house without a basket
  MethodArg arg;
  arg.present = arg.isNumber = true;
  arg.number = enable ? 1 : 0;
  arg.text = enable ? "true" : "false";
  // This class registers an "EnableBasket" method as well, so skipping itself prevents endless
  // recursion if it sits on the basket object.
  for (auto& c : basket->components())
    if (c.get() != this) c->CallMethod("EnableBasket", arg);
}

// ---- The fade --------------------------------------------------------------------------------

void GUIController::StartFade(bool fadeIn) {
  // Two running fades would both write the same material colour and each call EndFade, so the
  // older one is stopped first.
  if (_fadeRoutine != 0) StopCoroutine(_fadeRoutine);
  _fadeRoutine = 0;
  _fadeRoutine = StartCoroutine(FadeObject(fadeIn));
}

void GUIController::EnableChangeButton(bool enable) {
  if (ChangeButton* b = _thisChangeBackgroundButton.Get()) b->EnableButton(enable);
}

Routine GUIController::FadeObject(bool fadeIn) {
  // Must come before BeginFade, which reads it; OnDisable also relies on it to know which end to
  // jump to.
  _isInChangeBackgroundMode = !fadeIn;
  BeginFade();
  const Color from = fadeIn ? MoffleColorValues::moffleClear : MoffleColorValues::normal;
  const Color to = fadeIn ? MoffleColorValues::normal : MoffleColorValues::moffleClear;
  float t = 0;
  _startTime = Time::time();
  for (;;) {
    // Tested before t is computed, so the final colour is applied and one frame end passes before
    // EndFade. Even a fade of zero length waits once, so the handle is cleared after StartFade has
    // stored it.
    if (t >= 1) {
      _fadeRoutine = 0;
      EndFade();
      co_return;
    }
    // A fade of no length (or a broken one) is over at once rather than dividing by zero.
    t = _fadingTime > 0 ? (Time::time() - _startTime) / _fadingTime : 1.0f;
    if (GameController* gc = GameController::Instance()) gc->FadeWalls(fadeIn, t);
    // The last step usually overshoots: 0.55 seconds into a 0.5 second fade gives t = 1.1. The
    // colour uses 1, while FadeWalls gets the unclamped value.
    if (_materialUsedOnObjects) _materialUsedOnObjects->color = Color::Lerp(from, to, Clamp01(t));
    co_await EndOfFrame{};
  }
}

void GUIController::BeginFade() {
  // The button stays off until EndFade, so a tap cannot reverse a fade halfway.
  EnableChangeButton(false);
  MoveChangePanel(_isInChangeBackgroundMode);
  GameController* gc = GameController::Instance();
  if (_isInChangeBackgroundMode) {
    // The colliders of the side being left go off at once, while those of the other side wait for
    // EndFade.
    if (gc) gc->EnableAllColliders(false);
    EnablePanelContent(ChangePanelContent::MoffleColors, true);
  } else {
    EnablePanelContent(ChangePanelContent::MoffleColors, false);
    if (gc) gc->EnableAllBackgroundColliders(false);
  }
}

void GUIController::EndFade() {
  EnableChangeButton(true);
  GameController* gc = GameController::Instance();
  if (gc) {
    // The two calls take opposite values, so either the backgrounds or the room's objects respond
    // to touch, not both.
    gc->EnableAllBackgroundColliders(_isInChangeBackgroundMode);
    gc->EnableAllColliders(!_isInChangeBackgroundMode);
  }
  if (MofflePanelController* panel = MofflePanelController::Instance())
    panel->EnableMoffleIcons(!_isInChangeBackgroundMode);
  EnableBasket(!_isInChangeBackgroundMode);
  // Deactivated here rather than in BeginFade, which gives the panel the length of the fade to
  // move out.
  if (!_isInChangeBackgroundMode) EnableChangePanel(false);
}

}  // namespace moffles

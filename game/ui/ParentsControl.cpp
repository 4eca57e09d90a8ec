/*
 * Checks a typed year of birth and, if it is accepted, runs one action chosen when the panel is
 * first enabled. The check button leads to CheckBirthYear, which asks IsAcceptedBirthYear and then
 * either calls the stored callback or clears the field and triggers the animation. The exit button
 * hides the panel and lets taps on the intro count again.
 */
#include "game/ui/ParentsControl.h"

#include <charconv>
#include <cstdint>

#include "game/objects/entrance/IntroTimeline.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"

namespace moffles {

void ParentsControl::Describe(TypeInfo<ParentsControl>& t) {
  RegisterEnum<ActionAtCorrectBirthYear>(
      {{"OpenMoffleWebsite", ActionAtCorrectBirthYear::OpenMoffleWebsite},
       {"OpenPlatformStore", ActionAtCorrectBirthYear::OpenPlatformStore}});
  t.Field("_thisCheckButton", &ParentsControl::_thisCheckButton);
  t.Field("_exitButton", &ParentsControl::_exitButton);
  t.Field("_thisActionAfterCorrectBirthYear", &ParentsControl::_thisActionAfterCorrectBirthYear);
  t.Field("_otherRectTransformToShow", &ParentsControl::_otherRectTransformToShow);
  // Only the page's own clean-up is reachable by name; the gate's actions are not.
  t.Method("HideParentPage", &ParentsControl::HideParentPage);
}
MOFFLES_COMPONENT(ParentsControl);

// The store address is read once here, while OpenTuffelbyWebsite reads its own setting at each
// call.
void ParentsControl::Awake() {
  _thisInputField = GetComponentInChildren<InputField>();
  _thisAnimator = GetComponentInChildren<Animator>();
  _thisParentControlPanel = gameObject();
  _urlLinkToGooglePlay = Engine::Current().application().Setting(kStorePageSetting);
}

// The first time the panel is shown, at the intro's start or later: the set-up happens before
// the panel is seen, so the extra page never shows for a frame.
void ParentsControl::OnEnable() {
  // Showing the panel again enables it again; without this guard the click listeners would be
  // added a second time.
  if (_isSetUp) return;
  _isSetUp = true;
  if (Button* b = _thisCheckButton.Get()) b->onClick.Add(this, &ParentsControl::CheckBirthYear);
  if (Button* b = _exitButton.Get())
    b->onClick.Add(this, &ParentsControl::DeactivateParentControlPanel);
  HideParentPage();
  switch (_thisActionAfterCorrectBirthYear) {
    case ActionAtCorrectBirthYear::OpenPlatformStore:
      CorrectBithYearCallback = [this] { OpenPlatormStoreURLLink(); };
      break;
    case ActionAtCorrectBirthYear::OpenMoffleWebsite:
      CorrectBithYearCallback = [this] { OpenTuffelbyWebsite(); };
      break;
  }
}

InputField* ParentsControl::ThisInputField() const {
  return _thisInputField.Get();
}

// With a lowest year of 1900, a minimum age of 18 and the current year 2024, the years 1900 to
// 2005 pass. 2006 is refused, because someone born then may not have turned 18 yet. A setting that
// is absent or not an integer refuses every year.
bool ParentsControl::IsAcceptedBirthYear(int year) {
  const Application& app = Engine::Current().application();
  const Json& s = app.settings();
  auto lowest = s.find(kLowestYearSetting);
  auto age = s.find(kMinimumAgeSetting);
  if (lowest == s.end() || age == s.end() || !lowest->is_number_integer() ||
      !age->is_number_integer())
    return false;
  const int64_t minimumAge = age->get<int64_t>();
  // A negative age would push the upper limit past the current year and let future years through.
  if (minimumAge < 0) return false;
  const int64_t y = year;
  return y >= lowest->get<int64_t>() && y < static_cast<int64_t>(app.Now().year) - minimumAge;
}

void ParentsControl::CheckBirthYear() {
  InputField* field = _thisInputField.Get();
  if (!field) return;
  if (field->text.empty()) {
    EnteredWrongBirthYear();
    return;
  }
  int32_t year = 0;
  const char* begin = field->text.data();
  const char* end = begin + field->text.size();
  // The whole text must be one number that fits 32 bits: "1985" is read, while "1985a" stops
  // before the end and returns with the field untouched and no animation. An empty field, handled
  // above, counts as a wrong year instead.
  auto [ptr, ec] = std::from_chars(begin, end, year);
  if (ec != std::errc() || ptr != end) return;  // not a number we can read: leave it be
  if (!IsAcceptedBirthYear(year)) {
    EnteredWrongBirthYear();
    return;
  }
  field->Clear();  // a passed check unlocks nothing for later
  if (CorrectBithYearCallback) CorrectBithYearCallback();
}

void ParentsControl::EnteredWrongBirthYear() {
  if (InputField* f = _thisInputField.Get()) f->Clear();
  if (Animator* a = _thisAnimator.Get()) a->SetTrigger("Show");
}

void ParentsControl::DeactivateParentControlPanel() {
  if (GameObject* panel = _thisParentControlPanel.Get()) panel->SetActive(false);
  if (IntroTimeline* intro = IntroTimeline::Instance()) intro->canClickToTuffelby = true;
}

void ParentsControl::HideParentPage() {
  if (RectTransform* page = _otherRectTransformToShow.Get()) page->gameObject()->SetActive(false);
}

void ParentsControl::OpenTuffelbyWebsite() {
  Application& app = Engine::Current().application();
  app.OpenURL(app.Setting(kWebsiteSetting));
}

void ParentsControl::OpenPlatormStoreURLLink() {
  Engine::Current().application().OpenURL(_urlLinkToGooglePlay);
}

}  // namespace moffles

/*
 * Picks a random time in half-hour steps, shows it as texts and a picture, and announces it
 * through newTimeEvent. Enabling the page and the reset button both lead to GenerateNewTime, which
 * hands its numbers to ShowTime.
 */
#include "game/objects/living_room/TimeSetterGUI.h"

#include "game/ui/ResetUIButton.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SingleInstance.h"
#include "platform/Text.h"

namespace moffles {

void TimeSetterGUI::Describe(TypeInfo<TimeSetterGUI>& t) {
  t.Field("_hourText", &TimeSetterGUI::_hourText);
  t.Field("_minutText", &TimeSetterGUI::_minutText);
  t.Field("_miniWatch", &TimeSetterGUI::_miniWatch);
  t.Field("_miniWatchSprites", &TimeSetterGUI::_miniWatchSprites);
}
MOFFLES_COMPONENT(TimeSetterGUI);

std::string TimeSetterGUI::HourText(int hour) {
  std::string s = std::to_string(hour);
  if (hour <= 9) s = "0" + s;
  // Must follow the padding, since it replaces the "00" that hour 0 has become by then.
  if (hour == 0) s = "12";
  return s;
}

std::string TimeSetterGUI::MinuteText(int minute) { return minute == 1 ? "30" : "00"; }

void TimeSetterGUI::Awake() {
  if (!ClaimSingleInstance(_instance, this)) return;
  _thisResetButton = gameObject()->GetComponentInChildren<ResetUIButton>(true);
}

void TimeSetterGUI::Start() {
  if (ResetUIButton* r = _thisResetButton.Get()) r->resetEvent.Add(this, &TimeSetterGUI::GenerateNewTime);
}

void TimeSetterGUI::OnEnable() { GenerateNewTime(); }

void TimeSetterGUI::OnDestroy() { ReleaseSingleInstance(_instance, this); }

void TimeSetterGUI::GenerateNewTime() { ShowTime(Random::Range(0, 12), Random::Range(0, 2)); }

void TimeSetterGUI::ShowTime(int hour, int minute) {
  _hour = hour;
  _minute = minute;
  if (Text* t = _hourText.Get()) t->text = HourText(hour);
  if (Text* t = _minutText.Get()) t->text = MinuteText(minute);
  // Raised after the fields and texts are set, so a listener that asks Hour() or Minute() gets the
  // new time.
  newTimeEvent(hour, minute);
  // Two pictures per hour, full then half: 3:30 is 1 + 2 * 3 = 7 and 11:30 is 23. An index beyond
  // the list leaves the old picture.
  size_t i = static_cast<size_t>(minute + 2 * hour);
  if (Image* m = _miniWatch.Get())
    if (i < _miniWatchSprites.size()) m->sprite = _miniWatchSprites[i];
}

}  // namespace moffles

// The time setter, a page of the change panel beside the watch's close-up: the time to set as two
// texts ("12", "01" … "11" and "00" or "30") and a small picture of a watch showing it. A new time
// each time the page opens, after each reward, and on its reset button.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Image;
class ResetUIButton;
class Text;

class TimeSetterGUI : public Component {
 public:
  using NewTime = Event<int, int>;
  NewTime newTimeEvent;

  static TimeSetterGUI* Instance() { return _instance.Get(); }
  // The two texts of a time: hour 0 to 11 (0 is twelve o'clock), minute 0 or 1 (half past).
  static std::string HourText(int hour);
  static std::string MinuteText(int minute);

  void GenerateNewTime();
  void ShowTime(int hour, int minute);
  int Hour() const { return _hour; }
  int Minute() const { return _minute; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<TimeSetterGUI>& t);

 private:
  Ref<Text> _hourText, _minutText;
  Ref<Image> _miniWatch;
  std::vector<const Sprite*> _miniWatchSprites;
  Ref<ResetUIButton> _thisResetButton;
  int _hour = 0, _minute = 0;

  static inline Ref<TimeSetterGUI> _instance;
};

}  // namespace moffles

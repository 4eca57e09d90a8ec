// The intro outside the house: wakes each part at its time, starts the music, and leads into the
// entrance hall on a tap.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ClickOnIntroPart;
class AudioSource;

class IntroTimeline : public Component, public IPointerClickHandler {
 public:
  // Start sets this to true again, so a false written before then is lost.
  bool canClickToTuffelby = true;

  static IntroTimeline* Instance() { return _instance.Get(); }
  static void StartActivateMethod(Component* target, const char* task, float delay);
  void StartBackgroundMusic();
  float UsedDelayTime() const { return _usedDelaytime; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<IntroTimeline>& t);

 private:
  // Pairs a part with its own start time for the table in TriggerActivateOnIntroParts; the common
  // delay is added there.
  struct Part {
    Ref<ClickOnIntroPart> part;
    float startTime = 0;
  };
  void TriggerActivateOnIntroParts();

  static Ref<IntroTimeline> _instance;
  // A new part needs a Ref here, a float below named the same plus StartTime, a MOFFLES_PART line
  // in Describe and a row in the table; without the row it never wakes by itself.
  Ref<ClickOnIntroPart> _animal1, _animal2, _animal3, _bird, _chimney1, _chimney2, _chimney3, _cloud, _door, _owl,
      _plane, _startButton, _window1, _window2, _window3;
  float _animal1StartTime = 0, _animal2StartTime = 0, _animal3StartTime = 0, _birdStartTime = 0,
        _chimney1StartTime = 0, _chimney2StartTime = 0, _chimney3StartTime = 0, _cloudStartTime = 0,
        _doorStartTime = 0, _owlStartTime = 0, _planeStartTime = 0, _startButtonStartTime = 0,
        _window1StartTime = 0, _window2StartTime = 0, _window3StartTime = 0;
  float _delayTime = 0;
  // Either 0 or _delayTime, chosen in Start; until then UsedDelayTime answers 0.
  float _usedDelaytime = 0;
  Ref<AudioSource> _thisAudioSouce;
};

}  // namespace moffles

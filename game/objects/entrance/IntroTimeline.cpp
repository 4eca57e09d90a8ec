/*
 * Runs the scene outside the house: Start picks a common delay, then schedules Activate on each
 * part and the music on itself, by method name. A part's Activate only fires its animator trigger,
 * and a tap on the part takes the same path. A tap on the timeline itself changes the room to the
 * entrance hall.
 */
#include "game/objects/entrance/IntroTimeline.h"

#include "game/core/GameController.h"
#include "game/objects/entrance/ClickOnIntroPart.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/SingleInstance.h"

namespace moffles {

MOFFLES_COMPONENT(ClickOnIntroPart);
MOFFLES_COMPONENT(IntroTimeline);

void ClickOnIntroPart::Awake() {
  _thisAnimator = GetComponent<Animator>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void ClickOnIntroPart::Activate() {
  if (Animator* a = _thisAnimator.Get()) a->SetTrigger("Activate");
}

void ClickOnIntroPart::PlaySound() {
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_sound);
}

Ref<IntroTimeline> IntroTimeline::_instance;

void IntroTimeline::Describe(TypeInfo<IntroTimeline>& t) {
// Registers a part and its time under matching names: bird gives "_bird" and "_birdStartTime". The
// last statement has no semicolon, so each use supplies it.
#define MOFFLES_PART(n)                      \
  t.Field("_" #n, &IntroTimeline::_##n);     \
  t.Field("_" #n "StartTime", &IntroTimeline::_##n##StartTime)
  MOFFLES_PART(animal1);
  MOFFLES_PART(animal2);
  MOFFLES_PART(animal3);
  MOFFLES_PART(bird);
  MOFFLES_PART(chimney1);
  MOFFLES_PART(chimney2);
  MOFFLES_PART(chimney3);
  MOFFLES_PART(cloud);
  MOFFLES_PART(door);
  MOFFLES_PART(owl);
  MOFFLES_PART(plane);
  MOFFLES_PART(startButton);
  MOFFLES_PART(window1);
  MOFFLES_PART(window2);
  MOFFLES_PART(window3);
#undef MOFFLES_PART
  t.Field("_delayTime", &IntroTimeline::_delayTime);
  t.Method("StartBackgroundMusic", &IntroTimeline::StartBackgroundMusic);
}

void IntroTimeline::Awake() {
  // An instance that fails the claim never gets its audio source, so its StartBackgroundMusic
  // plays nothing.
  if (!ClaimSingleInstance(_instance, this)) return;
  _thisAudioSouce = GetComponent<AudioSource>();
}

void IntroTimeline::OnDestroy() {
  ReleaseSingleInstance(_instance, this);
}

void IntroTimeline::Start() {
  canClickToTuffelby = true;
  GameController* gc = GameController::Instance();
  // Coming back from the hall skips the delay. With a _delayTime of 2, a part timed at 1.5 wakes
  // at 3.5 on a first visit and at 1.5 on a return. Without a controller the full delay is used.
  // This has to be set before the parts are triggered, as they add it to their times.
  _usedDelaytime = gc && gc->LastRoomName() == RoomName::EntranceHall ? 0.0f : _delayTime;
  TriggerActivateOnIntroParts();
  // The hall is the one way in: its pictures are made while the child looks at the house.
  if (gc) gc->ForeseeRoom(RoomName::EntranceHall);
}

void IntroTimeline::StartActivateMethod(Component* target, const char* task, float delay) {
  // The task has to be a name the target registers with t.Method in its Describe.
  if (target) target->Invoke(task, delay);
}

void IntroTimeline::TriggerActivateOnIntroParts() {
  const Part parts[] = {{_animal1, _animal1StartTime},     {_animal2, _animal2StartTime},
                        {_animal3, _animal3StartTime},     {_bird, _birdStartTime},
                        {_chimney1, _chimney1StartTime},   {_chimney2, _chimney2StartTime},
                        {_chimney3, _chimney3StartTime},   {_cloud, _cloudStartTime},
                        {_door, _doorStartTime},           {_owl, _owlStartTime},
                        {_plane, _planeStartTime},         {_startButton, _startButtonStartTime},
                        {_window1, _window1StartTime},     {_window2, _window2StartTime},
                        {_window3, _window3StartTime}};
  // A part left unset in the scene gives null here and is passed over, so the others still wake.
  for (const Part& p : parts) StartActivateMethod(p.part.Get(), "Activate", p.startTime + _usedDelaytime);
  StartActivateMethod(this, "StartBackgroundMusic", _usedDelaytime);
}

void IntroTimeline::StartBackgroundMusic() {
  if (AudioSource* a = _thisAudioSouce.Get()) a->Play();
}

void IntroTimeline::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  // Other code can hold the child outside by clearing this flag.
  if (!canClickToTuffelby) return;
  if (GameController* gc = GameController::Instance()) gc->ChangeRoom(RoomName::EntranceHall);
}

}  // namespace moffles

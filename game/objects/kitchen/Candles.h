// Candles on the kitchen shelf: the lighter held over them lights them, a tap blows them out. Their
// flames flicker and light the wall around them. They start unlit at every visit.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class GameObject;
class Light2D;
class ReceiveHoverEffect;
class SpriteRenderer;

class Candles : public Component, public IPointerClickHandler {
 public:
  bool IsOnFire() const { return _isOnFire; }
  Light2D* CandleLight() const;
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<Candles>& t);

 private:
  void SetFireToCandle(bool setFire);
  void HoverOverCandles(GameObject* object, bool isOver);
  Routine Wobble();

  std::vector<const Sprite*> _candlesSprites;
  const AudioClip* _lightCandlesSound = nullptr;
  const AudioClip* _blowOutCandlesSound = nullptr;
  // A tap on unlit candles changes nothing; they only rock a little with a soft knock.
  const AudioClip* _tapUnlitCandlesSound = nullptr;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<ReceiveHoverEffect> _thisCandles;
  bool _isOnFire = false;
  Ref<Light2D> _thisCandleLight;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<AudioSource> _thisAudioSource;
  // The flames drawn over the candles, each a child with its own flicker.
  std::vector<Ref<SpriteRenderer>> _flames;
  RoutineId _wobble = 0;
};

}  // namespace moffles

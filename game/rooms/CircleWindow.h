// A round window with a roller blind: the weather scrolls by behind the pane, a tap on the pane
// turns the whole house to the next weather (only with the blind up), and a press on the blind
// pulls it down or rolls it up, the room going to its darkest or brightest.
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "game/rooms/WeatherView.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class ClickedOnObjectPart;
class Room;
class SpriteRenderer;
class TexturedSurface;

class CircleWindow : public Component {
 public:
  // Next weather for the whole house (a tap on the pane).
  void ChangeBackgroundForWindow();

  int CurrentWeatherIndex() const { return _weatherView.CurrentIndex(); }
  Vec2 CurrentOffset() const { return _weatherView.CurrentOffset(); }
  bool IsRollerBlindOpen() const { return _isRollerBlindOpen; }
  RoomName BlindRoom() const { return _roomThisCircleWindowIsIn; }
  bool PaneCanBeTapped() const;
  // The blind as it is drawn: the pulled-down picture shown and the rolled-up one hidden.
  bool ShowsBlindDown() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The weather's tiling, which it gives the pane's surface as its scene starts.
  bool TilingOnArrival(Vec2& tiling) const override {
    tiling = _textureScale;
    return true;
  }
  static void Describe(TypeInfo<CircleWindow>& t);

 private:
  void InitWeatherBackground();
  void InitRollerBlinds();
  void UpdateRollerBlind(bool isOpen);
  void ChangeRollerBlindSprite();
  void EnableCollider(bool enable);

  WeatherView _weatherView;
  Vec2 _textureScale{1, 1};
  float _startXOffset = 0;
  float _weatherBackgroundSpeed = 1;
  std::vector<float> _offsetsForTexture;
  Ref<ClickedOnObjectPart> _mainWindowPart;
  Ref<BoxCollider2D> _changeBackgroundCollider;
  Ref<SpriteRenderer> _rollerBlindOpen;
  Ref<SpriteRenderer> _rollerBlindClosed;
  Ref<BoxCollider2D> _rollerBlindOpenCollider;
  Ref<BoxCollider2D> _rollerBlindClosedCollider;
  bool _isRollerBlindOpen = true;
  Ref<Room> _thisRoom;
  Ref<AudioSource> _audioSource;
  RoomName _roomThisCircleWindowIsIn = RoomName::EntranceHall;
  const AudioClip* _rollerBlindSound = nullptr;
  std::vector<const AudioClip*> _weatherSounds;
  bool _collidersOn = true;  // the house's switch (close-ups, paint mode)
  float _blindMoved = -1;    // game time the blind last moved: it settles with a little bounce
};

}  // namespace moffles

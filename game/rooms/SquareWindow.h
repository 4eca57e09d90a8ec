// A square window: the weather scrolls by behind two panes, each covered by its own curtain. A tap
// on an uncovered pane turns the whole house to the next weather, with its ambience and the
// room's top light for it.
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
class TexturedSurface;

class SquareWindow : public Component {
 public:
  // Next weather for the whole house (a tap on either pane).
  void ChangeBackgroundForWindow();
  // The curtain on side `type` uncovers (`enable`) or covers its pane.
  void ChangeColliders(DraggingPivotPoint type, bool enable);

  int CurrentWeatherIndex() const { return _weatherView.CurrentIndex(); }
  Vec2 CurrentOffset() const { return _weatherView.CurrentOffset(); }
  bool PaneCanBeTapped(DraggingPivotPoint side) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The weather's tiling, which it gives the pane's surface as its scene starts.
  bool TilingOnArrival(Vec2& tiling) const override {
    tiling = _textureScale;
    return true;
  }
  static void Describe(TypeInfo<SquareWindow>& t);

 private:
  void InitWeatherBackground();
  void InitColliders();
  void EnableCollider(bool enable);

  WeatherView _weatherView;
  Vec2 _textureScale{1, 1};
  float _startXOffset = 0;
  float _weatherBackgroundSpeed = 1;
  Ref<BoxCollider2D> _rightCollider;
  Ref<BoxCollider2D> _leftCollider;
  std::vector<float> _offsetsForTexture;
  bool _shouldEnableLeftCollider = true;
  bool _shouldEnableRightCollider = true;
  Ref<ClickedOnObjectPart> _mainWindowPart;
  Ref<ClickedOnObjectPart> _secondaryWindowPart;
  Ref<Room> _thisRoom;
  std::vector<const AudioClip*> _weatherSounds;
  Ref<AudioSource> _audioSource;
  bool _collidersOn = true;  // the house's switch (close-ups, paint mode)
};

}  // namespace moffles

// The weather seen through a window, the same for square and round ones: one picture holding the
// four weathers in rows, scrolled slowly sideways and started again a whole tile back; the row of
// the house's weather; a tap turning the whole house to the next weather with its ambience.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace moffles {

class AudioSource;
class GameObject;
class Room;
class TexturedSurface;

class WeatherView {
 public:
  // Takes the textured surface beneath `window`, tiles it and shows the house's weather.
  // `rows` are the picture's vertical offsets, one per weather; past `scrollEnd` the view starts
  // again from `startX`.
  void Init(GameObject& window, Vec2 tiling, const std::vector<float>& rows, float startX, float scrollEnd);
  // One frame's slow scroll at `speed` offset units a second.
  void Scroll(float speed);
  // Shows the row of weather `index` from its start.
  void Show(int index);
  // The whole house turns to the next weather; the room's light follows it (from a round window's
  // blind or from the curtains, as `fromCircleWindow` says). False when there is nothing to turn.
  bool Next(Room* room, bool fromCircleWindow);
  // The window's ambience for weather `index`, started afresh on its source.
  static void PlayAmbience(AudioSource* source, const std::vector<const AudioClip*>& sounds, int index);

  int CurrentIndex() const { return _currentSelectedBackgroundIndex; }
  Vec2 CurrentOffset() const { return _currentOffset; }

 private:
  void SetOffset(Vec2 offset);

  Ref<TexturedSurface> _thisWeatherBackground;
  std::vector<float> _offsetsForTexture;
  float _startXOffset = 0;
  float _scrollEnd = 1;
  Vec2 _currentOffset;
  int _numberOfBackgroundTextures = 0;
  int _currentSelectedBackgroundIndex = 0;
};

}  // namespace moffles

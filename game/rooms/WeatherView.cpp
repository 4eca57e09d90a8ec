/*
 * Holds the weather picture of a window as a texture offset: y picks the row for the current
 * weather, and x runs along it as time passes. Init must come first, since it finds the surface
 * and takes the rows and scroll limits that the other methods use. Next steps the weather and
 * passes it on to the room or the controller.
 */
#include "game/rooms/WeatherView.h"

#include "game/core/GameController.h"
#include "game/rooms/Room.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

void WeatherView::Init(GameObject& window, Vec2 tiling, const std::vector<float>& rows, float startX, float scrollEnd) {
  _thisWeatherBackground = window.GetComponentInChildren<TexturedSurface>(true);
  _offsetsForTexture = rows;
  _numberOfBackgroundTextures = static_cast<int>(rows.size());
  _startXOffset = startX;
  _scrollEnd = scrollEnd;
  if (TexturedSurface* view = _thisWeatherBackground.Get()) {
    view->sortingLayerName = "StaticWallObjects";
    view->sortingOrder = 0;
    view->tiling = tiling;
  }
  GameController* gc = GameController::Instance();
  // The index doubles as the WeatherTypes value, so the rows must be in that enum's order.
  _currentSelectedBackgroundIndex = gc ? static_cast<int>(gc->GetWeatherTypeOfCurrentRoom()) : 0;
  Show(_currentSelectedBackgroundIndex);
}

void WeatherView::Scroll(float speed) {
  float x = _currentOffset.x + speed * Time::deltaTime();
  // Only the upper end wraps, so the speed is expected to be positive.
  if (x > _scrollEnd) x = _startXOffset;
  SetOffset({x, _currentOffset.y});
}

void WeatherView::Show(int index) {
  // An index without a row leaves the picture where it is.
  if (index < 0 || index >= _numberOfBackgroundTextures) return;
  SetOffset({_startXOffset, _offsetsForTexture[static_cast<size_t>(index)]});
}

bool WeatherView::Next(Room* room, bool fromCircleWindow) {
  if (_numberOfBackgroundTextures <= 0) return false;
  // With four rows, index 3 is followed by 0.
  _currentSelectedBackgroundIndex = (_currentSelectedBackgroundIndex + 1) % _numberOfBackgroundTextures;
  auto weather = static_cast<WeatherTypes>(_currentSelectedBackgroundIndex);
  // The room stores the weather with the controller itself, so only the roomless case does it
  // here.
  if (room)
    room->UpdateLightValues(weather, fromCircleWindow);
  else if (GameController* gc = GameController::Instance())
    gc->SetWeatherTypeOfCurrentRoom(weather);
  Show(_currentSelectedBackgroundIndex);
  return true;
}

void WeatherView::PlayAmbience(AudioSource* source, const std::vector<const AudioClip*>& sounds, int index) {
  // With no clip for this index, whatever is playing goes on.
  if (!source || index < 0 || index >= static_cast<int>(sounds.size())) return;
  source->Stop();
  source->SetClip(sounds[static_cast<size_t>(index)]);
  source->Play();
}

void WeatherView::SetOffset(Vec2 offset) {
  if (TexturedSurface* view = _thisWeatherBackground.Get()) view->offset = offset;
  _currentOffset = offset;
}

}  // namespace moffles

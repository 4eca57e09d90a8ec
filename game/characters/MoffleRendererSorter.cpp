/*
 * Sets colour, layer, sprite and drawing order on the SpriteRenderer beside it, which Awake looks
 * up and each setter checks for. UpdateSortingOrder fixes the base order, and MoveRendererToFront
 * lifts the part above that base without changing it.
 */
#include "game/characters/MoffleRendererSorter.h"

#include "game/core/GameController.h"
#include "platform/Rendering.h"

namespace moffles {

void MoffleRendererSorter::Describe(TypeInfo<MoffleRendererSorter>& t) {
  t.Field("_startValue", &MoffleRendererSorter::_startValue);
}
MOFFLES_COMPONENT(MoffleRendererSorter);

void MoffleRendererSorter::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) {
    SortingLayers layer;
    // A layer name that matches no SortingLayers text leaves the default, PlacedForegroundMoffle.
    if (EnumFromString(r->sortingLayerName(), layer)) _thisSortingLayer = layer;
  }
}

void MoffleRendererSorter::Start() { UpdateSortingOrder(_currentValue); }

SpriteRenderer* MoffleRendererSorter::Renderer() const { return _thisSpriteRenderer.Get(); }

void MoffleRendererSorter::SetColor(Color c) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->color = c;
}

void MoffleRendererSorter::SetSortingLayer(SortingLayers layer) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->SetSortingLayerName(ToText(layer));
  _thisSortingLayer = layer;
}

int32_t MoffleRendererSorter::GetSortingOrder() const {
  const SpriteRenderer* r = _thisSpriteRenderer.Get();
  // The renderer's order includes the lift of a part moved to the front; the fallback is the base
  // alone.
  return r ? r->sortingOrder : _currentValue;
}

void MoffleRendererSorter::UpdateSortingOrder(int32_t value) {
  // With a _startValue of 3, a value of 20 gives 23, which is stored, reported to the
  // GameController and drawn with.
  int32_t order = value + _startValue;
  _currentValue = order;
  if (GameController* gc = GameController::Instance()) gc->UpdateMoffleSortingIndex(order);
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sortingOrder = order;
}

void MoffleRendererSorter::MoveRendererToFront(bool toFront) {
  // Counted from _currentValue, so repeated calls don't add up: 23 goes to 31 and back to 23.
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sortingOrder = _currentValue + (toFront ? 8 : 0);
}

void MoffleRendererSorter::SetClothesSprite(const Sprite* sprite) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = sprite;
}

}  // namespace moffles

/*
 * Keeps a sprite's layer and order together with a remembered copy of both. The public setters
 * work out an order and pass it to SetStortingLayerAndIndex, which writes the renderer and the
 * copy and, for a new index, reports the order back to the controller. Awake fills the copy from
 * the start values, and OnEnable applies it again.
 */
#include "game/interaction/RendererSorter.h"

#include "game/core/GameController.h"
#include "platform/Rendering.h"

namespace moffles {

void RendererSorter::Describe(TypeInfo<RendererSorter>& t) {
  t.Field("_startSortingValue", &RendererSorter::_startSortingValue);
  t.Field("_addedSortingValue", &RendererSorter::_addedSortingValue);
  t.Field("_startLayer", &RendererSorter::_startLayer);
}
MOFFLES_COMPONENT(RendererSorter);

void RendererSorter::Awake() {
  _spriteRenderer = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = _spriteRenderer.Get()) r->sortingOrder = _startSortingValue;
  _lastPlacedLayer = _startLayer;
  _lastUsedSortingValue = _startSortingValue;
  // A thing of many layers (a glass and its toppings) starts with orders above 0: whatever lands
  // later must still come in front of all of them.
  if (GameController* gc = GameController::Instance()) gc->UpdateObjectSortingIndex(_startSortingValue);
}

// Passes false because restoring an old order must not be reported as a new one.
void RendererSorter::OnEnable() { SetStortingLayerAndIndex(_lastPlacedLayer, _lastUsedSortingValue, false); }

int32_t RendererSorter::SortingOrder() const {
  const SpriteRenderer* r = _spriteRenderer.Get();
  // Without a renderer the remembered order answers instead.
  return r ? r->sortingOrder : _lastUsedSortingValue;
}

void RendererSorter::SetStortingLayerForSpriteRendererUsingNewIndex(SortingLayers sortingLayer, bool useNewIndex) {
  if (useNewIndex)
    if (GameController* gc = GameController::Instance())
      _lastUsedSortingValue = gc->GetObjectSortingIndex(_addedSortingValue == 0);
  // The offset keeps the sprites of one thing apart: index 12 with an offset of 2 gives 14, and 14
  // is what the controller is told.
  _lastUsedSortingValue += _addedSortingValue;
  SetStortingLayerAndIndex(sortingLayer, _lastUsedSortingValue, useNewIndex);
}

void RendererSorter::SetStortingLayerForSpriteRendererUsingSpecificIndex(SortingLayers sortingLayer, int32_t newIndex) {
  // Index 20 with an offset of 3 gives 23; the controller's counter is not told.
  SetStortingLayerAndIndex(sortingLayer, newIndex + _addedSortingValue, false);
}

void RendererSorter::SetStortingLayerAndIndex(SortingLayers sortingLayer, int32_t newIndex, bool shouldUpdate) {
  if (SpriteRenderer* r = _spriteRenderer.Get()) {
    r->SetSortingLayerName(ToText(sortingLayer));
    r->sortingOrder = newIndex;
  }
  _lastPlacedLayer = sortingLayer;
  _lastUsedSortingValue = newIndex;
  if (shouldUpdate)
    if (GameController* gc = GameController::Instance()) gc->UpdateObjectSortingIndex(newIndex);
}

}  // namespace moffles

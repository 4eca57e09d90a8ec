// One sprite of a movable thing: takes its layer from where the thing is and its order from the
// controller's ever-growing object counter, so the thing put down last is drawn in front.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class RendererSorter : public Component {
 public:
  int32_t SortingOrder() const;
  SortingLayers LastPlacedLayer() const { return _lastPlacedLayer; }
  int32_t AddedSortingValue() const { return _addedSortingValue; }
  void SetStortingLayerForSpriteRendererUsingNewIndex(SortingLayers sortingLayer, bool useNewIndex);
  void SetStortingLayerForSpriteRendererUsingSpecificIndex(SortingLayers sortingLayer, int32_t newIndex);

  void Awake() override;
  void OnEnable() override;
  static void Describe(TypeInfo<RendererSorter>& t);

 private:
  void SetStortingLayerAndIndex(SortingLayers sortingLayer, int32_t newIndex, bool shouldUpdate);

  Ref<SpriteRenderer> _spriteRenderer;
  int32_t _startSortingValue = 0;
  int32_t _addedSortingValue = 0;
  SortingLayers _startLayer = SortingLayers::PlacedForegroundObject;
  SortingLayers _lastPlacedLayer = SortingLayers::PlacedForegroundObject;
  int32_t _lastUsedSortingValue = 0;
};

}  // namespace moffles

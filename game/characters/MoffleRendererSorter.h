// One body-part sprite of a Moffle: its layer and its order within the Moffle, lifted above every
// Moffle placed before when the Moffle is picked up.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class MoffleRendererSorter : public Component {
 public:
  void SetColor(Color c);
  void SetSortingLayer(SortingLayers layer);
  SortingLayers GetSortingLayer() const { return _thisSortingLayer; }
  int32_t GetSortingOrder() const;
  void UpdateSortingOrder(int32_t value);
  void MoveRendererToFront(bool toFront);
  void SetClothesSprite(const Sprite* sprite);
  SpriteRenderer* Renderer() const;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<MoffleRendererSorter>& t);

 private:
  int32_t _startValue = 0;
  int32_t _currentValue = 0;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  SortingLayers _thisSortingLayer = SortingLayers::PlacedForegroundMoffle;
};

}  // namespace moffles

// Settings for an interface element and everything below it: a shared alpha, whether its buttons
// can be used, and whether it takes pointer hits at all (a group that does not block raycasts
// lets touches through to what lies behind, interface or world).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Over the object and its ancestors, enabled groups only: the product of the alphas, and
  // whether every group lets its buttons be used.
  static float AlphaFor(const GameObject* go);
  static bool InteractableFor(const GameObject* go);

  static void Describe(TypeInfo<CanvasGroup>& t);
};

}  // namespace moffles

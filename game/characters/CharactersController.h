// On the game controller's object: keeps, for each of the four Moffles, whether its first
// collider is switched on (that is, whether it can be touched in the room right now).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;

class CharactersController : public Component {
 public:
  Ref<GameObject> DombiTemplate, BimmelTemplate, TivraTemplate, ZibbaTemplate;
  Ref<BoxCollider2D> dombiRenderer, bimmelRenderer, tivraRenderer, zibbaRenderer;
  bool dombiEnabled = false, bimmelEnabled = false, tivraEnabled = false, zibbaEnabled = false;

  void Awake() override;
  void Start() override { Update(); }
  void Update() override;
  static void Describe(TypeInfo<CharactersController>& t);
};

}  // namespace moffles

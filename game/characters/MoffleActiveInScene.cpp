/*
 * Writes the object path of a collider named Dombi to stderr each time this trigger reports it
 * still inside.
 */
#include "game/characters/MoffleActiveInScene.h"

#include <cstdio>

#include "platform/Physics2D.h"

namespace moffles {

MOFFLES_COMPONENT(MoffleActiveInScene);

void MoffleActiveInScene::OnTriggerStay2D(Collider2D& other) {
  GameObject* go = other.gameObject();
  if (go && go->name() == "Dombi")
    std::fprintf(stderr, "MoffleActiveInScene: %s\n", go->Path().c_str());
}

}  // namespace moffles

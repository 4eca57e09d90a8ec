// An interface element that keeps clear of the room's signs (the stairs' arrows): while it is
// shown it moves up or down, as little as it can, so that it never covers one of them, on every
// screen shape. The paints' rows use it: a child must still see where the stairs lead.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class KeepClearOfSigns : public Component {
 public:
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  static void Describe(TypeInfo<KeepClearOfSigns>& t);

 private:
  void FindSigns();

  std::vector<std::string> _signs;  // scene data: the names of the signs to leave uncovered
  float _margin = 12;               // reference units kept free around a sign
  Vec2 _authored{};
  std::vector<Ref<SpriteRenderer>> _found;
  std::string _foundIn;  // the scene the signs were looked up in
};

}  // namespace moffles

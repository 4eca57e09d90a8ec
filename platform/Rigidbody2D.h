// The body marker: kinematic, moved by script. It only groups the colliders on its object and its
// descendants for contacts; its enabled flag does not matter, as long as it exists it groups.
// Final, because colliders find it by its exact type.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Rigidbody2D final : public Component {
 public:
  static void Describe(TypeInfo<Rigidbody2D>& t);
};

}  // namespace moffles

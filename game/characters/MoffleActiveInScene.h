// A diagnostic trigger: while Dombi's collider stays in it, says so in the diagnostic log.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class MoffleActiveInScene : public Component {
 public:
  void OnTriggerStay2D(Collider2D& other) override;
  static void Describe(TypeInfo<MoffleActiveInScene>&) {}
};

}  // namespace moffles

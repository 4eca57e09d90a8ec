/*
 * Describes the body marker component, which binds no fields.
 */
#include "platform/Rigidbody2D.h"

namespace moffles {

void Rigidbody2D::Describe(TypeInfo<Rigidbody2D>&) {}
MOFFLES_COMPONENT(Rigidbody2D);

}  // namespace moffles

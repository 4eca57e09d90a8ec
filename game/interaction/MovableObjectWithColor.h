// Tells which Moffle colour a toothbrush or a record is.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class MovableObjectWithColor : public Component {
 public:
  moffles::MoffleColor MoffleColor() const { return _thisMoffleColor; }
  static void Describe(TypeInfo<MovableObjectWithColor>& t) {
    t.Field("_thisMoffleColor", &MovableObjectWithColor::_thisMoffleColor);
  }

 private:
  moffles::MoffleColor _thisMoffleColor = moffles::MoffleColor::Red;
};

}  // namespace moffles

// What a handed-over object makes a Moffle do.
#pragma once

#include "game/core/Enumerations.h"

namespace moffles {

class Moffle;

class IMoffleActionOnDrop {
 public:
  virtual ~IMoffleActionOnDrop() = default;
  virtual MoffleOnDropAction DroppedOnMoffle(Moffle* moffle) = 0;
};

}  // namespace moffles

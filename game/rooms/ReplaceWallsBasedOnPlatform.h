// Puts a side wall (or a piece standing beside it) at its horizontal place: walls at ±7, the
// pieces beside them at ±7.9.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ReplaceWallsBasedOnPlatform : public Component {
 public:
  enum class WallSide : int32_t { Right = 0, Left = 1 };

  void Awake() override;
  static void Describe(TypeInfo<ReplaceWallsBasedOnPlatform>& t);

 private:
  WallSide _thisWallSide = WallSide::Right;
  bool _isWall = true;
};

}  // namespace moffles

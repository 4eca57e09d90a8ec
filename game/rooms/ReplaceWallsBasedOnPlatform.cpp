/*
 * Moves its object sideways once, in Awake, to a fixed world x picked by two scene fields, leaving
 * y and z as the scene set them.
 */
#include "game/rooms/ReplaceWallsBasedOnPlatform.h"

#include "platform/GameObject.h"

namespace moffles {

void ReplaceWallsBasedOnPlatform::Describe(TypeInfo<ReplaceWallsBasedOnPlatform>& t) {
  RegisterEnum<WallSide>({{"Right", WallSide::Right}, {"Left", WallSide::Left}});
  t.Field("_thisWallSide", &ReplaceWallsBasedOnPlatform::_thisWallSide);
  t.Field("_isWall", &ReplaceWallsBasedOnPlatform::_isWall);
}
MOFFLES_COMPONENT(ReplaceWallsBasedOnPlatform);

void ReplaceWallsBasedOnPlatform::Awake() {
  float x = _isWall ? 7.0f : 7.9f;
  // A piece beside the left wall goes to -7.9.
  if (_thisWallSide == WallSide::Left) x = -x;
  Vec3 p = transform().position();
  transform().SetPosition({x, p.y, p.z});
}

}  // namespace moffles

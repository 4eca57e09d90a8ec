// An object that changes its look while a Moffle holds it (hair-dryer, towel, book …).
#pragma once

namespace moffles {

class Moffle;

class IChangeSprite {
 public:
  virtual ~IChangeSprite() = default;
  // The object is now held by this Moffle, or the Moffle changed its pose; wasDropped only at the
  // hand-over itself.
  virtual void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) = 0;
  virtual void ChangeSpriteOnRemove() = 0;
};

}  // namespace moffles

// A framed picture on a room's wall. Opening it (its activity) makes it the frame the pictures
// page paints into; the picture it shows is remembered per room, one for all frames of a room.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ObjectWithActivity;
class SpriteRenderer;

class FrameWithPicture : public Component {
 public:
  void GetPictureForThisFrame(int32_t index);
  int32_t IdForThisPicture() const { return _idForThisPicture; }

  void Awake() override;
  void Start() override;
  // The room's remembered picture, small in the frame and big in its close-up.
  void SpritesGivenOnArrival(GivenSprites& given) const override;
  static void Describe(TypeInfo<FrameWithPicture>& t);

 private:
  void PictureSelected();

  Ref<SpriteRenderer> _smallPictureSpriteRenderer;
  Ref<SpriteRenderer> _bigPictureSpriteRenderer;
  Ref<ObjectWithActivity> _thisObjectWithActivity;
  int32_t _idForThisPicture = 0;
};

}  // namespace moffles

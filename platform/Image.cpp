/*
 * Works out where a picture goes on screen: DrawRect converts the RectTransform's canvas rectangle
 * to screen pixels and Fit shrinks it to the sprite's shape.
 */
#include "platform/Image.h"

#include "platform/Canvas.h"
#include "platform/RectTransform.h"

namespace moffles {

Rect Image::Fit(Rect box) const {
  if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || box.width <= 0 ||
      box.height <= 0)
    return box;
  float aspect = sprite->size.x / sprite->size.y;
  float w = box.width, h = box.height;
  // A 200 by 100 box and a square sprite: 2 > 1, so w becomes 100 and x moves in by 50.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

Rect Image::DrawRect() const {
  return Fit(Canvas::CanvasToScreen(RectTransform::SpaceOf(gameObject(), true).CanvasRect()));
}

void Image::Describe(TypeInfo<Image>& t) {
  t.Field("sprite", &Image::sprite);
  t.Field("color", &Image::color);
  t.Field("raycastTarget", &Image::raycastTarget);
  t.Field("preserveAspect", &Image::preserveAspect);
}
MOFFLES_COMPONENT(Image);

}  // namespace moffles

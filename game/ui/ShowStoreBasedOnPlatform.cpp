/*
 * At Awake, overwrites the sprite of the Image beside it, if there is one.
 */
#include "game/ui/ShowStoreBasedOnPlatform.h"

#include "platform/Image.h"

namespace moffles {

MOFFLES_COMPONENT(ShowStoreBasedOnPlatform);

void ShowStoreBasedOnPlatform::Awake() {
  if (Image* i = GetComponent<Image>()) i->sprite = _googlePlayStore;
}

}  // namespace moffles

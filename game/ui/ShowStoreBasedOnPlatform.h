// The store badge on a parents' page. We ship to the Google Play store only, so the badge is
// always Google Play's; the App Store's is kept in the scene for a build that needs it.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ShowStoreBasedOnPlatform : public Component {
 public:
  void Awake() override;
  static void Describe(TypeInfo<ShowStoreBasedOnPlatform>& t) {
    t.Field("_appStore", &ShowStoreBasedOnPlatform::_appStore);
    t.Field("_googlePlayStore", &ShowStoreBasedOnPlatform::_googlePlayStore);
  }

 private:
  const Sprite* _appStore = nullptr;
  const Sprite* _googlePlayStore = nullptr;
};

}  // namespace moffles

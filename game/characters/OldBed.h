// A simpler bed with two quilts that only move between a height over a Moffle and a height over
// an empty bed; scene data asks it to.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class OldBed : public Component {
 public:
  enum class QuiltType : int32_t { Main = 0, Second = 1 };

  void ChangePositionOfQuilt(QuiltType type, bool containsMoffle);
  static void Describe(TypeInfo<OldBed>& t);

 private:
  Ref<GameObject> _mainQuiltTransform;
  float _mainQuiltYCoordinateContainMoffle = 0;
  float _mainQuiltYCoordinateWithoutMoffle = 0;
  Ref<GameObject> _secondQuiltTransform;
  float _secondQuiltYCoordinateContainMoffle = 0;
  float _secondQuiltYCoordinateWithoutMoffle = 0;
};

}  // namespace moffles

/*
 * Moves either of a bed's two quilts to one of two set heights, depending on whether a Moffle lies
 * under it.
 */
#include "game/characters/OldBed.h"

#include "platform/GameObject.h"

namespace moffles {

void OldBed::Describe(TypeInfo<OldBed>& t) {
  // Gives the quilt types texts, so that data can name the one to move.
  RegisterEnum<QuiltType>({{"Main", QuiltType::Main}, {"Second", QuiltType::Second}});
  t.Field("_mainQuiltTransform", &OldBed::_mainQuiltTransform);
  t.Field("_mainQuiltYCoordinateContainMoffle", &OldBed::_mainQuiltYCoordinateContainMoffle);
  t.Field("_mainQuiltYCoordinateWithoutMoffle", &OldBed::_mainQuiltYCoordinateWithoutMoffle);
  t.Field("_secondQuiltTransform", &OldBed::_secondQuiltTransform);
  t.Field("_secondQuiltYCoordinateContainMoffle", &OldBed::_secondQuiltYCoordinateContainMoffle);
  t.Field("_secondQuiltYCoordinateWithoutMoffle", &OldBed::_secondQuiltYCoordinateWithoutMoffle);
}
MOFFLES_COMPONENT(OldBed);

void OldBed::ChangePositionOfQuilt(QuiltType type, bool containsMoffle) {
  GameObject* quilt = nullptr;
  float y = 0;
  switch (type) {
    case QuiltType::Main:
      quilt = _mainQuiltTransform.Get();
      y = containsMoffle ? _mainQuiltYCoordinateContainMoffle : _mainQuiltYCoordinateWithoutMoffle;
      break;
    case QuiltType::Second:
      quilt = _secondQuiltTransform.Get();
      y = containsMoffle ? _secondQuiltYCoordinateContainMoffle
                         : _secondQuiltYCoordinateWithoutMoffle;
      break;
  }
  // Stays null if that quilt was not set or the type is neither of the two; nothing moves then.
  if (!quilt) return;
  Vec3 p = quilt->transform().localPosition();
  // Only the height changes: with a height of 1.5, a quilt at (2, 1, 0) goes to (2, 1.5, 0).
  quilt->transform().SetLocalPosition({p.x, y, p.z});
}

}  // namespace moffles

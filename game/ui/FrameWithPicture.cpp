/*
 * Keeps a frame's small and big pictures in step with the id GameController holds for the room.
 * Start loads the current room's id, SpritesGivenOnArrival reports the sprites for the arrival id,
 * and triggering the activity registers this frame as the selected one.
 */
#include "game/ui/FrameWithPicture.h"

#include "game/core/GameController.h"
#include "game/interaction/ObjectWithActivity.h"
#include "platform/Rendering.h"

namespace moffles {

void FrameWithPicture::Describe(TypeInfo<FrameWithPicture>& t) {
  t.Field("_smallPictureSpriteRenderer", &FrameWithPicture::_smallPictureSpriteRenderer);
  t.Field("_bigPictureSpriteRenderer", &FrameWithPicture::_bigPictureSpriteRenderer);
}
MOFFLES_COMPONENT(FrameWithPicture);

void FrameWithPicture::Awake() {
  _thisObjectWithActivity = GetComponent<ObjectWithActivity>();
  if (ObjectWithActivity* a = _thisObjectWithActivity.Get())
    a->triggeredActivity.Add(this, &FrameWithPicture::PictureSelected);
}

void FrameWithPicture::Start() {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  _idForThisPicture = gc->GetPictureIDForCurrentRoom();
  GetPictureForThisFrame(_idForThisPicture);
}

// Changes nothing here: it pairs each renderer present with its sprite and leaves the assignment
// to the caller. The pairs use the same lookups as GetPictureForThisFrame, so both show the same
// picture for the same id.
void FrameWithPicture::SpritesGivenOnArrival(GivenSprites& given) const {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  int32_t id = gc->GetPictureIDOnArrival();
  if (const SpriteRenderer* s = _smallPictureSpriteRenderer.Get())
    given.emplace_back(s, gc->GetSmallPictureWithID(id));
  if (const SpriteRenderer* b = _bigPictureSpriteRenderer.Get())
    given.emplace_back(b, gc->GetBigPictureWithID(id));
}

void FrameWithPicture::PictureSelected() {
  if (GameController* gc = GameController::Instance()) gc->SelectFrameWithPicture(this);
}

void FrameWithPicture::GetPictureForThisFrame(int32_t index) {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  if (SpriteRenderer* s = _smallPictureSpriteRenderer.Get())
    s->sprite = gc->GetSmallPictureWithID(index);
  if (SpriteRenderer* b = _bigPictureSpriteRenderer.Get())
    b->sprite = gc->GetBigPictureWithID(index);
  // The id is stored even if a renderer is missing. When called from Start, this writes back the
  // id just read.
  gc->SetPictureIDForCurrentRoom(index);
}

}  // namespace moffles

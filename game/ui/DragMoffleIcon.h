// One Moffle's spot on the panel: a press brings the Moffle to the finger, a drag hands itself over
// to the Moffle.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Image;
class CanvasGroup;

class DragMoffleIcon : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler {
 public:
  bool isEmpty = true;

  MoffleName NameOfThisMoffle() const { return _nameOfThisMoffle; }
  void SetSprite(const Sprite* sprite);
  void SetColor(Color c);
  void EnableCollider(bool enable);

  // The picture the spot takes as the coming room starts.
  const Sprite* SpriteOnArrival() const override;
  void Awake() override;
  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData&) override {}
  static void Describe(TypeInfo<DragMoffleIcon>& t) {
    t.Field("_nameOfThisMoffle", &DragMoffleIcon::_nameOfThisMoffle);
  }

 private:
  // A press that will never be lifted here: the Moffle of another room goes back where it stood.
  void ForgetPress();
  void EndPeek();
  MoffleName _nameOfThisMoffle = MoffleName::Dombi;
  Vec3 _positionBeforePress{};  // where the Moffle stood when the spot was pressed
  Vec3 _clickedPosition{};
  Ref<Image> _thisImage;
  bool _startedDraggingThisIcon = false;
  Ref<CanvasGroup> _thisCanvasGroup;
  // One finger at a time takes a Moffle out of its spot; -2 while none does.
  int _activePointer = kNoPointer;
  static constexpr int kNoPointer = -2;
};

}  // namespace moffles

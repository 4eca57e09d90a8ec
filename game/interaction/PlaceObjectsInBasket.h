// The basket on the interface: a thing dropped into it lies in it, in view, in every room the
// child walks to, and can be taken out anywhere. It only opens to drops while something is being
// dragged, so it never catches a tap meant for the room behind it.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class PlaceObjectsInBasket : public Component, public IDropHandler {
 public:
  void EnableBasket(bool enable);
  bool IsUsable() const { return _canBeEnabled; }
  // The things lying in the basket (the children of its content node).
  int NumberOfThingsInBasket() const;
  Transform* BasketContent() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDrop(PointerEventData& data) override;
  static void Describe(TypeInfo<PlaceObjectsInBasket>& t);

 private:
  void DraggingObject(bool isDragging);
  // Lays the things side by side across the basket, the latest in front, sticking out of it.
  void ArrangeContent();

  Ref<GameObject> _basketContent;
  float _spacing = 0.55f;        // between the things lying side by side
  float _scaleInBasket = 1.25f;   // things lie a little smaller than in a room, so they fit
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<SpriteRenderer> _basketBackground;
  Ref<SpriteRenderer> _basketForeground;
  bool _canBeEnabled = true;
  Ref<AudioSource> _thisAudioSource;
  int _arrangedCount = -1;
};

}  // namespace moffles

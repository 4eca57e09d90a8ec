// A thing with a close-up activity (a picture frame, the telephone, a drink, the story book). A
// tap on it, or a Moffle being handed it, brings a small button out beside it for a few seconds;
// a tap on that button opens the close-up, slides the matching page of the change panel in, and
// dims and freezes the rest of the house until the panel is closed.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class BoxCollider2D;
class Button;
class Image;
class Moffle;
class MovableObject;
class SpriteRenderer;

class ObjectWithActivity : public Component, public IPointerClickHandler, public IBeginDragHandler {
 public:
  using Activity = Event<>;

  Activity triggeredActivity;
  Activity hidedActivity;

  ChangePanelContent ContentForThisPanel() const { return _contentPanelForThisActivity; }
  bool IsShowingActivityButton() const { return _isShowingActivityButton; }
  GameObject* ActivityCloseUp() const { return _activityCloseUp.Get(); }
  // Awake hides the close-up until the activity opens.
  const GameObject* HiddenOnArrival() const override { return _activityCloseUp.Get(); }

  void ActiateActivityButtonFromMoffle(Moffle* moffle);
  void HideActivity();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<ObjectWithActivity>& t);

 private:
  void ActivateActivityButton();
  void MoveActivityButtonIn(bool moveIn);
  void EnableBothColliderAndUIButton(bool enable);
  void EnableCollider(bool enable);
  void ShowActivity();
  bool CheckIfAcivityShouldBeMirrored() const;
  void ShowButtonImage(bool show);
  void SetButtonInteractable(bool interactable);
  void GiveBackDoorsAndChangeButton();

  Ref<GameObject> _activityCloseUp;
  ChangePanelContent _contentPanelForThisActivity = ChangePanelContent::Nothing;
  Ref<BoxCollider2D> _thisCollider;
  Ref<Button> _activityButton;
  // The button's picture: an interface image, or a sprite for a button standing in the world.
  Ref<Image> _activityButtonImage;
  Ref<SpriteRenderer> _activityButtonSprite;
  Ref<Animator> _activityButtonAnimator;
  bool _isShowingActivityButton = false;
  float _startTime = 0;
  float _showingTimeForActivityButton = 3;
  bool _canBeActivatedByClicking = true;
  Vec3 _activityPosition{0, 0, -0.05f};
  Vec3 _scaleBeforeActivity{1, 1, 1};
  Vec3 _rotationBeforeActivity{};
  bool _hasPoseBeforeActivity = false;
  Ref<MovableObject> _thisMovableObject;
  const AudioClip* _openSound = nullptr;
  Ref<AudioSource> _thisAudioSource;
  Ref<Moffle> _lastUsedMoffle;
  bool _colliderOwedBack = false;  // put away with its button out
};

}  // namespace moffles

// The game interface's controller: the change panel that slides in with one content page at a
// time, and the fade into and out of the change-background mode, in which the room's objects
// turn transparent and untouchable so the child can recolour walls and floor.
#pragma once

#include <map>

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class ChangeButton;
class Image;
class Material;

class GUIController : public Component {
 public:
  static GUIController* Instance() { return _instance.Get(); }
  bool InChangeBackgroundMode() const { return _isInChangeBackgroundMode; }

  void EnableActivityPanel(ChangePanelContent content, bool enable);
  void EnableChangePanel(bool enable);
  void MoveChangePanel(bool moveIn);
  void EnablePanelContent(ChangePanelContent content, bool enable);
  void FadeObjectsOut() { StartFade(false); }
  void FadeObjectsIn() { StartFade(true); }
  // Starts the fade routine; a fade still running gives way to the new one.
  void StartFade(bool fadeIn);
  void ShowFirstButton();
  void LastShownButton(TypeOfGUIButton type, int32_t id);
  void SetNoButtonsToBeShown() { _isShowingAnyButtons = false; }
  void CheckIfAnyButtonsAreOpen(bool isInChangeBackgroundMode);
  void CallbackAfterClosingButton();
  void TurnButtonToExitButton();
  void EnableBasket(bool enable);

  bool IsInExitMode() const { return _isInExitMode; }
  bool IsShowingAnyButtons() const { return _isShowingAnyButtons; }
  bool IsFading() const { return _fadeRoutine != 0; }
  ChangePanelContent LastSelectedChangePanelContent() const {
    return _lastSelectedChangePanelContent;
  }
  GameObject* Page(ChangePanelContent content) const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<GUIController>& t);

 private:
  void ActionOnClosePanel(bool isInChangeBackgroundMode);
  Routine FadeObject(bool fadeIn);
  void BeginFade();
  void EndFade();
  void EnableChangeButton(bool enable);

  static Ref<GUIController> _instance;

  Ref<GameObject> _thisBasket;  // its EnableBasket is called by name
  Ref<GameObject> _changeColor;
  Ref<GameObject> _changePictures;
  Ref<GameObject> _phoneBook;
  Ref<GameObject> _changeDrink;
  Ref<GameObject> _watch;
  Ref<Animator> _changePanelAnimator;
  std::map<ChangePanelContent, Ref<GameObject>> _changePanelContent;
  bool _isInChangeBackgroundMode = false;
  Material* _materialUsedOnObjects = nullptr;
  float _fadingTime = 1;
  float _startTime = 0;
  Ref<ChangeButton> _thisChangeBackgroundButton;
  Ref<Image> _panelBackgroundImage;
  ChangePanelContent _lastSelectedChangePanelContent = ChangePanelContent::Nothing;
  bool _isShowingAnyButtons = false;
  int32_t _lastUsedButtonID = 0;
  TypeOfGUIButton _lastUsedTypeOfGUIButton = TypeOfGUIButton::ColorButton;
  bool _isInExitMode = false;
  bool _wasInBackgroundChangeMode = false;
  RoutineId _fadeRoutine = 0;
};

}  // namespace moffles

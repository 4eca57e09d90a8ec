// The parents' gate: a panel that asks for a year of birth and, for a year far enough back, runs
// its action (the maker's web site or the game's store page). A wrong year empties the field and
// plays the panel's "Show" animation. The addresses, the lowest accepted year and the minimum age
// come from the settings (content/settings.json), never from scene data, so nothing a scene says
// can point the gate somewhere else. Missing or broken gate settings keep the gate shut.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class Button;
class InputField;
class RectTransform;

class ParentsControl : public Component {
 public:
  enum class ActionAtCorrectBirthYear { OpenMoffleWebsite = 0, OpenPlatformStore = 1 };

  // The settings the gate reads.
  static constexpr const char* kWebsiteSetting = "makerWebsiteURL";
  static constexpr const char* kStorePageSetting = "storePageURL";
  static constexpr const char* kLowestYearSetting = "parentsGateLowestBirthYear";
  static constexpr const char* kMinimumAgeSetting = "parentsGateMinimumAge";

  std::function<void()> CorrectBithYearCallback;

  void CheckBirthYear();
  void EnteredWrongBirthYear();
  void DeactivateParentControlPanel();
  void HideParentPage();
  void OpenTuffelbyWebsite();
  void OpenPlatormStoreURLLink();
  InputField* ThisInputField() const;

  void Awake() override;
  void OnEnable() override;
  static void Describe(TypeInfo<ParentsControl>& t);

 private:
  // Whether the year lies in [lowest accepted year, this year − minimum age).
  static bool IsAcceptedBirthYear(int year);

  Ref<Button> _thisCheckButton;
  Ref<Button> _exitButton;
  ActionAtCorrectBirthYear _thisActionAfterCorrectBirthYear =
      ActionAtCorrectBirthYear::OpenMoffleWebsite;
  std::string _urlLinkToGooglePlay;  // the store page setting, read at creation
  Ref<RectTransform> _otherRectTransformToShow;
  Ref<InputField> _thisInputField;
  Ref<GameObject> _thisParentControlPanel;
  Ref<Animator> _thisAnimator;
  bool _isSetUp = false;
};

}  // namespace moffles

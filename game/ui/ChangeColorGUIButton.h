// A colour button of the colours page: paints one background of the room on screen (a wall band
// or the floor) in one Moffle colour. Its mark shows while its colour is that background's
// current colour; the rows of the other backgrounds keep theirs.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Button;
class Image;

class ChangeColorGUIButton : public Component {
 public:
  static Event<BackgroundType, MoffleColor> ClickedOnButtonEvent;

  bool IsMarked() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  static void Describe(TypeInfo<ChangeColorGUIButton>& t);

 private:
  void ChangeColorOfLastSelectedObject();
  void UpdateSelectedColor(BackgroundType background, MoffleColor colour);
  void ShowMark(bool show);

  Ref<Button> _thisButton;
  Ref<AudioSource> _thisAudioSource;
  MoffleColor _colorForThisButton = MoffleColor::Red;
  BackgroundType _backgroundForThisButton = BackgroundType::Top;
  Ref<Image> _selectedColorImage;
};

}  // namespace moffles

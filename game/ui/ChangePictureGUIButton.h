// A picture button of the pictures page: puts its picture into the frame the child opened.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Button;

class ChangePictureGUIButton : public Component {
 public:
  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ChangePictureGUIButton>& t);

 private:
  void ChangePicture();

  Ref<Button> _thisButton;
  Ref<AudioSource> _thisAudioSource;
  int32_t _idForThisPicture = 0;
};

}  // namespace moffles

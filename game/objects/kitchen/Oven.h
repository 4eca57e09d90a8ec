// The cooker: three knobs switch the left hotplate, the oven and the right hotplate. A knob turns
// a quarter when on, its glow warms up, and each knob clicks with its own sound. The cooker starts
// off at every visit: nothing of it is remembered.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class ClickedOnObjectPart;
class SpriteRenderer;

class Oven : public Component {
 public:
  enum class OvenButton : int32_t { Right = 0, Middle = 1, Left = 2 };

  bool IsButtonOn(OvenButton button) const;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Oven>& t);

 private:
  void ClickedOnButton(OvenButton button);
  void ShowGlow(SpriteRenderer* glow, bool on);
  Routine GlowUp(Ref<SpriteRenderer> glow);

  Ref<SpriteRenderer> _ovenHeating;
  Ref<SpriteRenderer> _hotplateLeft, _hotplateRight;
  Ref<ClickedOnObjectPart> _leftButton, _middleButton, _rightButton;
  const AudioClip* _turnOnHotPlateSound = nullptr;
  const AudioClip* _turnOffHotPlateSound = nullptr;
  const AudioClip* _turnOnOvenSound = nullptr;
  const AudioClip* _turnOffOvenSound = nullptr;
  bool _isLeftButtonOn = false, _isMiddleButtonOn = false, _isRightButtonOn = false;
  Vec3 _rotatedVector{0, 0, -90};
  // How long a glow takes to warm up from dark to its full colour.
  float _glowUpTime = 0.6f;
  Ref<AudioSource> _thisAudioSource;
  RoutineId _glowRoutines[3] = {0, 0, 0};
};

}  // namespace moffles

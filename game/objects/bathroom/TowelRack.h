// The rail the towel hangs on: a towel dropped on it is hung up, spread out, with a soft flap.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class GameObject;
class ReceiveDropEffect;

class TowelRack : public Component {
 public:
  void SetTowelToHaning(GameObject* object);
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<TowelRack>& t);

 private:
  Ref<ReceiveDropEffect> _thisTowelRack;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles

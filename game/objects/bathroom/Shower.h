// The bathtub with its shower head, drain plug and soap bottle. The shower fills a plugged tub at
// once; with the plug out the water runs away through the outflow for as long as the drain sound
// lasts. Soap falls from the bottle and stays as bubbles on the water. A Moffle falling into the
// tub bathes there, and toys dropped on the full tub's water float. The house remembers all of it,
// so the bathroom is found as it was left.
#pragma once


#include "game/characters/IMoffleInteractiveObject.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class BoxCollider2D;
class ClickedOnObjectPart;
class GameObject;
class Moffle;
class PressedDownOnObject;
class SpriteRenderer;

class Shower : public Component, public IMoffleInteractiveObject {
 public:
  static Shower* Instance() { return _instance.Get(); }
  static bool HasMoffleInside() { return _hasMoffleInsideBathTube; }

  bool IsBathTubPlugedIn() const { return _isBathTubPlugedIn; }
  bool IsShowerheadWaterRunning() const { return _isShowerheadWaterRunning; }
  bool IsBathTubeFullOfWater() const { return _isBathTubeFullOfWater; }
  bool DoesBathTubContainWater() const { return _doesBathTubContainWater; }
  bool AreSoapBubblesShown() const;
  bool IsOutflowShown() const;
  // Where a bathing Moffle sits.
  Vec3 BathingPosition() const { return transform().position() + _offsetPosition; }
  bool IsBathSoundPlaying() const;
  // Where the water's edges are: a floating toy's middle stays between them.
  float RimLeft() const { return _rimLeft; }
  float RimRight() const { return _rimRight; }
  float WaterLevel() const { return _toyWaterLevel; }
  float TubBottom() const { return _toyBottomLevel; }
  bool IsInsideTub(Vec3 p) const;

  void MoffleFallInToThisBath(Moffle* moffle);
  void RemoveMoffleFromObject() override;
  void PlaceBathTubToy(GameObject* object);
  void SoapBubbleReachEnd();
  void SwitchBathTubPlug();
  void SwitchShowerheadWater();
  void ShowSoapBubbleFallIntoBathtub();
  void HideWater();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<Shower>& t);

 private:
  void HasMoffleInsideBathTube(bool hasMoffle);
  void ShowShowerheadWaterSprites(bool showShowerheadWater);
  void ShowSoapBobblesSprites(bool show);
  void ShowBathTubPlugPluggedInSprites(bool showPlugPluggedInSprite);
  void EnableWaterInsideTube(bool enable);
  void ShowWaterRunningOutOfBathTub(bool showWaterRunningOut);
  void UpdateBathSound();
  void UpdateAllWaterForTheShower();
  void EnableWaterCollider(bool enable);
  // Toys lying in the tub float up with the water and settle on the tub's bottom without it.
  void UpdateToysInTub();
  void FindMoffleInBath();

  static Ref<Shower> _instance;
  static bool _hasMoffleInsideBathTube;

  Ref<GameObject> _bathTubPlug;
  Ref<GameObject> _showerWaters;
  Ref<GameObject> _bathTubWaters;
  Ref<SpriteRenderer> _bathTubPlugIn, _bathTubPlugOut;
  bool _isBathTubPlugedIn = true;
  Ref<SpriteRenderer> _showerheadWater;
  bool _isShowerheadWaterRunning = false;
  Ref<SpriteRenderer> _waterInsideBathTub;
  Ref<BoxCollider2D> _waterInsideBathTubCollider;
  Ref<SpriteRenderer> _waterOutsideBathTub;
  Ref<SpriteRenderer> _soapBubbles;
  bool _isBathTubeFullOfWater = false;
  bool _doesBathTubContainWater = false;
  Ref<ClickedOnObjectPart> _clickedOnShowerheadWater, _clickedOnSoapBottle;
  Ref<PressedDownOnObject> _pressedDownOnBathTubPlug;
  Ref<Animator> _soapBubbleAnimator;
  Ref<AudioSource> _showerheadAudioSource, _bathTubPlugAudioSource, _bathAudioSource;
  const AudioClip* _showerheadSound = nullptr;
  const AudioClip* _bathTubPlugOffWithWaterSound = nullptr;
  const AudioClip* _bathTubPlugOffNOWaterSound = nullptr;
  const AudioClip* _bathTubPlugInSound = nullptr;  // a soft plop: putting the plug back is a touch too
  const AudioClip* _soapSound = nullptr;
  const AudioClip* _toySplashSound = nullptr;  // a toy set down on the water
  Vec3 _offsetPosition{};
  Ref<SpriteRenderer> _waterRenderer;
  // The tub's inside in world units: toys float with their middle between the rims, on the water
  // line while there is water and on the bottom when there is none.
  float _rimLeft = -6.0f, _rimRight = -3.6f;
  float _toyWaterLevel = -1.5f, _toyBottomLevel = -2.0f;
  float _tubTop = -0.6f;
};

}  // namespace moffles

// The bedtime story book. In the room it is a thing to carry and hand over; a Moffle holding it
// reads it (open, facing the child or turned to the side), and its close-up shows the open book,
// whose pages are turned by dragging them across the middle, by a tap or by a swipe. It always
// opens at its first spread when it is handed over.
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "game/interaction/IChangeSprite.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class ObjectWithActivity;
class SpriteRenderer;
class TurnPage;

class BedtimeStoryBook : public Component, public IChangeSprite {
 public:
  enum class PageSide : int32_t { LeftPage = 0, RightPage = 1 };

  int PageCounter() const { return _pageCounter; }
  int HighestPageCounter() const { return _highestValueForPageCounter; }
  MoffleDirection LastUsedMoffleDirection() const { return _lastUsedMoffleDirection; }
  const Sprite* Page(int i) const;

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override;
  void FlipPages(PageSide pageSide);
  const Sprite* GetSpriteForPage(PageSide pageSide, bool getNext) const;
  void PlaySound(PageSide pageSide);
  void UpdateGraphic();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<BedtimeStoryBook>& t);

 private:
  void UpdatePageGraphics(int c);
  void ActivityShown();
  void ActivityHidden();

  const Sprite* _bookClosed = nullptr;
  const Sprite* _bookFrontReading = nullptr;
  const Sprite* _bookSideReading = nullptr;
  std::vector<const Sprite*> _allPages;
  Ref<TurnPage> _rightPageToTurn, _leftPageToTurn;
  Ref<SpriteRenderer> _nextRightPage, _nextLeftPage;
  const AudioClip* _rightPageTurnSound = nullptr;
  const AudioClip* _leftPageTurnSound = nullptr;
  int _highestValueForPageCounter = 0;
  int _pageCounter = 0;
  int _numberOfPages = 0;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<ObjectWithActivity> _thisObjectWithActivity;
  Ref<AudioSource> _thisAudioSource;
  MoffleDirection _lastUsedMoffleDirection = MoffleDirection::Front;
  float _roomScale = 1.6f;
  float _closeUpScale = 1;  // the open book's size on screen, whatever holds the book
};

}  // namespace moffles

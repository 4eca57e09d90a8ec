/*
 * Each update puts the element back at its authored position, measures it on screen against the
 * visible signs, and shifts it vertically until it overlaps none or three moves are spent. The
 * sign renderers are looked up by name and kept until the scene changes or one of them is gone.
 */
#include "game/ui/KeepClearOfSigns.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"

namespace moffles {

void KeepClearOfSigns::Describe(TypeInfo<KeepClearOfSigns>& t) {
  t.Field("_signs", &KeepClearOfSigns::_signs);
  t.Field("_margin", &KeepClearOfSigns::_margin);
}
MOFFLES_COMPONENT(KeepClearOfSigns);

void KeepClearOfSigns::Awake() {
  if (RectTransform* rt = GetComponent<RectTransform>()) _authored = rt->anchoredPosition;
}

void KeepClearOfSigns::OnDisable() {
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->anchoredPosition = _authored;
}

// Names that match no object or no sprite are skipped, and are not tried again until the next
// lookup.
void KeepClearOfSigns::FindSigns() {
  _found.clear();
  for (const std::string& name : _signs)
    if (GameObject* go = GameObject::Find(name))
      if (SpriteRenderer* r = go->GetComponent<SpriteRenderer>()) _found.emplace_back(r);
  _foundIn = SceneManager::activeSceneName();
}

void KeepClearOfSigns::Update() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  bool stale = _foundIn != SceneManager::activeSceneName();
  for (const auto& r : _found) stale = stale || !r.Get();
  if (stale) FindSigns();
  // Measuring starts from the authored place, so shifts never add up from one update to the next.
  rt->anchoredPosition = _authored;
  const Camera& cam = Camera::Main();
  float scale = Canvas::Scale();
  if (scale <= 0) return;
  float margin = _margin * scale;
  float shift = 0;  // screen pixels, down
  // A few passes: moving clear of one sign may bring the row onto another.
  for (int pass = 0; pass < 3; ++pass) {
    Rect row = rt->ScreenRect();
    row.y += shift;
    bool moved = false;
    for (const auto& ref : _found) {
      SpriteRenderer* sign = ref.Get();
      if (!sign || !sign->shown() || !sign->gameObject()->activeInHierarchy()) continue;
      Rect w = sign->WorldBounds();
      // World y grows upward and screen y downward, so the top left world corner gives the
      // smallest screen coordinates.
      Vec2 a = cam.WorldToScreen({w.x, w.y + w.height}), b = cam.WorldToScreen({w.x + w.width, w.y});
      float sx0 = a.x - margin, sx1 = b.x + margin, sy0 = a.y - margin, sy1 = b.y + margin;
      if (row.x >= sx1 || row.x + row.width <= sx0 || row.y >= sy1 || row.y + row.height <= sy0) continue;
      // A row from 100 to 180 and a sign from 150 to 260 give up = 30 and down = 160; the row
      // moves up to end at 150, which no longer counts as overlap. If neither way fits the screen,
      // it goes down.
      float up = row.y + row.height - sy0;   // pixels to move up to pass above it
      float down = sy1 - row.y;              // pixels to move down to pass below it
      bool upFits = row.y - up >= 0;
      bool downFits = row.y + row.height + down <= static_cast<float>(cam.screenHeight());
      if (upFits && (!downFits || up <= down))
        shift -= up;
      else
        shift += down;
      moved = true;
      break;
    }
    if (!moved) break;
  }
  rt->anchoredPosition = {_authored.x, _authored.y - shift / scale};
}

}  // namespace moffles

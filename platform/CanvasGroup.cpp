/*
 * Folds the enabled groups on an object and its ancestors into one answer: alphas multiply, and a
 * single group that is not interactable refuses for all below it. With no group, or a null object,
 * the answers are 1 and true.
 */
#include "platform/CanvasGroup.h"

#include "platform/GameObject.h"

namespace moffles {

namespace {
template <class F>
void ForEachGroupAbove(const GameObject* go, F&& f) {
  // Only the group's own switch is tested, so a group on an inactive object still counts.
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && c->enabled()) f(*g);
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* go) {
  float a = 1;
  ForEachGroupAbove(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject* go) {
  bool ok = true;
  ForEachGroupAbove(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
MOFFLES_COMPONENT(CanvasGroup);

}  // namespace moffles

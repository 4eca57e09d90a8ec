/*
 * Turns queued pointer and key input into handler calls on the objects under the pointers. The
 * queueing functions only record; ProcessFrame replays the batch in arrival order, hit-tests the
 * pointers and drives press, drag, release and hover. EndFrame has to follow in the same frame,
 * because it ends the one-frame life of key presses and finished touches. A gesture's state lives
 * in a Pointer slot that remembers objects through weak handles, and since handlers may destroy or
 * switch off objects, those handles are read again through Usable between calls.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cassert>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"

namespace moffles {

struct PointerSystem::Queued {
  enum class Kind { Down, Move, Up, Cancel } kind;
  int id;
  Vec2 position;
};

struct PointerSystem::Pointer {
  // A mouse slot stays in use between presses, so it can hover with down false; a finger's slot is
  // given up when the finger is released.
  bool inUse = false;
  bool down = false;
  long hitSerial = 0;  // the ProcessFrame that last hit-tested this pointer
  PointerEventData data;
  // What the pointer hovers: the hit object first, then its ancestors up to the root.
  std::vector<Ref<GameObject>> hovered;
  std::vector<Ref<GameObject>> chain;  // scratch for the next hover
  Pointer() {
    hovered.reserve(32);
    chain.reserve(32);
  }
};

namespace {

GameObject* ParentOf(const GameObject* go) {
  Transform* p = go->transform().parent();
  return p ? p->gameObject() : nullptr;
}

// The first object from `hit` up with a begin-drag or drag handler.
GameObject* DragHandlerOf(GameObject* hit) {
  for (GameObject* go = hit; go; go = ParentOf(go))
    if (ExecuteEvents::CanHandle<IBeginDragHandler>(go) ||
        ExecuteEvents::CanHandle<IDragHandler>(go))
      return go;
  return nullptr;
}

GameObject* Usable(const Ref<GameObject>& r) {
  GameObject* go = r.Get();
  return ExecuteEvents::Usable(go) ? go : nullptr;
}

bool IsFinger(int id) {
  return id != PointerSystem::kMousePointer;
}

// Draw order of a world object for the hit test: layer, then order; objects with no renderer
// at all come behind every object with one.
struct DrawKey {
  bool hasRenderer = false;
  int layer = 0;
  int32_t order = 0;
  bool InFrontOf(const DrawKey& o) const {
    // The order is strict: for equal keys neither side is in front, and WorldHit then decides by
    // z. Layer outranks order, so layer 2 with order 0 beats layer 1 with order 50.
    if (hasRenderer != o.hasRenderer) return hasRenderer;
    if (layer != o.layer) return layer > o.layer;
    return order > o.order;
  }
};

// Searches the whole subtree, carrying the best key found so far through the recursion. An
// inactive child is skipped together with everything below it.
void FrontmostRendererBelow(const GameObject* go, DrawKey& best) {
  for (Transform* t : go->transform().children()) {
    const GameObject* child = t->gameObject();
    if (!child->activeInHierarchy()) continue;
    if (const SpriteRenderer* r = child->GetComponent<SpriteRenderer>(); r && r->shown()) {
      DrawKey k{true, r->sortingLayerIndex(), r->sortingOrder};
      if (!best.hasRenderer || k.InFrontOf(best)) best = k;
    }
    FrontmostRendererBelow(child, best);
  }
}

DrawKey DrawKeyOf(const GameObject* go) {
  // The object's own renderer settles the key, shown or not; the children are searched only when
  // it has none.
  if (const SpriteRenderer* r = go->GetComponent<SpriteRenderer>())
    return {true, r->sortingLayerIndex(), r->sortingOrder};
  DrawKey best;
  FrontmostRendererBelow(go, best);
  return best;
}

}  // namespace

PointerSystem::PointerSystem(Engine& engine) : _engine(engine) {
  _queue.reserve(64);
  _processing.reserve(64);
  _pointers.reserve(16);
  _touches.reserve(16);
  _colliders.reserve(64);
}

PointerSystem::~PointerSystem() = default;

// ---- Queueing ---------------------------------------------------------------------------------

void PointerSystem::PointerDown(int id, Vec2 s) {
  _queue.push_back({Queued::Kind::Down, id, s});
}
void PointerSystem::PointerMove(int id, Vec2 s) {
  _queue.push_back({Queued::Kind::Move, id, s});
}
void PointerSystem::PointerUp(int id, Vec2 s) {
  _queue.push_back({Queued::Kind::Up, id, s});
}
void PointerSystem::PointerCancel(int id) {
  _queue.push_back({Queued::Kind::Cancel, id, {}});
}
void PointerSystem::KeyDown(KeyCode key) {
  // One bit per key, so repeated presses before a frame count once. The key's value must be below
  // the bit width of unsigned for the shift to be valid.
  _keysQueued |= 1u << static_cast<unsigned>(key);
}

// ---- The frame ----------------------------------------------------------------------------------

void PointerSystem::ProcessFrame() {
  // A key pressed by a handler during this batch lands in _keysQueued after this copy, so it shows
  // in the next frame.
  _keysNow = _keysQueued;
  _keysQueued = 0;
  ++_serial;
  // Events queued by handlers while this batch runs wait for the next frame.
  _processing.swap(_queue);
  for (const Queued& q : _processing) {
    switch (q.kind) {
      case Queued::Kind::Down:
        Down(q.id, q.position);
        break;
      case Queued::Kind::Move:
        Move(q.id, q.position);
        break;
      case Queued::Kind::Up:
        Up(q.id, q.position);
        break;
      case Queued::Kind::Cancel:
        Cancel(q.id);
        break;
    }
  }
  // Must be empty before the next swap, which hands this buffer to _queue; leftovers would be
  // replayed as new input.
  _processing.clear();
  // Things move under a still pointer too: keep what it hovers up to date.
  for (size_t i = 0; i < _pointers.size(); ++i) {
    Pointer& p = *_pointers[i];
    if (!p.inUse || p.hitSerial == _serial) continue;  // moved this frame: already up to date
    p.hitSerial = _serial;
    GameObject* hit = HitTest(p.data.position);
    p.data.pointerCurrentHit = hit;
    UpdateHover(p, hit);
  }
}

void PointerSystem::EndFrame() {
  _keysNow = 0;
  // A finished touch stays readable for the frame in which it ended and goes only now. The others
  // fall back to Stationary with no movement until another event arrives.
  std::erase_if(_touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

// ---- Pointers -----------------------------------------------------------------------------------

PointerSystem::Pointer* PointerSystem::Find(int id) {
  for (auto& p : _pointers)
    if (p->inUse && p->data.pointerId == id) return p.get();
  return nullptr;
}

const PointerSystem::Pointer* PointerSystem::Find(int id) const {
  for (auto& p : _pointers)
    if (p->inUse && p->data.pointerId == id) return p.get();
  return nullptr;
}

// Returns the slot this id already holds, untouched, or else takes a free one and resets its
// gesture and hover, so nothing of an earlier pointer shows through.
PointerSystem::Pointer& PointerSystem::Acquire(int id) {
  if (Pointer* p = Find(id)) return *p;
  Pointer* slot = nullptr;
  for (auto& p : _pointers)
    if (!p->inUse) {
      slot = p.get();
      break;
    }
  if (!slot) {
    // Each slot is its own heap object, so a Pointer reference held elsewhere survives the growth
    // of this vector.
    _pointers.push_back(std::make_unique<Pointer>());
    slot = _pointers.back().get();
  }
  slot->inUse = true;
  slot->down = false;
  slot->data = PointerEventData{};
  slot->data.pointerId = id;
  slot->hovered.clear();
  return *slot;
}

// Moves the pointer to `screen` and finds what lies under it.
void PointerSystem::Step(Pointer& p, Vec2 screen) {
  // Taken before the position is overwritten: from (100, 40) to (112, 40) the delta is (12, 0).
  p.data.delta = screen - p.data.position;
  p.data.position = screen;
  p.data.worldPosition = Camera::Main().ScreenToWorld(screen);
  p.data.pointerCurrentHit = HitTest(screen);
  p.hitSerial = _serial;
}

void PointerSystem::Down(int id, Vec2 screen) {
  Pointer& p = Acquire(id);
  if (p.down) {
    Release(p, true);  // its release was lost: the old gesture ends without effects
    // Release gives a finger's slot back, but the new press goes on using it.
    p.inUse = true;
  }
  PointerEventData& d = p.data;
  d.position = screen;
  d.pressPosition = screen;
  d.delta = {};
  d.worldPosition = d.pressWorldPosition = Camera::Main().ScreenToWorld(screen);
  d.dragging = false;
  d.eligibleForClick = true;
  d.pointerPress = d.pointerClick = d.pointerDrag = d.rawPointerPress = nullptr;
  p.down = true;
  if (IsFinger(id)) TouchEvent(id, screen, TouchPhase::Began);

  GameObject* hit = HitTest(screen);
  d.pointerCurrentHit = hit;
  p.hitSerial = _serial;
  // Hover is updated before the press is sent, so enter handlers run ahead of OnPointerDown.
  UpdateHover(p, hit);
  hit = Usable(d.pointerCurrentHit);  // an enter handler may have removed it

  // Press, click and drag handlers are looked up separately and may be different ancestors:
  // pressing a button inside a draggable panel can give the press to the button and the drag to
  // the panel.
  GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  d.rawPointerPress = hit;
  d.pointerDrag = DragHandlerOf(hit);
  // The background stands in only when nothing from the hit object upwards wants a press, a click
  // or a drag.
  if (!press && !click && !d.pointerDrag) click = BackgroundFor(hit);
  // An object that only handles clicks still counts as pressed, so a drag starting on another
  // object takes the press from it and cancels its click.
  d.pointerPress = press ? press : click;
  d.pointerClick = click;
  if (press)
    ExecuteEvents::Execute<IPointerDownHandler>(press, &IPointerDownHandler::OnPointerDown, d);
}

void PointerSystem::Move(int id, Vec2 screen) {
  Pointer* p = Find(id);
  if (!p) {
    if (IsFinger(id)) return;  // a finger that is not down does not exist
    p = &Acquire(id);
    // Without this, the first mouse event would report a jump from (0, 0) as its delta.
    p->data.position = screen;
  }
  if (IsFinger(id)) TouchEvent(id, screen, TouchPhase::Moved);
  Step(*p, screen);
  // The drag first, so whatever the pointer comes over already sees the drag that brought it.
  if (p->down) ProcessDrag(*p);
  // The hit is read again because a drag handler may have destroyed or switched off that object.
  if (p->inUse) UpdateHover(*p, Usable(p->data.pointerCurrentHit));
}

void PointerSystem::Up(int id, Vec2 screen) {
  Pointer* p = Find(id);
  if (!p || !p->down) {
    // A mouse release without a press still tells where the mouse is, so it is handled as a plain
    // move.
    if (!IsFinger(id)) Move(id, screen);
    return;
  }
  if (IsFinger(id)) TouchEvent(id, screen, TouchPhase::Ended);
  // Moves first, so that click and drop are judged at the release point. ProcessDrag is not called
  // here: a jump that arrives only with the release starts no drag.
  Step(*p, screen);
  Release(*p, false);
  if (p->inUse) UpdateHover(*p, Usable(p->data.pointerCurrentHit));  // the mouse stays
}

void PointerSystem::Cancel(int id) {
  Pointer* p = Find(id);
  if (!p || !p->down) return;
  // A cancel carries no position, so the last known one is reported.
  if (IsFinger(id)) TouchEvent(id, p->data.position, TouchPhase::Canceled);
  Release(*p, true);
}

void PointerSystem::ProcessDrag(Pointer& p) {
  PointerEventData& d = p.data;
  if (!d.dragging) {
    GameObject* drag = Usable(d.pointerDrag);
    if (!drag) return;
    // Measured from the press, not from the last step, so small moves add up: with a threshold of
    // 10, steps of 4 pixels in one direction reach 4, 8 and 12, and the third starts the drag.
    if (Vec2::Distance(d.position, d.pressPosition) < dragThreshold()) return;
    // An object that takes both press and drag keeps its press: its pointer up waits for the
    // release, and it can still be clicked there.
    if (!(d.pointerPress == d.pointerDrag)) {
      // The press gives way to the drag: it is released now and will not click.
      if (GameObject* press = Usable(d.pointerPress))
        ExecuteEvents::Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, d);
      d.pointerPress = nullptr;
      d.eligibleForClick = false;
    }
    // Set before the begin-drag call, so that a HandOverDrag made inside that handler ends the old
    // drag and begins the new one.
    d.dragging = true;
    if ((drag = Usable(d.pointerDrag)))
      ExecuteEvents::Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, d);
  }
  // The begin-drag may have handed the drag to another object: read the target again.
  if (!p.down || !d.dragging) return;
  if (GameObject* drag = Usable(d.pointerDrag))
    ExecuteEvents::Execute<IDragHandler>(drag, &IDragHandler::OnDrag, d);
}

// Ends a gesture in a fixed order: pointer up, click, drop, end drag. A cancelled one skips click
// and drop but still sends pointer up and end drag, so handlers can undo what they began.
void PointerSystem::Release(Pointer& p, bool cancelled) {
  PointerEventData& d = p.data;
  p.down = false;  // handlers that query the pointer see it released
  if (GameObject* press = Usable(d.pointerPress))
    ExecuteEvents::Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, d);
  if (!cancelled && d.eligibleForClick) {
    GameObject* over = Usable(d.pointerCurrentHit);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!click && !ExecuteEvents::GetEventHandler<IPointerDownHandler>(over) && !DragHandlerOf(over))
      click = BackgroundFor(over);
    // The click handler found now must be the one found at the press. Releasing over another child
    // of the same button still clicks it; releasing over a different button clicks neither.
    if (click && d.pointerClick == click)
      ExecuteEvents::Execute<IPointerClickHandler>(click, &IPointerClickHandler::OnPointerClick, d);
  }
  if (d.dragging) {
    // A drop needs something dropped: a dragged object that is gone drops nothing.
    if (!cancelled && Usable(d.pointerDrag))
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(Usable(d.pointerCurrentHit),
                                                    &IDropHandler::OnDrop, d);
    if (GameObject* drag = Usable(d.pointerDrag))
      ExecuteEvents::Execute<IEndDragHandler>(drag, &IEndDragHandler::OnEndDrag, d);
  }
  // Cleared only after the handlers have run, since they receive this same data and may read the
  // press and drag from it.
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = d.pointerClick = d.pointerDrag = nullptr;
  if (IsFinger(d.pointerId)) {
    // A lifted finger hovers nothing.
    UpdateHover(p, nullptr);
    p.inUse = false;
  }
}

// Gives a running or possible drag to another object. It does nothing unless the pointer is down
// and the new target is usable.
void PointerSystem::HandOverDrag(PointerEventData& data, GameObject* newTarget) {
  Pointer* p = nullptr;
  for (auto& slot : _pointers)
    if (&slot->data == &data) p = slot.get();
  // The caller may pass a copy of the event data; then the pointer is found by id, and the copy's
  // pointerDrag is updated along with the slot's.
  if (!p) p = Find(data.pointerId);
  if (!p || !p->down || !ExecuteEvents::Usable(newTarget)) return;
  PointerEventData& d = p->data;
  // The drag goes to the nearest object from newTarget upwards that handles drags, or to newTarget
  // itself when none does.
  GameObject* target = DragHandlerOf(newTarget);
  if (!target) target = newTarget;
  if (d.dragging) {
    GameObject* old = Usable(d.pointerDrag);
    if (old != target) {
      // The old object gets its end-drag while pointerDrag still names it; only then does the new
      // one take over.
      if (old) ExecuteEvents::Execute<IEndDragHandler>(old, &IEndDragHandler::OnEndDrag, d);
      d.pointerDrag = target;
      if (&data != &d) data.pointerDrag = target;
      if (ExecuteEvents::Usable(target))
        ExecuteEvents::Execute<IBeginDragHandler>(target, &IBeginDragHandler::OnBeginDrag, d);
    }
  } else {
    // No drag has begun yet, so no handler is called; the new target gets its begin-drag once the
    // threshold is crossed.
    d.pointerDrag = target;
  }
  if (&data != &d) data.pointerDrag = d.pointerDrag;
}

// ---- Hover --------------------------------------------------------------------------------------

void PointerSystem::UpdateHover(Pointer& p, GameObject* hit) {
  if (!ExecuteEvents::Usable(hit)) hit = nullptr;
  // The front entry is the hit object itself; if it is the same as before, there is nothing to
  // enter or leave.
  if (hit && !p.hovered.empty() && p.hovered.front() == hit) return;
  if (!hit && p.hovered.empty()) return;

  p.chain.clear();
  for (GameObject* go = hit; go; go = ParentOf(go)) p.chain.emplace_back(go);

  // The first object of the new chain that was already hovered is shared by both.
  GameObject* shared = nullptr;
  // Moving from A to B, both children of P under root R, compares B, P, R with A, P, R and finds
  // P. Only A is exited and only B entered; P and R hear nothing.
  for (const auto& r : p.chain) {
    GameObject* go = r.Get();
    for (const auto& h : p.hovered)
      if (h.Get() == go) {
        shared = go;
        break;
      }
    if (shared) break;
  }

  PointerEventData& d = p.data;
  std::swap(p.hovered, p.chain);  // `chain` now holds the old hover
  for (const auto& r : p.chain) {
    GameObject* go = r.Get();
    // The null check matters when nothing is shared: a destroyed entry also reads as null, and
    // without the check it would match and keep the ancestors after it from getting their exit.
    if (go && go == shared) break;
    if (ExecuteEvents::Usable(go))
      ExecuteEvents::Execute<IPointerExitHandler>(go, &IPointerExitHandler::OnPointerExit, d);
  }
  // Set between the two loops: exit handlers still see the old pointerEnter, enter handlers the
  // new one.
  d.pointerEnter = hit;
  for (const auto& r : p.hovered) {
    GameObject* go = r.Get();
    if (go && go == shared) break;
    if (ExecuteEvents::Usable(go))
      ExecuteEvents::Execute<IPointerEnterHandler>(go, &IPointerEnterHandler::OnPointerEnter, d);
  }
  p.chain.clear();
}

// ---- The background ------------------------------------------------------------------------------

GameObject* PointerSystem::backgroundTarget() const { return Usable(_background); }

GameObject* PointerSystem::BackgroundFor(GameObject* hit) const {
  if (hit && hit->GetComponent<RectTransform>()) return nullptr;  // the interface takes its own
  return Usable(_background);
}

// ---- Hit test -----------------------------------------------------------------------------------

GameObject* PointerSystem::HitTest(Vec2 screen) {
  const Camera& cam = Camera::Main();
  // The right and bottom edges are exclusive: on a screen 800 wide, x = 799 can hit and x = 800
  // cannot.
  if (screen.x < 0 || screen.y < 0 || screen.x >= cam.screenWidth() ||
      screen.y >= cam.screenHeight())
    return nullptr;  // released outside the window
  // An interface hit wins over the world, whatever the sorting layers there.
  if (GameObject* ui = Canvas::Raycast(screen)) return ui;
  return WorldHit(screen);
}

GameObject* PointerSystem::WorldHit(Vec2 screen) {
  Vec2 world = Camera::Main().ScreenToWorld(screen);
  _colliders.clear();
  _engine.physics().OverlapPointAll(world, _colliders, true);
  GameObject* best = nullptr;
  DrawKey bestKey;
  float bestZ = 0;
  for (Collider2D* c : _colliders) {
    GameObject* go = c->gameObject();
    // An object may have several colliders under the point; another one of the current best
    // changes nothing.
    if (!ExecuteEvents::Usable(go) || go == best) continue;
    DrawKey key = DrawKeyOf(go);
    float z = go->transform().worldZ();
    // Draw order decides first and z only breaks ties, the smaller being in front: with equal
    // layer and order, z 0 beats z 2. If z is equal as well, the object found earlier stays.
    bool front = !best || key.InFrontOf(bestKey) || (!bestKey.InFrontOf(key) && z < bestZ);
    if (front) {
      best = go;
      bestKey = key;
      bestZ = z;
    }
  }
  return best;
}

// ---- Touches and keys
// -----------------------------------------------------------------------------

Touch* PointerSystem::TouchFor(int fingerId) {
  for (Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void PointerSystem::TouchEvent(int fingerId, Vec2 screen, TouchPhase phase) {
  Touch* t = TouchFor(fingerId);
  if (!t) {
    // A move, end or cancel for a finger with no touch on record is dropped.
    if (phase != TouchPhase::Began) return;
    _touches.push_back(Touch{fingerId, screen, {}, TouchPhase::Began});
    return;
  }
  if (phase == TouchPhase::Began) {
    // Lifted and pressed again within one frame: a new touch.
    *t = Touch{fingerId, screen, {}, TouchPhase::Began};
    return;
  }
  // Adds up over the frame: moves from x = 10 to 14 and then to 20 give 4 + 6 = 10. EndFrame sets
  // it back to zero.
  t->deltaPosition += screen - t->position;
  t->position = screen;
  // A touch that began this frame keeps saying so until the frame is over.
  if (phase == TouchPhase::Moved && t->phase == TouchPhase::Began) return;
  // Ended and Canceled do replace Began, so a tap that starts and ends within one frame shows only
  // its end.
  t->phase = phase;
}

const Touch& PointerSystem::GetTouch(int index) const {
  // A bad index stops a build with asserts on; with them off, an empty touch is returned. The
  // reference otherwise points into _touches, so it must not be kept across later touch events.
  assert(index >= 0 && index < touchCount());
  static const Touch none{};
  if (index < 0 || index >= touchCount()) return none;
  return _touches[static_cast<size_t>(index)];
}

bool PointerSystem::GetKeyDown(KeyCode key) const {
  return (_keysNow >> static_cast<unsigned>(key)) & 1u;
}

// Null for a mouse that has sent no event yet and for a finger that has been lifted.
const PointerEventData* PointerSystem::pointer(int pointerId) const {
  const Pointer* p = Find(pointerId);
  return p ? &p->data : nullptr;
}

bool PointerSystem::IsPointerDown(int pointerId) const {
  const Pointer* p = Find(pointerId);
  return p && p->down;
}

int PointerSystem::pointersDown() const {
  int n = 0;
  for (auto& p : _pointers)
    if (p->inUse && p->down) ++n;
  return n;
}

// ---- Facade
// ---------------------------------------------------------------------------------------

int Input::touchCount() {
  return Engine::Current().input().touchCount();
}
// Returns a copy, which the caller can keep after the touch list changes.
Touch Input::GetTouch(int index) {
  return Engine::Current().input().GetTouch(index);
}
bool Input::GetKeyDown(KeyCode key) {
  return Engine::Current().input().GetKeyDown(key);
}

}  // namespace moffles

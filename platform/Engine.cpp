/*
 * Runs the game: it keeps the lists of live objects and components, delivers their lifecycle
 * calls, steps the frame in a fixed order, swaps scenes, and resumes routines and delayed calls.
 * Objects enter the lists through Attach; Activate then wakes their components and queues them for
 * Start. Destroy and LoadScene only record a request made during a frame, because the frame's
 * loops walk these lists by index. A destroyed entry becomes null first, and FlushDestroys closes
 * the gaps.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Memory.h"
#include "platform/Physics2D.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

namespace moffles {

namespace {
Engine* g_current = nullptr;
}

// One started routine. The list holds entries by pointer, so an entry stays in place when a
// running routine starts others and the vector grows. A finished entry is ignored at once and
// erased at the end of a later pass.
struct Engine::RoutineEntry {
  RoutineId id = 0;
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;  // identity only, for StopRoutines
  Routine::Handle handle;
  RoutineWait wait;
  double wakeTime = 0;
  long suspendedFrame = 0;
  bool finished = false;
  bool running = false;
};

struct Engine::InvokeEntry {
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  std::string method;
  double time = 0;
  // The frame of the request; RunInvokes leaves the entry alone until a later one.
  long frame = 0;
  bool done = false;
};

Engine::Engine()
    : _physics(std::make_unique<PhysicsWorld>(*this)),
      _input(std::make_unique<PointerSystem>(*this)),
      _animation(std::make_unique<AnimationSystem>(*this)),
      _audio(std::make_unique<AudioMixer>()),
      _application(std::make_unique<Application>()) {
  // Set after the subsystems are built, so their constructors must not call Current().
  assert(g_current == nullptr && "one engine at a time");
  g_current = this;
  _routines.reserve(64);
  _invokes.reserve(64);
}

Engine::~Engine() {
  // Tear down without lifecycle calls beyond OnDisable/OnDestroy, newest scene first.
  for (GameObject* go : RootObjects()) DestroyNow(go);
  for (auto& r : _routines)
    if (r->handle) r->handle.destroy();
  _routines.clear();
  // Cleared last: components reach the engine through Current() while they are torn down, as a
  // collider does in OnDisable.
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- Objects --------------------------------------------------------------------------------

GameObject* Engine::NewObject(std::string name) { return new GameObject(this, std::move(name)); }

// Puts an object on the live lists without any lifecycle call. A parent must be attached before
// its children, since a child takes its active state from the parent's here. The stored indices
// let a destroy find the entries without a search.
void Engine::Attach(GameObject* go, int scene) {
  go->_attached = true;
  if (!go->transform().parent()) go->_scene = scene;
  go->_engineIndex = _objects.size();
  _objects.push_back(go);
  for (auto& c : go->_components) {
    c->_engineIndex = _components.size();
    _components.push_back(c.get());
  }
  bool parentActive = !go->transform().parent() || go->transform().parent()->gameObject()->activeInHierarchy();
  go->_activeInHierarchy = parentActive && go->_activeSelf;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  GameObject* go = NewObject(std::move(name));
  if (parent) {
    go->transform()._parent = parent;
    parent->_children.push_back(&go->transform());
  }
  Attach(go, _sceneIndex);
  return go;
}

// Linked to its parent but kept off the live lists. While _attached is false, adding or switching
// its components and changing its active state reach no lifecycle call.
GameObject* Engine::CreateDraftObject(std::string name, GameObject* parent) {
  GameObject* go = NewObject(std::move(name));
  if (parent) {
    go->transform()._parent = &parent->transform();
    parent->transform()._children.push_back(&go->transform());
  }
  return go;
}

Engine::LifecycleScope::LifecycleScope(Engine& e) : engine(e) { ++engine._lifecycleDepth; }

// Scopes nest, and only the outermost one outside a frame flushes. An object that calls Destroy on
// itself in Awake is therefore not freed while that Awake is still running.
Engine::LifecycleScope::~LifecycleScope() {
  if (--engine._lifecycleDepth == 0 && !engine._inFrame) engine.FlushDestroys();
}

void Engine::OnComponentAdded(Component* c) {
  GameObject* go = c->gameObject();
  if (!go->_attached) return;  // a draft: installed later
  LifecycleScope scope(*this);
  c->_engineIndex = _components.size();
  _components.push_back(c);
  Activate(c);
}

// Brings a component as far into life as its state allows, and can be called again: _awoken limits
// Awake to one call, and _enableCalled pairs each OnEnable with one OnDisable. A disabled
// component on an active object still gets its Awake.
void Engine::Activate(Component* c) {
  GameObject* go = c->gameObject();
  // An object on its way out comes to life no more: a component switched on from the teardown's
  // own OnDisable or OnDestroy would register with the world and outlive its object.
  if (!go->_attached || !go->activeInHierarchy() || c->_destroyRequested || go->_destroyRequested)
    return;
  if (!c->_awoken) {
    c->_awoken = true;
    c->Awake();
    if (!go->activeInHierarchy()) return;  // Awake may switch its own object off
  }
  // Read after Awake, which may have switched the component off, or off and on again, in which
  // case a nested Activate has already called OnEnable.
  if (c->_enabled && !c->_enableCalled) {
    c->_enableCalled = true;
    c->OnEnable();
    // Switched off and on before its Start, a component is queued twice; RunPendingStarts passes
    // over the second entry because _started is set by then.
    if (!c->_started) _startQueue.push_back(c);
  }
}

void Engine::Deactivate(Component* c) {
  if (!c->_enableCalled) return;
  // Cleared before the call, so switching off again from inside OnDisable does not deliver it
  // twice.
  c->_enableCalled = false;
  c->OnDisable();
}

void Engine::OnEnabledChanged(Component* c) {
  if (!c->gameObject()->_attached) return;
  LifecycleScope scope(*this);
  if (c->_enabled)
    Activate(c);
  else
    Deactivate(c);
}

void Engine::OnActiveChanged(GameObject* go) {
  if (!go->_attached) return;
  LifecycleScope scope(*this);
  // Recompute the subtree, then deliver the changes top-down.
  std::vector<GameObject*> changed;
  // The flags of the whole subtree are settled before any call goes out, so an OnEnable that looks
  // at a child sees its new state. If a parent is switched on and its child has _activeSelf false,
  // only the parent is reported, and everything below the child stays off.
  auto visit = [&](auto& self, GameObject* o, bool parentActive) -> void {
    bool now = parentActive && o->_activeSelf;
    if (now != o->_activeInHierarchy) changed.push_back(o);
    o->_activeInHierarchy = now;
    for (Transform* t : o->transform().children()) self(self, t->gameObject(), now);
  };
  Transform* parent = go->transform().parent();
  visit(visit, go, !parent || parent->gameObject()->activeInHierarchy());
  for (GameObject* o : changed) {
    if (o->_activeInHierarchy) {
      // Walked by index, since a callback may add components and move the vector's storage.
      for (size_t i = 0; i < o->_components.size(); ++i) Activate(o->_components[i].get());
    } else {
      for (size_t i = 0; i < o->_components.size(); ++i) Deactivate(o->_components[i].get());
      StopRoutinesOf(o);
    }
  }
}

// Marks the object and queues it; a second request is ignored. It is freed at once when no frame
// or lifecycle scope is open, otherwise when that ends. Until then the pointer stays valid, though
// Find no longer returns the object.
void Engine::Destroy(GameObject* go) {
  if (!go || go->_destroyRequested) return;
  go->_destroyRequested = true;
  _destroyQueue.push_back(go);
  if (!_inFrame && _lifecycleDepth == 0) FlushDestroys();
}

void Engine::Destroy(Component* c) {
  if (!c || c->_destroyRequested) return;
  c->_destroyRequested = true;
  _componentDestroyQueue.push_back(c);
  if (!_inFrame && _lifecycleDepth == 0) FlushDestroys();
}

// Frees the whole subtree before returning, even inside a frame, so the caller must not touch the
// object or its components afterwards. Inside a frame the lists keep null entries until the flush
// at its end.
void Engine::DestroyImmediate(GameObject* go) {
  if (!go) return;
  DestroyNow(go);
  if (!_inFrame) FlushDestroys();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  Transform* root = go->transform().root();
  // ReplaceScene looks at roots only, so marking the root carries the whole tree over.
  root->gameObject()->_scene = GameObject::kPersistentScene;
}

// Works in passes over the subtree: OnDisable everywhere, then OnDestroy along with the end of
// routines and delayed calls, then the freeing. Nothing of the subtree is deleted before its last
// callback, so these calls can still reach parents and children.
void Engine::DestroyNow(GameObject* go) {
  // Collect the subtree, parents first.
  std::vector<GameObject*> subtree;
  auto collect = [&](auto& self, GameObject* o) -> void {
    subtree.push_back(o);
    for (Transform* t : o->transform().children()) self(self, t->gameObject());
  };
  collect(collect, go);
  for (GameObject* o : subtree) {
    o->_destroyRequested = true;
    for (size_t i = 0; i < o->_components.size(); ++i) Deactivate(o->_components[i].get());
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      c->_destroyRequested = true;
      if (c->_awoken) c->OnDestroy();
      StopRoutines(c);
      CancelInvoke(c, "");
    }
  }
  if (Transform* p = go->transform().parent()) std::erase(p->_children, &go->transform());
  go->transform()._parent = nullptr;
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    if (o->_attached) {
      // Set to null and not erased, because RunUpdates may be walking the list by index and the
      // other stored indices must stay right.
      _objects[o->_engineIndex] = nullptr;
      for (auto& c : o->_components) _components[c->_engineIndex] = nullptr;
      _componentsDirty = true;
    }
    // The queue holds plain pointers, which must not outlive the component.
    std::erase_if(_startQueue, [o](Component* c) { return c && c->gameObject() == o; });
    delete o;
  }
}

void Engine::FlushDestroys() {
  // Repeats because OnDisable and OnDestroy can ask for more destroys. Each round takes the queue
  // into a local first, so new requests go to an empty one.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    std::vector<Component*> comps;
    comps.swap(_componentDestroyQueue);
    for (Component* c : comps) {
      // Components of objects destroyed in the same flush go with their object.
      bool objectGoing = c->gameObject()->_destroyRequested;
      if (objectGoing) continue;
      Deactivate(c);
      if (c->_awoken) c->OnDestroy();
      StopRoutines(c);
      CancelInvoke(c, "");
      GameObject* go = c->gameObject();
      if (go->_attached) {
        _components[c->_engineIndex] = nullptr;
        _componentsDirty = true;
      }
      std::erase(_startQueue, c);
      std::erase_if(go->_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<GameObject*> gos;
    gos.swap(_destroyQueue);
    // A destroyed object's descendants go with it; skip entries already gone.
    std::vector<Ref<GameObject>> refs(gos.begin(), gos.end());
    for (auto& r : refs)
      if (GameObject* go = r.Get()) DestroyNow(go);
  }
  // Closes the gaps and renumbers together, since the next destroy relies on the indices: from [A,
  // null, C], C moves from 2 to 1 and its _engineIndex follows.
  if (_componentsDirty) {
    std::erase(_objects, nullptr);
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_engineIndex = i;
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_engineIndex = i;
    _componentsDirty = false;
  }
}

// Returns the first match in list order. Inactive objects and those waiting to be destroyed are
// passed over; null entries can occur between a destroy and the flush.
GameObject* Engine::Find(std::string_view name) const {
  for (GameObject* go : _objects)
    if (go && go->activeInHierarchy() && !go->_destroyRequested && go->name() == name) return go;
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* go : _objects)
    if (go && go->activeInHierarchy() && !go->_destroyRequested && go->tag() == tag) return go;
  return nullptr;
}

// Unlike Find, this also returns inactive objects.
GameObject* Engine::FindRoot(std::string_view name, bool includePersistent) const {
  for (GameObject* go : _objects)
    if (go && !go->transform().parent() && go->name() == name && !go->_destroyRequested &&
        (includePersistent || go->_scene != GameObject::kPersistentScene))
      return go;
  return nullptr;
}

// Gives a fresh list, scene roots before persistent ones, so a caller can destroy roots while the
// engine's own list changes.
std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> scene, persistent;
  for (GameObject* go : _objects) {
    if (!go || go->transform().parent()) continue;
    (go->_scene == GameObject::kPersistentScene ? persistent : scene).push_back(go);
  }
  scene.insert(scene.end(), persistent.begin(), persistent.end());
  return scene;
}

// ---- Scenes ---------------------------------------------------------------------------------

void Engine::SetContentRoot(std::string root) {
  _contentRoot = std::move(root);
  Assets::Get().SetContentRoot(_contentRoot);
}

// During a frame only the name is kept, and a later request replaces an earlier one.
void Engine::LoadScene(std::string name) {
  if (_inFrame) {
    _pendingScene = std::move(name);
    return;
  }
  DoLoadScene(name);
}

// The new scene is read completely before the current one is touched, so a ContentError leaves the
// current scene in place and is handed to loadFailed.
void Engine::DoLoadScene(const std::string& name) {
  std::unique_ptr<SceneDraft> draft;
  try {
    draft = SceneLoader::LoadScene(*this, name);
  } catch (const ContentError& e) {
    _lastLoadError = std::make_unique<ContentError>(e);
    loadFailed(e);
    return;
  }
  _lastLoadError.reset();
  ReplaceScene(name, std::move(draft));
}

std::unique_ptr<SceneDraft> Engine::DraftScene(const std::string& name) {
  try {
    return SceneLoader::LoadScene(*this, name);
  } catch (const ContentError&) {
    return nullptr;  // said when the scene itself is loaded
  }
}

void Engine::ForeseeScene(std::string name, std::vector<GameObject*> alsoShown) {
  _foresight.scene = std::move(name);
  _foresight.alsoShown.assign(alsoShown.begin(), alsoShown.end());
  ++_foresight.serial;
}

void Engine::InstallScene(std::string name, std::unique_ptr<SceneDraft> draft) {
  ReplaceScene(std::move(name), std::move(draft));
}

// Swaps scenes in a fixed order: the old scene's roots go with their subtrees, the new objects are
// attached, then come Awake and OnEnable, sceneLoaded, and the first Starts. A sceneLoaded handler
// thus sees woken objects that have not started.
void Engine::ReplaceScene(std::string name, std::unique_ptr<SceneDraft> draft) {
  bool wasInFrame = _inFrame;
  _inFrame = true;  // destroys requested during the swap wait for its end
  for (GameObject* go : RootObjects())
    if (go->_scene != GameObject::kPersistentScene && !go->_destroyRequested) DestroyNow(go);
  ++_sceneIndex;
  std::vector<GameObject*> objects = std::move(draft->objects);
  draft->roots.clear();
  // All are attached before the first Awake, so an Awake can find any active object of its scene
  // by name.
  for (GameObject* go : objects) Attach(go, _sceneIndex);
  _sceneName = std::move(name);
  RunLifecycleForNew(objects);
  sceneLoaded(_sceneName);
  RunPendingStarts();
  _inFrame = wasInFrame;
  if (!_inFrame) FlushDestroys();
  // The last scene's objects and the text of this one are freed by now, and the tunes of the
  // rooms left.
  Assets::Get().LetGoOfClipsNotWanted([this](const AudioClip& c) { return _audio->Uses(c); });
  ReleaseFreedMemorySoon();
}

GameObject* Engine::InstallObjects(std::unique_ptr<SceneDraft> draft, Transform* parent) {
  if (draft->objects.empty()) return nullptr;
  LifecycleScope scope(*this);
  std::vector<GameObject*> objects = std::move(draft->objects);
  std::vector<GameObject*> roots = std::move(draft->roots);
  // Linked before Attach, which reads the parent's active state. Under an inactive parent the new
  // objects get no Awake until it is switched on.
  for (GameObject* root : roots) {
    if (parent) {
      root->transform()._parent = parent;
      parent->_children.push_back(&root->transform());
    }
  }
  for (GameObject* go : objects) Attach(go, _sceneIndex);
  RunLifecycleForNew(objects);
  // The first root may have destroyed itself; hand back only what still lives.
  return roots.empty() || roots.front()->_destroyRequested ? nullptr : roots.front();
}

void Engine::RunLifecycleForNew(const std::vector<GameObject*>& objects) {
  // An Awake may destroy a later object of the same batch; its reference then yields null and it
  // is skipped.
  std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
  for (auto& r : refs) {
    GameObject* go = r.Get();
    if (!go || !go->activeInHierarchy()) continue;
    for (size_t i = 0; i < go->_components.size(); ++i) Activate(go->_components[i].get());
  }
}

// ---- The frame ------------------------------------------------------------------------------

void Engine::RunPendingStarts() {
  // Starts queued while these run (components added by a Start) wait for the next pass.
  size_t n = _startQueue.size();
  for (size_t i = 0; i < n && i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    // A component switched off before its Start is dropped here; its next OnEnable queues it
    // again.
    if (!c || c->_started || c->_destroyRequested || !c->isActiveAndEnabled()) continue;
    // Set before the call, so that a Start which switches its component off and on does not queue
    // it anew.
    c->_started = true;
    c->Start();
  }
  _startQueue.erase(_startQueue.begin(), _startQueue.begin() + static_cast<long>(std::min(n, _startQueue.size())));
}

void Engine::RunUpdates() {
  // Fixed before the loop, so components added by an Update are not visited in this frame.
  const size_t n = _components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = _components[i];
    if (c && c->_started && c->_enableCalled && !c->_destroyRequested) c->Update();
  }
}

void Engine::Step(float dt) {
  _inFrame = true;
  // 1. time
  _deltaTime = dt;
  _time += dt;
  ++_frameCount;
  _audio->Advance(dt);
  // 2. pending Starts
  RunPendingStarts();
  // 3. trigger contacts
  _physics->Step();
  // 4. pointer events
  _input->ProcessFrame();
  // 5. Update
  RunUpdates();
  // 6. routines, delayed calls
  RunRoutines(false);
  RunInvokes();
  // 7. animators
  _animation->Step(dt);
  // 8. render
  if (render) render();
  // 9. end-of-frame waits
  RunRoutines(true);
  // 10. destroys, then a pending load
  _inFrame = false;
  // Runs after the last routines of the frame, so pointers to objects destroyed during Update hold
  // until here.
  FlushDestroys();
  _input->EndFrame();
  // While holdLoad returns true the name stays pending, and it is asked again next frame.
  if (!_pendingScene.empty() && !(holdLoad && holdLoad(_pendingScene))) {
    // Taken out before loading, because an Awake of the new scene may itself call LoadScene; that
    // name then stays for the next Step.
    std::string name = std::move(_pendingScene);
    _pendingScene.clear();
    DoLoadScene(name);
  }
}

void Engine::SetPaused(bool paused) {
  if (_paused == paused) return;
  LifecycleScope scope(*this);
  _paused = paused;
  _audio->SetPaused(paused);  // a game in the background makes no sound
  const size_t n = _components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = _components[i];
    if (c && c->_enableCalled && !c->_destroyRequested) c->OnApplicationPause(paused);
  }
}

// ---- Routines and delayed calls --------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  // The engine owns the coroutine from here on and must destroy it. An empty routine returns 0 and
  // leaves no entry.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto e = std::make_unique<RoutineEntry>();
  e->id = _nextRoutineId++;
  e->owner = owner;
  e->ownerRaw = owner;
  e->handle = h;
  RoutineId id = e->id;
  _routines.push_back(std::move(e));
  // The body runs straight away to its first wait, inside the caller's StartCoroutine.
  ResumeRoutine(_routines.size() - 1);
  return id;
}

void Engine::ResumeRoutine(size_t index) {
  RoutineEntry* e = _routines[index].get();
  e->running = true;
  e->handle.resume();
  // The vector may have grown while it ran; entries are stable behind their pointers.
  e->running = false;
  // A routine stopped during its own run is finished without being done(), and its frame is
  // destroyed here at the point where it suspended.
  if (e->finished || e->handle.done()) {
    e->finished = true;
    e->handle.destroy();
    e->handle = {};
    return;
  }
  // Taken out and reset, so the next suspension does not inherit this wait.
  e->wait = e->handle.promise().wait;
  e->handle.promise().wait = {};
  e->suspendedFrame = _frameCount;
  if (e->wait.kind == WaitKind::Seconds) e->wakeTime = _time + e->wait.seconds;
}

// Called twice in a Step, once for ordinary waits and once for the end of the frame. Each index is
// visited once, so a routine that waits for the end of the frame again during that pass resumes in
// the next frame.
void Engine::RunRoutines(bool endOfFrame) {
  const size_t n = _routines.size();
  bool anyFinished = false;
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = _routines[i].get();
    if (e->finished) {
      anyFinished = true;
      continue;
    }
    if (!e->owner) {
      StopRoutine(e->id);
      anyFinished = true;
      continue;
    }
    bool ready = false;
    switch (e->wait.kind) {
      case WaitKind::EndOfFrame:
        ready = endOfFrame && e->suspendedFrame <= _frameCount;
        break;
      case WaitKind::Seconds:
        // The margin of 1e-6 absorbs rounding in the summed time: a wake time of 0.3 is met at
        // 0.2999995, not one frame later.
        ready = !endOfFrame && e->suspendedFrame < _frameCount && _time + 1e-6 >= e->wakeTime;
        break;
      case WaitKind::Routine:
        // An id no longer in the list counts as ended. There is no frame test, so when the awaited
        // routine stands earlier in the list, its waiter can go on in the same pass.
        ready = !endOfFrame && !RoutineRunning(e->wait.routine);
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = !endOfFrame && e->suspendedFrame < _frameCount;
        break;
    }
    if (ready) {
      ResumeRoutine(i);
      if (_routines[i]->finished) anyFinished = true;
    }
  }
  // Erased only after the loop, which needs its indices to stay put.
  if (anyFinished)
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; });
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& e : _routines) {
    if (e->id != id || e->finished) continue;
    e->finished = true;
    // A routine that stops itself is destroyed when its resume returns.
    if (!e->running && e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
    return;
  }
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& e : _routines)
    if (e->ownerRaw == owner && !e->finished) StopRoutine(e->id);
}

// Serves objects that are switched off; a component disabled by itself keeps its routines running.
// Objects below get their own call from OnActiveChanged.
void Engine::StopRoutinesOf(const GameObject* go) {
  for (auto& e : _routines) {
    if (e->finished) continue;
    Component* c = e->owner.Get();
    if (!c || c->gameObject() == go) StopRoutine(e->id);
  }
}

bool Engine::RoutineRunning(RoutineId id) const {
  for (auto& e : _routines)
    if (e->id == id) return !e->finished;
  return false;
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (auto& e : _routines)
    if (!e->finished) ++n;
  return n;
}

void Engine::InvokeLater(Component* owner, std::string_view method, float delay) {
  InvokeEntry e;
  e.owner = owner;
  e.ownerRaw = owner;
  e.method = std::string(method);
  // A negative delay counts as zero.
  e.time = _time + std::max(0.0f, delay);
  e.frame = _frameCount;
  _invokes.push_back(std::move(e));
}

void Engine::CancelInvoke(const Component* owner, std::string_view method) {
  // Entries are only marked, because a delayed call may cancel others while RunInvokes is walking
  // the vector.
  for (auto& e : _invokes)
    if (e.ownerRaw == owner && (method.empty() || e.method == method)) e.done = true;
}

bool Engine::IsInvoking(const Component* owner, std::string_view method) const {
  for (auto& e : _invokes)
    if (!e.done && e.ownerRaw == owner && (method.empty() || e.method == method) && e.owner) return true;
  return false;
}

void Engine::RunInvokes() {
  if (_invokes.empty()) return;
  // Earliest first; a call added now waits for a later frame.
  const size_t n = _invokes.size();
  bool any = false;
  // Looks for the earliest due entry afresh after each call, since that call may have cancelled
  // others. Entries due at 1.2, 1.0 and 1.1 run as 1.0, 1.1, 1.2; equal times keep the order of
  // their requests, because the comparison is strict.
  for (;;) {
    size_t best = n;
    for (size_t i = 0; i < n; ++i) {
      const InvokeEntry& e = _invokes[i];
      if (e.done || e.frame >= _frameCount || e.time > _time + 1e-6) continue;
      if (best == n || e.time < _invokes[best].time) best = i;
    }
    if (best == n) break;
    any = true;
    InvokeEntry& e = _invokes[best];
    // Marked before the call, so a method that schedules itself again adds a new entry and
    // IsInvoking no longer counts this one.
    e.done = true;
    Component* c = e.owner.Get();
    if (!c) continue;
    std::string method = e.method;  // the vector may grow during the call
    if (!c->CallMethod(method))
      std::fprintf(stderr, "moffles: %s has no operation \"%s\" to call later\n",
                   c->gameObject()->Path().c_str(), method.c_str());
  }
  // Cancelled entries are cleared by the next pass that picks a call, or once the list holds more
  // than 256.
  if (any || _invokes.size() > 256)
    std::erase_if(_invokes, [](const InvokeEntry& e) { return e.done || !e.owner; });
}

}  // namespace moffles

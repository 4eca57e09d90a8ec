// The engine owns every object and runs the frame. One frame, in this order:
//   1. time advances            2. pending Starts             3. trigger contacts
//   4. pointer events           5. Update                      6. routines and delayed calls
//   7. animators                8. render (the front end's)    9. end-of-frame waits
//  10. deferred destroys, then a pending scene load.
// A scene load replaces the loaded scene's objects (not the persistent ones): old objects get
// OnDisable then OnDestroy, the new ones are all created with their data, then each component of
// an active object gets Awake (and OnEnable when enabled), the scene-loaded notification runs, then
// Start for every new component, before any Update.
//
// There is one current engine (Engine::Current()); the static facades (Time, Random,
// SceneManager, …) and GameObject::Find read it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace moffles {

class PhysicsWorld;
class PointerSystem;
class AnimationSystem;
class AudioMixer;
class Application;
class SceneDraft;
class ContentError;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // ---- Objects ----
  // A new root object (or child of parent) in the loaded scene, already live: its components get
  // Awake/OnEnable as they are added, Start before their first Update.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // An object for a draft (the scene loader's): not live, no lifecycle calls until installed.
  GameObject* CreateDraftObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject* go);        // at the end of the frame
  void Destroy(Component* c);          // at the end of the frame
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);
  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* FindRoot(std::string_view name, bool includePersistent = true) const;
  std::vector<GameObject*> RootObjects() const;  // scene roots then persistent roots
  // Every live object in creation order (including inactive ones).
  const std::vector<GameObject*>& AllObjects() const { return _objects; }
  // Every live component in creation order.
  const std::vector<Component*>& AllComponents() const { return _components; }

  // ---- Scenes ----
  // Takes effect at the end of the current frame (or at once outside a frame).
  void LoadScene(std::string name);
  const std::string& sceneName() const { return _sceneName; }
  int sceneIndex() const { return _sceneIndex; }
  bool loadPending() const { return !_pendingScene.empty(); }
  // A front end that is still fetching some scenes' files (the web page, while the house
  // arrives) holds a load of one of them: it stays pending, frame after frame, while this says so.
  std::function<bool(const std::string& scene)> holdLoad;
  Event<const std::string&> sceneLoaded;
  // Where scene files are read; the loader reads content/scenes/NAME.json below it.
  void SetContentRoot(std::string root);
  const std::string& contentRoot() const { return _contentRoot; }
  // Installs a scene built elsewhere (tests, the loader). Replaces the loaded scene at once.
  void InstallScene(std::string name, std::unique_ptr<SceneDraft> draft);
  // Puts a draft's objects into the loaded scene (instantiating a template at run time). Returns
  // the draft's first root, or null when it destroyed itself on arrival.
  GameObject* InstallObjects(std::unique_ptr<SceneDraft> draft, Transform* parent = nullptr);
  // A draft of content/scenes/NAME.json that is never installed (null if it cannot be loaded):
  // what the scene will show, before it is loaded. Its objects get no lifecycle calls.
  std::unique_ptr<SceneDraft> DraftScene(const std::string& name);
  // Foresight: the scene that is likely to come next (a door is opening onto it) and live objects,
  // hidden now, that will show with it. A renderer may make their pictures ahead; nothing else
  // changes. Each call counts anew; an empty name says nothing is coming.
  struct Foresight {
    std::string scene;
    std::vector<Ref<GameObject>> alsoShown;
    uint64_t serial = 0;
  };
  void ForeseeScene(std::string name, std::vector<GameObject*> alsoShown = {});
  const Foresight& foresight() const { return _foresight; }
  // The error that stopped the last load, if any. A failed load leaves the old scene running.
  const ContentError* lastLoadError() const { return _lastLoadError.get(); }
  Event<const ContentError&> loadFailed;

  // ---- The frame ----
  void Step(float deltaTime);
  bool inFrame() const { return _inFrame; }
  // Seconds since the engine began. Kept in double: a float stops advancing by a 60 Hz step after
  // about six days (2^19 s), and every timed routine and delayed call would wait for ever.
  float time() const { return static_cast<float>(_time); }
  double preciseTime() const { return _time; }
  float deltaTime() const { return _deltaTime; }
  long frameCount() const { return _frameCount; }
  // Step 8: drawing, set by the front end.
  std::function<void()> render;

  // ---- Routines and delayed calls ----
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component* owner);
  void StopRoutinesOf(const GameObject* go);
  bool RoutineRunning(RoutineId id) const;
  size_t routineCount() const;
  void InvokeLater(Component* owner, std::string_view method, float delay);
  void CancelInvoke(const Component* owner, std::string_view method);  // "" cancels all
  bool IsInvoking(const Component* owner, std::string_view method) const;

  // ---- Application ----
  void SetPaused(bool paused);  // the app went to the background (true) or came back
  bool paused() const { return _paused; }

  // ---- Subsystems ----
  PhysicsWorld& physics() { return *_physics; }
  PointerSystem& input() { return *_input; }
  AnimationSystem& animation() { return *_animation; }
  AudioMixer& audio() { return *_audio; }
  Application& application() { return *_application; }
  RandomGenerator& random() { return _random; }

  // Component bookkeeping, called by GameObject.
  void OnComponentAdded(Component* c);
  void OnActiveChanged(GameObject* go);
  void OnEnabledChanged(Component* c);

 private:
  friend class GameObject;
  struct RoutineEntry;
  struct InvokeEntry;

  GameObject* NewObject(std::string name);
  void Attach(GameObject* go, int scene);
  void RunLifecycleForNew(const std::vector<GameObject*>& objects);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void RunPendingStarts();
  void RunUpdates();
  void RunRoutines(bool endOfFrame);
  void RunInvokes();
  void FlushDestroys();
  void DestroyNow(GameObject* go);
  void DoLoadScene(const std::string& name);
  void ReplaceScene(std::string name, std::unique_ptr<SceneDraft> draft);
  void ResumeRoutine(size_t index);
  // Lifecycle callbacks run inside a scope: a destroy asked for by one of them (a component
  // destroying its own object in Awake) waits until the outermost scope ends, so no loop over
  // components ever meets a deleted one.
  struct LifecycleScope {
    explicit LifecycleScope(Engine& e);
    ~LifecycleScope();
    Engine& engine;
  };
  int _lifecycleDepth = 0;

  std::vector<GameObject*> _objects;  // owned; deleted in DestroyNow
  std::vector<Component*> _components;
  std::vector<Component*> _startQueue;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<std::unique_ptr<RoutineEntry>> _routines;
  std::vector<InvokeEntry> _invokes;
  RoutineId _nextRoutineId = 1;

  std::string _sceneName;
  std::string _pendingScene;
  std::string _contentRoot = "content";
  int _sceneIndex = 0;
  std::unique_ptr<ContentError> _lastLoadError;
  Foresight _foresight;

  double _time = 0;
  float _deltaTime = 0;
  long _frameCount = 0;
  bool _inFrame = false;
  bool _paused = false;
  bool _componentsDirty = false;

  RandomGenerator _random;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<PointerSystem> _input;
  std::unique_ptr<AnimationSystem> _animation;
  std::unique_ptr<AudioMixer> _audio;
  std::unique_ptr<Application> _application;
};

// Static facades over the current engine.
struct Time {
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float time() { return Engine::Current().time(); }
  static long frameCount() { return Engine::Current().frameCount(); }
};

struct SceneManager {
  static void LoadScene(std::string name) { Engine::Current().LoadScene(std::move(name)); }
  static const std::string& activeSceneName() { return Engine::Current().sceneName(); }
  static Event<const std::string&>& sceneLoaded() { return Engine::Current().sceneLoaded; }
};

inline void Destroy(GameObject* go) { Engine::Current().Destroy(go); }
inline void Destroy(Component* c) { Engine::Current().Destroy(c); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }

}  // namespace moffles

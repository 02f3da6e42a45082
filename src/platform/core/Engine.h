#pragma once
// The engine runtime: the world of live objects, scenes, routines, time, input and the frame.
//
// Frame order (Tick), fixed:
//   1. pending scene loads complete (so a load requested in frame N completes in frame N+1)
//   2. time advances (not while paused)
//   3. Input stage hooks: input and clicks
//   4. per-frame behaviours: Update of every enabled component of every active object
//   5. routines due this frame (waits for a frame or for game time)
//   6. Layout stage hooks
//   7. Draw stage hooks
//   8. end-of-frame routines
//   9. per-frame input is cleared
// Destruction requested inside any of these takes effect when that step's event ends.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/RoutineRunner.h"

namespace platform {

enum class FrameStage { Input, Layout, Draw };

struct SceneLoadOperation {
    std::string sceneName;
    bool isDone = false;
};

// Holds a plain object for the life of the current scene (screen controllers).
struct SceneOwnedBase {
    virtual ~SceneOwnedBase() = default;
};
template <class T>
struct SceneOwned : SceneOwnedBase {
    std::unique_ptr<T> value;
    explicit SceneOwned(std::unique_ptr<T> v) : value(std::move(v)) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the last one constructed and still alive). For the platform
    // only: the game reaches its engine through what it is handed.
    static Engine* Current();

    // ---- platform services ----
    // The services of this engine's run, filled by its host (see PlatformServices.h).
    PlatformServices& Services() { return _services; }
    const PlatformServices& Services() const { return _services; }

    // ---- world ----
    // Deep copy of a template, with creation notifications for every copied object.
    GameObject* Instantiate(const GameObject& tmpl, GameObject* parent = nullptr);
    // Takes a detached tree into the world and creates it.
    GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    // Absolute path from a root object ("Root/Child"). Live objects only.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : _roots) {
            if (r->IsDestroyed()) continue;
            if (auto p = FindIn<T>(*r, includeInactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : _roots)
            if (!r->IsDestroyed()) CollectIn<T>(*r, includeInactive, out);
        return out;
    }

    // Objects of the scene that are not part of the tree (screen controllers). They end with
    // the next scene load, before the scene's objects are destroyed.
    template <class T>
    T* OwnForScene(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        _sceneOwned.push_back(std::make_unique<SceneOwned<T>>(std::move(obj)));
        return raw;
    }

    // ---- scenes ----
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(std::string name, SceneBuilder build);
    // Completes on a later frame: replaces every non-persistent object, sets the active scene
    // and raises SceneLoaded. An unregistered name loads an empty scene of that name.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    Event<const std::string&> SceneLoaded;

    // ---- routines ----
    RoutineRunner& Routines() { return _routines; }
    RoutineHandle StartRoutine(Routine r, GameObject* owner = nullptr) {
        return _routines.Start(std::move(r), owner);
    }
    void StopRoutine(RoutineHandle h) { _routines.Stop(h); }

    // ---- time ----
    double Time() const { return _time; }            // game time, seconds
    float DeltaTime() const { return _deltaTime; }   // of the current frame
    std::uint64_t FrameCount() const { return _frame; }
    // Fixed step (seconds per frame) replaces real time when > 0: automation and tests.
    void SetFixedStep(double seconds) { _fixedStep = seconds; }
    double FixedStep() const { return _fixedStep; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int TargetFrameRate() const { return _targetFrameRate; }

    // ---- the frame ----
    // One frame; realDelta is the wall-clock time since the last frame (ignored with a fixed
    // step). Clamped to 0.1 s so a stall does not jump the game.
    void Tick(double realDelta = 1.0 / 60.0);
    EventToken AddStage(FrameStage stage, std::function<void()> fn);
    void RemoveStage(FrameStage stage, EventToken token);
    InputState& Input() { return _input; }
    const InputState& Input() const { return _input; }

    // ---- app lifecycle ----
    // Pause notifies once per pause (a second Pause while paused does nothing); Resume always
    // notifies, whether or not this run saw the pause.
    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // The quit path: notifies every live component once.
    void NotifyQuit();
    Event<> Paused;
    Event<> Resumed;
    Event<> Quitting;

    // Run fn as one event: destruction requested inside it takes effect when it returns.
    template <class F>
    void Dispatch(F&& fn) {
        ++_dispatchDepth;
        struct Guard {
            Engine* e;
            ~Guard() {
                if (--e->_dispatchDepth == 0) e->FlushDestroyed();
            }
        } g{this};
        fn();
    }

    // Every live component, in tree order (roots in order, pre-order within).
    void ForEachLiveComponent(const std::function<void(Component&)>& fn, bool activeOnly);
    // The same for the frame's update: active objects only, passing over sub-trees in which no
    // component uses Update (nothing there would do anything).
    void ForEachUpdatingComponent(const std::function<void(Component&)>& fn);

private:
    // The walk both share: collects the components of every object for which enter(object) holds
    // (not descending below one for which it fails), then calls fn on each whose object has not
    // been destroyed meanwhile.
    template <class Enter>
    void ForEachComponentBelow(Enter enter, const std::function<void(Component&)>& fn);
    template <class T>
    static T* FindIn(const GameObject& o, bool includeInactive) {
        if (o.IsDestroyed() || (!includeInactive && !o.activeSelf())) return nullptr;
        if (auto p = o.GetComponent<T>()) return p;
        for (auto& c : o.children())
            if (auto p = FindIn<T>(*c, includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    static void CollectIn(const GameObject& o, bool includeInactive, std::vector<T*>& out) {
        if (o.IsDestroyed() || (!includeInactive && !o.activeSelf())) return;
        for (auto* p : o.GetComponents<T>()) out.push_back(p);
        for (auto& c : o.children()) CollectIn<T>(*c, includeInactive, out);
    }
    void CompleteSceneLoads();
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    void RunStage(FrameStage stage);

    PlatformServices _services;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<GameObject*> _pendingDestroy;
    std::vector<std::unique_ptr<SceneOwnedBase>> _sceneOwned;
    std::map<std::string, SceneBuilder> _scenes;
    std::vector<std::shared_ptr<SceneLoadOperation>> _pendingLoads;
    std::string _activeScene;
    RoutineRunner _routines;
    std::map<FrameStage, Event<>> _stages;
    InputState _input;
    double _time = 0;
    float _deltaTime = 0;
    std::uint64_t _frame = 0;
    double _fixedStep = 0;
    int _targetFrameRate = 60;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitNotified = false;
    int _dispatchDepth = 0;
    Engine* _previous = nullptr;

    friend class GameObject;
};

}  // namespace platform

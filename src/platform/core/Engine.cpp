#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

Engine::Engine() : _previous(CurrentEngine()) { CurrentEngine() = this; }

Engine::~Engine() {
    // Routine frames may refer to objects and controllers: end them first.
    _routines.StopAll();
    _sceneOwned.clear();
    _pendingDestroy.clear();
    _roots.clear();
    if (CurrentEngine() == this) CurrentEngine() = _previous;
}

Engine* Engine::Current() { return CurrentEngine(); }

GameObject* Engine::Instantiate(const GameObject& tmpl, GameObject* parent) {
    CloneMap map;
    auto copy = tmpl.CloneTree(map);
    for (auto& [orig, cp] : map) {
        (void)orig;
        for (auto& c : cp->components()) c->RemapReferences(map);
    }
    return Adopt(std::move(copy), parent);
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    GameObject* raw = tree.get();
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(tree));
        parent->ChildrenChanged();
        parent->AddUpdaters(raw->_updaters);
    } else {
        raw->_parent = nullptr;
        _roots.push_back(std::move(tree));
    }
    raw->MarkCreated(this);
    return raw;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->_destroyed) return;
    // Something above it already goes: it goes with it.
    for (GameObject* p = obj->_parent; p; p = p->_parent)
        if (p->_destroyed) return;
    obj->Walk([](GameObject& o) { o._destroyed = true; });
    obj->TellParent();
    // Anything below it that was queued goes with it too.
    std::erase_if(_pendingDestroy, [obj](GameObject* q) {
        for (GameObject* p = q->_parent; p; p = p->_parent)
            if (p == obj) return true;
        return false;
    });
    _pendingDestroy.push_back(obj);
    if (_dispatchDepth == 0) FlushDestroyed();
}

void Engine::FlushDestroyed() {
    ++_dispatchDepth;  // notifications below may ask for more destruction: queue it
    while (!_pendingDestroy.empty()) {
        GameObject* obj = _pendingDestroy.front();
        _pendingDestroy.erase(_pendingDestroy.begin());
        DestroyNow(obj);
    }
    --_dispatchDepth;
}

void Engine::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> all;
    obj->Walk([&](GameObject& o) { all.push_back(&o); });
    for (GameObject* o : all) _routines.StopOwnedBy(o);
    for (GameObject* o : all) {
        if (!o->_created) continue;
        std::vector<Component*> comps;
        for (auto& c : o->_components) comps.push_back(c.get());
        for (auto* c : comps) c->OnDestroyed();
    }
    std::unique_ptr<GameObject> doomed;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [obj](auto& p) { return p.get() == obj; });
        if (it != list.end()) {
            doomed = std::move(*it);
            list.erase(it);
        }
    };
    if (obj->_parent) {
        take(obj->_parent->_children);
        obj->_parent->ChildrenChanged();
        obj->_parent->AddUpdaters(-obj->_updaters);
    } else {
        take(_roots);
    }
    // doomed is released here; a detached object not found anywhere is left to its owner.
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj;
    while (root->_parent) root = root->_parent;
    root->_persistent = true;
}

GameObject* Engine::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : _roots) {
        if (r->_destroyed || r->name() != first) continue;
        if (auto p = r->Find(rest)) return p;
    }
    return nullptr;
}

void Engine::RegisterScene(std::string name, SceneBuilder build) {
    _scenes[std::move(name)] = std::move(build);
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = std::move(name);
    _pendingLoads.push_back(op);
    return op;
}

void Engine::CompleteSceneLoads() {
    if (_pendingLoads.empty()) return;
    auto loads = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (auto& op : loads) {
        Dispatch([&] {
            // Controllers first: they hold pointers into the scene's objects.
            auto owned = std::move(_sceneOwned);
            _sceneOwned.clear();
            owned.clear();
            std::vector<GameObject*> doomed;
            for (auto& r : _roots)
                if (!r->_persistent && !r->_destroyed) doomed.push_back(r.get());
            for (auto* d : doomed) Destroy(d);
        });
        _activeScene = op->sceneName;
        auto it = _scenes.find(op->sceneName);
        if (it != _scenes.end()) Dispatch([&] { it->second(*this); });
        op->isDone = true;
        Dispatch([&] { SceneLoaded(op->sceneName); });
    }
}

EventToken Engine::AddStage(FrameStage stage, std::function<void()> fn) {
    return _stages[stage].Add(std::move(fn));
}

void Engine::RemoveStage(FrameStage stage, EventToken token) { _stages[stage].Remove(token); }

void Engine::RunStage(FrameStage stage) {
    auto it = _stages.find(stage);
    if (it == _stages.end()) return;
    Dispatch([&] { it->second(); });
}

template <class Enter>
void Engine::ForEachComponentBelow(Enter enter, const std::function<void(Component&)>& fn) {
    std::vector<Component*> comps;
    auto visit = [&](GameObject& o, auto& self) -> void {
        if (!enter(o)) return;
        for (auto& c : o._components) comps.push_back(c.get());
        for (auto& ch : o._children) self(*ch, self);
    };
    for (auto& r : _roots) visit(*r, visit);
    // Components of objects destroyed during the walk are skipped, not called.
    for (auto* c : comps) {
        GameObject* o = c->gameObject();
        if (o && o->_destroyed) continue;
        fn(*c);
    }
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn, bool activeOnly) {
    ForEachComponentBelow(
        [activeOnly](const GameObject& o) { return !o._destroyed && o._created && (!activeOnly || o._active); }, fn);
}

void Engine::ForEachUpdatingComponent(const std::function<void(Component&)>& fn) {
    ForEachComponentBelow(
        [](const GameObject& o) { return !o._destroyed && o._created && o._active && o._updaters > 0; }, fn);
}

void Engine::Tick(double realDelta) {
    CompleteSceneLoads();
    ++_frame;
    double dt = _fixedStep > 0 ? _fixedStep : std::clamp(realDelta, 0.0, 0.1);
    if (_paused) dt = 0;
    _deltaTime = static_cast<float>(dt);
    _time += dt;
    _routines.SetNow(_frame, _time);

    RunStage(FrameStage::Input);
    Dispatch([&] {
        ForEachUpdatingComponent([&](Component& c) {
            if (c.enabled) c.Update(_deltaTime);
        });
    });
    Dispatch([&] { _routines.RunDue(_frame, _time); });
    RunStage(FrameStage::Layout);
    RunStage(FrameStage::Draw);
    Dispatch([&] { _routines.RunEndOfFrame(_frame); });
    _input.ClearFrame();
}

void Engine::Pause() {
    if (_paused) return;
    _paused = true;
    Dispatch([&] {
        ForEachLiveComponent([](Component& c) { c.OnPause(); }, false);
        Paused();
    });
}

void Engine::Resume() {
    // Delivered even without a pause in this run: an app stopped while paused comes back with a
    // resume only, and the game's handlers decide what that means.
    _paused = false;
    Dispatch([&] {
        ForEachLiveComponent([](Component& c) { c.OnResume(); }, false);
        Resumed();
    });
}

void Engine::NotifyQuit() {
    if (_quitNotified) return;
    _quitNotified = true;
    Dispatch([&] {
        ForEachLiveComponent([](Component& c) { c.OnQuit(); }, false);
        Quitting();
    });
}

}  // namespace platform

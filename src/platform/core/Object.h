#pragma once
// The object tree: named objects with an active flag, a rect transform and components.
//
// Ownership: a parent owns its children; the Engine owns root objects of the world. Templates
// (layouts kept by the resource cache, sub-trees kept inside a layout) are detached trees that
// nobody has "created": they get no notifications and are not found by world queries.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Engine;
class GameObject;
struct PlatformServices;

// Layout fields of an object. The UI layer owns the math that turns them into WorldRect.
// Anchors and pivot are fractions of the parent rectangle with y up (0 bottom, 1 top), as are
// AnchoredPosition and the offsets; WorldRect is in canvas units with y down.
struct RectTransform {
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0, 0};
    Vec2 SizeDelta{100, 100};
    Vec2 Scale{1, 1};
    // Results of the last layout pass.
    Rect LocalRect{};   // size of the rectangle itself (x, y relative to the pivot, y up)
    Rect WorldRect{};   // in canvas units, y down, scale applied
    Vec2 WorldScale{1, 1};
    // Set by the per-frame pass on a cell of a scrolled list that lies far outside its masked
    // viewport: the pass left it (and everything below it) as it was, so its results above are
    // out of date, and it is neither drawn nor hit. CellIndex: its place among the cells.
    bool Culled = false;
    int CellIndex = -1;
};

using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

class Component {
public:
    virtual ~Component() = default;
    GameObject* gameObject() const { return _owner; }
    bool enabled = true;
    // The platform services of the engine the object lives in; outside a world (a template, a
    // detached tree) an empty set, every member null.
    const PlatformServices& platformServices() const;

    // Copy for Instantiate; ComponentT provides it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a deep copy: point references into the copied tree at their copies.
    virtual void RemapReferences(const CloneMap& map) {}

    // Notifications. OnCreated runs once the object is part of the world (after its whole
    // instantiated sub-tree exists). Update runs once a frame while the object is active in
    // the hierarchy and the component enabled.
    virtual void OnCreated() {}
    virtual void Update(float deltaTime) {}
    // False when this component's type keeps the empty Update above: the frame's update walk
    // then passes over objects whose whole sub-tree has nothing to update.
    virtual bool UsesUpdate() const { return true; }
    virtual void OnDestroyed() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnQuit() {}
    // The object became active or inactive in the hierarchy.
    virtual void OnActiveChanged(bool activeInHierarchy) {}

private:
    friend class GameObject;
    GameObject* _owner = nullptr;
};

// CRTP helper giving a component its copy-based Clone.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool UsesUpdate() const override {
        // A class derived further without this helper may have its own Update: count it.
        if (typeid(*this) != typeid(Derived)) return true;
        return !std::is_same_v<decltype(&Derived::Update), void (Component::*)(float)>;
    }
};

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Live: part of the world (created) and not destroyed.
    bool IsLive() const { return _created && !_destroyed; }
    bool IsDestroyed() const { return _destroyed; }
    bool IsCreated() const { return _created; }
    bool IsPersistent() const;
    Engine* engine() const { return _engine; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t i) const { return _children[i].get(); }
    // Changes whenever the list of children, a child's active flag or a child's components
    // change (what decides which children an arrangement places).
    std::uint64_t ChildrenVersion() const { return _childrenVersion; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Adds a detached object as the last child. Returns it.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // Convenience for building trees in code: a new empty child (created if this one is).
    GameObject* CreateChild(std::string name);
    // Moves this object under another parent (or to the world roots when null).
    void SetParent(GameObject* newParent);

    // Relative path of names joined by '/': "A/B/C". Empty path is this object.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, pre-order) with this name.
    GameObject* FindDeep(std::string_view name) const;
    // Names from the root down, joined by '/'.
    std::string Path() const;

    RectTransform rect;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponent(Component* c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // This object first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_active) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : _children)
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_active) return;
        for (auto& c : _components)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : _children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    int IndexOfComponent(const Component* c) const;
    template <class T>
    T* GetComponentAt(int index) const {
        if (index < 0 || index >= static_cast<int>(_components.size())) return nullptr;
        return dynamic_cast<T*>(_components[index].get());
    }

    // Deep copy of this sub-tree, detached, not created. Fills map with original -> copy.
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;

    // Pre-order walk over this sub-tree.
    void Walk(const std::function<void(GameObject&)>& fn);

private:
    friend class Engine;
    void MarkCreated(Engine* engine);  // pre-order: sets the engine and runs OnCreated
    void NotifyActiveChanged(bool wasActive);
    void ChildrenChanged() { ++_childrenVersion; }
    // Components that use Update in this sub-tree, kept for this object and those above it.
    void AddUpdaters(int n) {
        for (GameObject* o = this; o; o = o->_parent) o->_updaters += n;
    }
    void TellParent() {
        if (_parent) _parent->ChildrenChanged();
    }

    std::string _name;
    bool _active = true;
    bool _created = false;
    bool _destroyed = false;
    bool _persistent = false;
    Engine* _engine = nullptr;
    GameObject* _parent = nullptr;
    std::uint64_t _childrenVersion = 0;
    int _updaters = 0;  // components using Update in this sub-tree
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Remaps a pointer into a copied tree; leaves pointers outside the tree as they are.
template <class T>
void Remap(T*& ptr, const CloneMap& map) {
    if (!ptr) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        auto it = map.find(ptr);
        if (it != map.end()) ptr = it->second;
    } else {
        GameObject* owner = ptr->gameObject();
        auto it = map.find(owner);
        if (it == map.end()) return;
        ptr = it->second->template GetComponentAt<T>(owner->IndexOfComponent(ptr));
    }
}

}  // namespace platform

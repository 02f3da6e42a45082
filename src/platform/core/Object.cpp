#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

const PlatformServices& Component::platformServices() const {
    static const PlatformServices none;
    const Engine* engine = _owner ? _owner->engine() : nullptr;
    return engine ? engine->Services() : none;
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, so a component never outlives the objects below it.
    _children.clear();
    _components.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_active) return false;
    return true;
}

bool GameObject::IsPersistent() const {
    const GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o->_persistent;
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    bool was = activeInHierarchy();
    _active = active;
    TellParent();
    if (_created && was != activeInHierarchy()) NotifyActiveChanged(was);
}

void GameObject::NotifyActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    auto notify = [now](GameObject& o, auto& self) -> void {
        if (o._destroyed) return;
        // Only objects whose own flag lets the change through see it.
        if (!o._active) return;
        std::vector<Component*> comps;
        for (auto& c : o._components) comps.push_back(c.get());
        for (auto* c : comps) c->OnActiveChanged(now);
        for (std::size_t i = 0; i < o._children.size(); ++i) self(*o._children[i], self);
    };
    // This object's own flag changed, so start with it regardless of its flag.
    std::vector<Component*> comps;
    for (auto& c : _components) comps.push_back(c.get());
    for (auto* c : comps) c->OnActiveChanged(now);
    for (std::size_t i = 0; i < _children.size(); ++i) notify(*_children[i], notify);
    (void)wasActive;
}

int GameObject::SiblingIndex() const {
    if (_parent) {
        for (std::size_t i = 0; i < _parent->_children.size(); ++i)
            if (_parent->_children[i].get() == this) return static_cast<int>(i);
    } else if (_engine) {
        auto& roots = _engine->_roots;
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (_parent) list = &_parent->_children;
    else if (_engine) list = &_engine->_roots;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
    TellParent();
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    ChildrenChanged();
    AddUpdaters(raw->_updaters);
    if (_created && !raw->_created) raw->MarkCreated(_engine);
    return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == _parent) return;
    for (GameObject* p = newParent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (_parent) take(_parent->_children);
    else if (_engine) take(_engine->_roots);
    if (!self) return;  // a detached root is owned by somebody else
    TellParent();
    if (_parent) _parent->AddUpdaters(-_updaters);
    _parent = newParent;
    TellParent();
    if (_parent) _parent->AddUpdaters(_updaters);
    if (newParent) {
        newParent->_children.push_back(std::move(self));
    } else if (_engine) {
        _engine->_roots.push_back(std::move(self));
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->_children)
            if (!c->_destroyed && c->_name == seg) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& c : _children) {
        if (c->_destroyed) continue;
        if (c->_name == name) return c.get();
        if (auto p = c->FindDeep(name)) return p;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->_parent) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->_name;
    }
    return out;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->_owner = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    TellParent();
    if (raw->UsesUpdate()) AddUpdaters(1);
    if (_created && !_destroyed) raw->OnCreated();
}

void GameObject::RemoveComponent(Component* c) {
    bool updates = false;
    std::erase_if(_components, [&](auto& p) {
        if (p.get() != c) return false;
        updates = p->UsesUpdate();
        return true;
    });
    TellParent();
    if (updates) AddUpdaters(-1);
}

int GameObject::IndexOfComponent(const Component* c) const {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (_components[i].get() == c) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(_name);
    copy->_active = _active;
    copy->rect = rect;
    map[this] = copy.get();
    copy->_components.reserve(_components.size());
    copy->_children.reserve(_children.size());
    for (auto& c : _components) {
        auto cc = c->Clone();
        cc->_owner = copy.get();
        if (cc->UsesUpdate()) ++copy->_updaters;
        copy->_components.push_back(std::move(cc));
    }
    for (auto& ch : _children) {
        if (ch->_destroyed) continue;
        auto cch = ch->CloneTree(map);
        cch->_parent = copy.get();
        copy->_updaters += cch->_updaters;
        copy->_children.push_back(std::move(cch));
    }
    return copy;
}

void GameObject::Walk(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(fn);
}

void GameObject::MarkCreated(Engine* engine) {
    std::vector<GameObject*> order;
    Walk([&](GameObject& o) {
        if (o._created) return;
        o._engine = engine;
        o._created = true;
        order.push_back(&o);
    });
    if (!engine) return;
    engine->Dispatch([&] {
        std::vector<Component*> comps;
        for (GameObject* o : order) {
            if (o->_destroyed) continue;
            comps.clear();
            for (auto& c : o->_components) comps.push_back(c.get());
            for (auto* c : comps) c->OnCreated();
        }
    });
}

}  // namespace platform

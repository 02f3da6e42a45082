#include "platform/ui/ClickActionList.h"

#include <algorithm>

namespace platform {

ClickActionList::ClickActionList(const ClickActionList& other) { *this = other; }

ClickActionList& ClickActionList::operator=(const ClickActionList& other) {
    if (this == &other) return *this;
    _entries.clear();
    for (auto& e : other._entries)
        if (e.wired) _entries.push_back(e);
    _next = other._next;
    return *this;
}

ClickActionList::Token ClickActionList::Add(std::function<void()> action) {
    Entry e;
    e.token = ++_next;
    e.fn = std::make_shared<std::function<void()>>(std::move(action));
    _entries.push_back(std::move(e));
    return _next;
}

void ClickActionList::Remove(Token token) {
    std::erase_if(_entries, [token](const Entry& e) { return !e.wired && e.token == token; });
}

void ClickActionList::RemoveAllListeners() {
    std::erase_if(_entries, [](const Entry& e) { return !e.wired; });
}

void ClickActionList::Clear() { _entries.clear(); }

void ClickActionList::AddWired(WiredAction action) {
    Entry e;
    e.token = ++_next;
    e.wired = true;
    e.wiredAction = std::move(action);
    _entries.push_back(std::move(e));
}

std::size_t ClickActionList::RuntimeCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.wired; }));
}

std::vector<WiredAction> ClickActionList::WiredActions() const {
    std::vector<WiredAction> out;
    for (auto& e : _entries)
        if (e.wired) out.push_back(e.wiredAction);
    return out;
}

void ClickActionList::RemapReferences(const CloneMap& map) {
    for (auto& e : _entries)
        if (e.wired) Remap(e.wiredAction.target, map);
}

void ClickActionList::SetWiredTarget(std::size_t wiredIndex, GameObject* target) {
    std::size_t i = 0;
    for (auto& e : _entries) {
        if (!e.wired) continue;
        if (i++ == wiredIndex) {
            e.wiredAction.target = target;
            return;
        }
    }
}

void ClickActionList::Invoke() {
    // Snapshot by token: actions may add or remove actions (or destroy the button) while
    // running, so every step looks the entry up again instead of holding on to the list.
    std::vector<Token> order;
    order.reserve(_entries.size());
    for (auto& e : _entries) order.push_back(e.token);
    // The list may go away with its button during an action: keep only values.
    for (Token t : order) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [t](const Entry& e) { return e.token == t; });
        if (it == _entries.end()) continue;
        if (it->wired) {
            GameObject* target = it->wiredAction.target;
            if (!target || target->IsDestroyed()) continue;
            switch (it->wiredAction.kind) {
                case WiredActionKind::Show: target->SetActive(true); break;
                case WiredActionKind::Hide: target->SetActive(false); break;
                case WiredActionKind::Toggle: target->SetActive(!target->activeSelf()); break;
            }
        } else {
            auto fn = it->fn;  // keeps the callable alive while it runs
            if (fn && *fn) (*fn)();
        }
    }
}

}  // namespace platform

#pragma once
// Multicast callbacks: handlers run in the order they were added. A handler may add or remove
// handlers while the event is raised; additions run from the next raise on, removals at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with no handlers: a component copied from a template must not share the
    // template's subscribers.
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }
    Event(Event&& o) : _slots(std::exchange(o._slots, std::make_shared<std::vector<Slot>>())), _next(o._next) {}
    Event& operator=(Event&& o) {
        _slots = std::exchange(o._slots, std::make_shared<std::vector<Slot>>());
        _next = o._next;
        return *this;
    }

    EventToken Add(Handler h) {
        EventToken t = ++_next;
        _slots->push_back({t, std::make_shared<Handler>(std::move(h))});
        return t;
    }
    EventToken operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(EventToken t) {
        for (auto& s : *_slots)
            if (s.token == t) s.fn.reset();
        std::erase_if(*_slots, [t](const Slot& s) { return s.token == t; });
    }
    void Clear() { _slots = std::make_shared<std::vector<Slot>>(); }
    bool Empty() const { return _slots->empty(); }
    std::size_t Count() const { return _slots->size(); }

    void operator()(Args... args) const {
        // Snapshot so handlers may change the list; a handler removed mid-raise is skipped.
        auto snapshot = *_slots;
        for (auto& s : snapshot) {
            if (!s.fn) continue;
            bool stillThere = false;
            for (auto& live : *_slots)
                if (live.token == s.token) { stillThere = true; break; }
            if (stillThere) (*s.fn)(args...);
        }
    }

private:
    struct Slot {
        EventToken token;
        std::shared_ptr<Handler> fn;
    };
    std::shared_ptr<std::vector<Slot>> _slots = std::make_shared<std::vector<Slot>>();
    EventToken _next = 0;
};

}  // namespace platform

#pragma once
// Lets a long-lived observer (the click dispatcher) hold on to a component across frames and
// notice that it has gone: Watch() gives a weak reference that expires with the component.
// A copy of the component gets a token of its own.
#include <memory>

namespace platform {

class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<void> Watch() const { return _alive; }

private:
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace platform

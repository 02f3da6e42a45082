#pragma once
// The click actions of a button, run in the order added.
//
// Two kinds: actions wired by the layout file (show / hide / toggle an object of the layout),
// which are part of the button's data and are copied with it, and actions added at run time
// by controllers, which belong to the one button they were added to: a copy made by
// Instantiate starts without them, as a copy would not know what their captures refer to.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

enum class WiredActionKind { Show, Hide, Toggle };

struct WiredAction {
    WiredActionKind kind = WiredActionKind::Show;
    GameObject* target = nullptr;  // inside the same layout; remapped on copy
    std::string targetPath;        // as written in the layout, for messages and dumps
};

class ClickActionList {
public:
    using Token = std::uint64_t;

    ClickActionList() = default;
    ClickActionList(const ClickActionList& other);
    ClickActionList& operator=(const ClickActionList& other);

    // A run-time action; the token removes just this one.
    Token Add(std::function<void()> action);
    void Remove(Token token);
    // Removes every run-time action; the layout's wired actions stay.
    void RemoveAllListeners();
    // Removes everything, wired actions included.
    void Clear();
    void AddWired(WiredAction action);

    // Runs the actions in the order they were added. An action added while running runs from
    // the next click on; an action removed while running is skipped.
    void Invoke();

    std::size_t Count() const { return _entries.size(); }
    std::size_t RuntimeCount() const;
    std::vector<WiredAction> WiredActions() const;
    void RemapReferences(const CloneMap& map);
    // For the layout loader: sets the target of the i-th wired action.
    void SetWiredTarget(std::size_t wiredIndex, GameObject* target);

private:
    struct Entry {
        Token token = 0;
        bool wired = false;
        WiredAction wiredAction;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Entry> _entries;
    Token _next = 0;
};

}  // namespace platform

#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/FieldReader.h"

namespace platform {

void Button::Click() {
    // As one engine event, so an action that destroys this button (or its screen) does not
    // pull the action list away while it runs.
    Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    if (e) e->Dispatch([&] { onClick.Invoke(); });
    else onClick.Invoke();
}

void Button::ReadOnClick(Button& b, FieldReader& r) {
    const nlohmann::ordered_json* j = r.Raw("onClick");
    if (!j) return;
    if (!j->is_array()) r.Fail("onClick", "expected an array of {\"show\"|\"hide\"|\"toggle\": path}");
    std::size_t index = 0;
    for (auto& a : *j) {
        if (!a.is_object() || a.size() != 1 || !a.begin()->is_string())
            r.Fail("onClick", "each action is one {\"show\"|\"hide\"|\"toggle\": \"Path/To/Object\"}");
        const std::string& verb = a.begin().key();
        WiredAction w;
        if (verb == "show") w.kind = WiredActionKind::Show;
        else if (verb == "hide") w.kind = WiredActionKind::Hide;
        else if (verb == "toggle") w.kind = WiredActionKind::Toggle;
        else r.Fail("onClick", "unknown action '" + verb + "' (show, hide or toggle)");
        w.targetPath = a.begin()->get<std::string>();
        if (w.targetPath.empty()) r.Fail("onClick", "action '" + verb + "' needs an object path");
        b.onClick.AddWired(w);
        Button* button = &b;
        std::size_t i = index++;
        r.ResolveLater("onClick", w.targetPath, [button, i](GameObject* o) {
            button->onClick.SetWiredTarget(i, o);
            return true;
        });
    }
}

}  // namespace platform

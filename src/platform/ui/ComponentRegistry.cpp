#include "platform/ui/ComponentRegistry.h"

#include "platform/ui/Button.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearArrangement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

namespace platform {

std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

void ComponentRegistry::RegisterRaw(std::string name, Factory factory, Reader reader) {
    RegisterUiComponents();  // the toolkit's types first, so a later registration replaces them
    Table()[std::move(name)] = Entry{std::move(factory), std::move(reader)};
}

bool ComponentRegistry::IsRegistered(std::string_view name) {
    RegisterUiComponents();
    return Table().count(name) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    RegisterUiComponents();
    std::vector<std::string> out;
    for (auto& [n, e] : Table()) out.push_back(n);
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name, FieldReader& reader) {
    RegisterUiComponents();
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    auto c = it->second.factory();
    if (it->second.reader) it->second.reader(*c, reader);
    return c;
}

void RegisterUiComponents() {
    // Main thread only, like the rest of the toolkit. Set before registering: Register below
    // comes back here.
    static bool done = false;
    if (done) return;
    done = true;
    using R = ComponentRegistry;
    R::Register<Image>("Image");
    R::Register<Shape>("Shape");
    R::Register<TextLabel>("TextLabel");
    R::Register<Button>("Button");
    R::Register<OpacityGroup>("OpacityGroup");
    R::Register<ScrollView>("ScrollView");
    R::Register<Mask>("Mask");
    R::Register<GridArrangement>("GridArrangement");
    R::Register<LinearArrangement>("LinearArrangement");
    R::Register<LayoutElement>("LayoutElement");
    R::Register<DrawLayer>("DrawLayer");
}

}  // namespace platform

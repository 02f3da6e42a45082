#include "platform/ui/ComponentRegistry.h"

#include <nlohmann/json.hpp>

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

namespace {

const std::initializer_list<std::pair<const char*, ChildAlignment>> kAlignments = {
    {"UpperLeft", ChildAlignment::UpperLeft},     {"UpperCenter", ChildAlignment::UpperCenter},
    {"UpperRight", ChildAlignment::UpperRight},   {"MiddleLeft", ChildAlignment::MiddleLeft},
    {"MiddleCenter", ChildAlignment::MiddleCenter}, {"MiddleRight", ChildAlignment::MiddleRight},
    {"LowerLeft", ChildAlignment::LowerLeft},     {"LowerCenter", ChildAlignment::LowerCenter},
    {"LowerRight", ChildAlignment::LowerRight},
};

const std::initializer_list<std::pair<const char*, TextAlignment>> kTextAlignments = {
    {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
};

void ReadGraphic(Graphic& g, FieldReader& r) { r.Read("raycastTarget", g.raycastTarget); }

void ReadOnClick(Button& b, FieldReader& r) {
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

}  // namespace

void RegisterUiComponents() {
    // Main thread only, like the rest of the toolkit. Set before registering: Register below
    // comes back here.
    static bool done = false;
    if (done) return;
    done = true;
    {
        using R = ComponentRegistry;
        R::Register<Image>("Image", [](Image& c, FieldReader& r) {
            ReadGraphic(c, r);
            r.ReadSprite("sprite", c.sprite);
            r.Read("color", c.color);
            r.ReadEnum("imageType", c.type, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
            r.Read("preserveAspect", c.preserveAspect);
            r.Read("fillCenter", c.fillCenter);
        });
        R::Register<Shape>("Shape", [](Shape& c, FieldReader& r) {
            ReadGraphic(c, r);
            r.Read("fillColor", c.fillColor);
            r.Read("cornerRadius", c.cornerRadius);
            r.Read("gradient", c.gradient);
            r.Read("gradientColor", c.gradientColor);
            r.Read("borderColor", c.borderColor);
            r.Read("borderWidth", c.borderWidth);
            r.Read("shadowColor", c.shadowColor);
            r.Read("shadowOffset", c.shadowOffset);
            r.Read("shadowBlur", c.shadowBlur);
        });
        R::Register<TextLabel>("TextLabel", [](TextLabel& c, FieldReader& r) {
            ReadGraphic(c, r);
            r.Read("text", c.text);
            r.Read("color", c.color);
            r.Read("fontSize", c.fontSize);
            r.ReadEnum("alignment", c.alignment, kTextAlignments);
            r.Read("wrap", c.wrap);
            r.Read("bold", c.bold);
            r.Read("overflow", c.overflow);
            r.Read("visible", c.visible);
        });
        R::Register<Button>("Button", [](Button& c, FieldReader& r) {
            r.Read("interactable", c.interactable);
            r.Read("pressedTint", c.pressedTint);
            r.Read("disabledTint", c.disabledTint);
            r.Read("pressedScale", c.pressedScale);
            ReadOnClick(c, r);
        });
        R::Register<OpacityGroup>("OpacityGroup", [](OpacityGroup& c, FieldReader& r) {
            r.Read("alpha", c.alpha);
            r.Read("interactable", c.interactable);
            r.Read("blocksRaycasts", c.blocksRaycasts);
            r.Read("blocksWhenTransparent", c.blocksWhenTransparent);
            r.Read("ignoreParentGroups", c.ignoreParentGroups);
        });
        R::Register<ScrollView>("ScrollView", [](ScrollView& c, FieldReader& r) {
            r.ReadObject("viewport", c.viewport);
            r.ReadObject("content", c.content);
            r.Read("vertical", c.vertical);
            r.Read("horizontal", c.horizontal);
            r.Read("inertia", c.inertia);
            r.Read("decelerationRate", c.decelerationRate);
            r.Read("scrollSensitivity", c.scrollSensitivity);
        });
        R::Register<Mask>("Mask", [](Mask& c, FieldReader& r) { r.Read("showMaskGraphic", c.showMaskGraphic); });
        R::Register<GridArrangement>("GridArrangement", [](GridArrangement& c, FieldReader& r) {
            r.Read("cellSize", c.cellSize);
            r.Read("spacing", c.spacing);
            r.Read("padding", c.padding);
            r.ReadEnum("constraint", c.constraint,
                       {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount}});
            r.Read("constraintCount", c.constraintCount);
            r.ReadEnum("childAlignment", c.childAlignment, kAlignments);
            r.Read("fitHeight", c.fitHeight);
        });
        R::Register<LinearArrangement>("LinearArrangement", [](LinearArrangement& c, FieldReader& r) {
            r.ReadEnum("axis", c.axis,
                       {{"Horizontal", ArrangementAxis::Horizontal}, {"Vertical", ArrangementAxis::Vertical}});
            r.Read("spacing", c.spacing);
            r.Read("padding", c.padding);
            r.ReadEnum("childAlignment", c.childAlignment, kAlignments);
            r.Read("expandChildren", c.expandChildren);
            r.Read("fillCross", c.fillCross);
            r.Read("fitSize", c.fitSize);
        });
        R::Register<LayoutElement>("LayoutElement", [](LayoutElement& c, FieldReader& r) {
            r.Read("preferredWidth", c.preferredWidth);
            r.Read("preferredHeight", c.preferredHeight);
            r.Read("minWidth", c.minWidth);
            r.Read("minHeight", c.minHeight);
            r.Read("flexibleWidth", c.flexibleWidth);
            r.Read("flexibleHeight", c.flexibleHeight);
            r.Read("ignoreLayout", c.ignoreLayout);
        });
        R::Register<DrawLayer>("DrawLayer", [](DrawLayer& c, FieldReader& r) { r.Read("order", c.order); });
    }
}

}  // namespace platform

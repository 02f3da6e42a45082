#include "platform/ui/LayoutLoader.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/LayoutLoadContext.h"
#include "platform/ui/LayoutRoot.h"
#include "platform/ui/RectLayout.h"

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

constexpr int kMaxIncludeDepth = 8;

struct AnchorPreset {
    const char* name;
    Vec2 min, max;
};

const AnchorPreset kPresets[] = {
    {"stretch", {0, 0}, {1, 1}},        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},      {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},     {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},       {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},    {"bottom-right", {1, 0}, {1, 0}},
    {"top-stretch", {0, 1}, {1, 1}},    {"bottom-stretch", {0, 0}, {1, 0}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}}, {"left-stretch", {0, 0}, {0, 1}},
    {"right-stretch", {1, 0}, {1, 1}},  {"center-stretch", {0.5f, 0}, {0.5f, 1}},
};

class Loader {
public:
    Loader(std::string source, const LayoutSources& sources) {
        _ctx.source = std::move(source);
        _ctx.sources = &sources;
    }

    std::unique_ptr<GameObject> Load(const Json& j, const std::string& layoutName) {
        auto root = ParseObject(j, "", true);
        auto* lr = root->AddComponent<LayoutRoot>();
        lr->layoutName = layoutName;
        for (auto& [name, tree] : _templates) lr->AddTemplate(name, std::move(tree));
        ResolveReferences();
        return root;
    }

private:
    std::unique_ptr<GameObject> ParseObject(const Json& j, const std::string& parentPath, bool scopeRoot,
                                            const std::string& pathOverride = {}) {
        const std::string here = parentPath.empty() ? (pathOverride.empty() ? "(root)" : pathOverride) : parentPath;
        // Bounded so that a damaged or hostile file cannot exhaust the stack.
        struct Depth {
            int& d;
            explicit Depth(int& v) : d(++v) {}
            ~Depth() { --d; }
        } depth(_depth);
        if (_depth > kMaxDepth) _ctx.Fail(here, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (j.is_object() && j.contains("include")) {
            // The fragment's paths are relative to its own root.
            Json fragment = ExpandInclude(j, here);
            ++_includeDepth;
            auto obj = ParseObject(fragment, parentPath, true, pathOverride);
            --_includeDepth;
            return obj;
        }
        if (!j.is_object()) _ctx.Fail(here, "expected an object, got " + std::string(j.type_name()));
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
            _ctx.Fail(here, "every object needs a non-empty \"name\" string");
        std::string name = nameIt->get<std::string>();
        if (name.find('/') != std::string::npos) _ctx.Fail(here, "object name '" + name + "' contains '/'");
        std::string path = !pathOverride.empty() ? pathOverride : parentPath.empty() ? name : parentPath + "/" + name;

        auto obj = std::make_unique<GameObject>(name);
        GameObject* savedScope = _ctx.scopeRoot;
        if (scopeRoot) _ctx.scopeRoot = obj.get();

        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "name" && k != "active" && k != "rect" && k != "components" && k != "children" &&
                k != "templates")
                _ctx.Fail(path, "unknown member '" + k +
                                    "' (an object has name, active, rect, components, children, templates)");
        }
        if (auto a = j.find("active"); a != j.end()) {
            if (!a->is_boolean()) _ctx.Fail(path, "active: expected a boolean");
            obj->SetActive(a->get<bool>());
        }
        if (auto r = j.find("rect"); r != j.end()) ParseRect(*r, *obj, path);
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) _ctx.Fail(path, "components: expected an array");
            for (auto& cj : *cs) ParseComponent(cj, *obj, path);
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) _ctx.Fail(path, "children: expected an array");
            for (auto& cj : *ch) obj->AddChild(ParseObject(cj, path, false));
        }
        if (auto ts = j.find("templates"); ts != j.end()) {
            if (!ts->is_object()) _ctx.Fail(path, "templates: expected an object of name: object");
            for (auto it = ts->begin(); it != ts->end(); ++it) {
                const std::string& tname = it.key();
                for (auto& [n, t] : _templates)
                    if (n == tname) _ctx.Fail(path, "template '" + tname + "' is defined twice");
                auto tree = ParseObject(*it, "", true, "template " + tname);
                _templates.emplace_back(tname, std::move(tree));
            }
        }
        _ctx.scopeRoot = savedScope;
        return obj;
    }

    // The fragment an include entry names, with the entry's overrides applied.
    Json ExpandInclude(const Json& j, const std::string& here) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "include" && k != "name" && k != "active" && k != "rect" && k != "components")
                _ctx.Fail(here, "unknown member '" + k + "' of an include (include, name, active, rect, components)");
        }
        if (!j["include"].is_string()) _ctx.Fail(here, "include: expected a layout name");
        const std::string name = j["include"].get<std::string>();
        if (_includeDepth >= kMaxIncludeDepth) _ctx.Fail(here, "include " + name + ": fragments nest too deep");
        std::optional<std::string> text;
        if (_ctx.sources->includes) text = _ctx.sources->includes(name);
        if (!text) _ctx.Fail(here, "include: no layout fragment '" + name + "'");
        Json fragment;
        try {
            fragment = Json::parse(text->begin(), text->end());
        } catch (const nlohmann::json::exception& e) {
            _ctx.Fail(here, "include " + name + ": not valid JSON: " + e.what());
        }
        if (!fragment.is_object()) _ctx.Fail(here, "include " + name + ": the fragment is not an object");
        if (j.contains("name")) fragment["name"] = j["name"];
        if (j.contains("active")) fragment["active"] = j["active"];
        if (j.contains("rect")) fragment["rect"] = j["rect"];
        if (j.contains("components")) {
            if (!j["components"].is_array()) _ctx.Fail(here, "components: expected an array");
            Json& own = fragment["components"];
            if (own.is_null()) own = Json::array();
            if (!own.is_array()) _ctx.Fail(here, "include " + name + ": components: expected an array");
            for (auto& c : j["components"]) own.push_back(c);
        }
        return fragment;
    }

    void ParseComponent(const Json& cj, GameObject& obj, const std::string& path) {
        if (!cj.is_object()) _ctx.Fail(path, "each component is an object with a \"type\"");
        auto t = cj.find("type");
        if (t == cj.end() || !t->is_string()) _ctx.Fail(path, "component without a \"type\" string");
        std::string type = t->get<std::string>();
        _ctx.objectPath = path;
        FieldReader reader(cj, _ctx, obj, type);
        auto comp = ComponentRegistry::Create(type, reader);
        if (!comp) _ctx.Fail(path, "unknown component type '" + type + "'");
        reader.Read("enabled", comp->enabled);
        reader.CheckAllRead();
        obj.AttachComponent(std::move(comp));
    }

    void ParseRect(const Json& rj, GameObject& obj, const std::string& path) {
        if (!rj.is_object()) _ctx.Fail(path, "rect: expected an object");
        _ctx.objectPath = path;
        FieldReader r(rj, _ctx, obj, "rect");
        RectTransform& rt = obj.rect;
        bool anchorsGiven = false;
        if (r.Has("anchors")) {
            std::string preset;
            r.Read("anchors", preset);
            const AnchorPreset* found = nullptr;
            for (auto& p : kPresets)
                if (preset == p.name) found = &p;
            if (!found) {
                std::string all;
                for (auto& p : kPresets) all += (all.empty() ? "" : ", ") + std::string(p.name);
                r.Fail("anchors", "unknown preset \"" + preset + "\" (one of: " + all + ")");
            }
            rt.AnchorMin = found->min;
            rt.AnchorMax = found->max;
            anchorsGiven = true;
        }
        if (r.Has("anchorMin") || r.Has("anchorMax")) anchorsGiven = true;
        r.Read("anchorMin", rt.AnchorMin);
        r.Read("anchorMax", rt.AnchorMax);
        r.Read("pivot", rt.Pivot);
        if (r.Has("anchoredPosition") && r.Has("position")) r.Fail("position", "give anchoredPosition or position, not both");
        r.Read("anchoredPosition", rt.AnchoredPosition);
        r.Read("position", rt.AnchoredPosition);
        if (r.Has("sizeDelta") && r.Has("size")) r.Fail("size", "give sizeDelta or size, not both");
        if (r.Has("sizeDelta") || r.Has("size")) {
            r.Read("sizeDelta", rt.SizeDelta);
            r.Read("size", rt.SizeDelta);
        } else if (anchorsGiven) {
            // A stretched axis without a size fills its anchors.
            if (rt.AnchorMin.x != rt.AnchorMax.x) rt.SizeDelta.x = 0;
            if (rt.AnchorMin.y != rt.AnchorMax.y) rt.SizeDelta.y = 0;
        }
        if (r.Has("offsetMin")) {
            Vec2 v;
            r.Read("offsetMin", v);
            SetOffsetMin(rt, v);
        }
        if (r.Has("offsetMax")) {
            Vec2 v;
            r.Read("offsetMax", v);
            SetOffsetMax(rt, v);
        }
        r.Read("scale", rt.Scale);
        r.CheckAllRead();
    }

    void ResolveReferences() {
        for (auto& p : _ctx.pending) {
            GameObject* target = nullptr;
            if (!p.path.empty()) {
                if (p.path == ".") target = p.owner;
                else if (p.path.rfind("./", 0) == 0) target = p.owner->Find(std::string_view(p.path).substr(2));
                else target = p.scopeRoot ? p.scopeRoot->Find(p.path) : nullptr;
                if (!target)
                    throw LayoutError(_ctx.source + ": " + p.where + ": no object '" + p.path +
                                      "' (paths start below the layout root, or with ./ below this object)");
            }
            if (!p.assign(target))
                throw LayoutError(_ctx.source + ": " + p.where + ": object '" + p.path +
                                  "' does not have the component this field needs");
        }
    }

    static constexpr int kMaxDepth = 200;
    int _depth = 0;
    int _includeDepth = 0;
    LayoutLoadContext _ctx;
    std::vector<std::pair<std::string, std::unique_ptr<GameObject>>> _templates;
};

}  // namespace

std::shared_ptr<Sprite> ResolveSprite(const SpriteResolver& resolver, const std::string& name) {
    std::shared_ptr<Sprite> s;
    if (resolver) s = resolver(name);
    if (!s) {
        s = std::make_shared<Sprite>();
        s->name = name;
    }
    return s;
}

std::unique_ptr<GameObject> LayoutLoader::LoadText(std::string_view json, const std::string& layoutName,
                                                   const std::string& sourceName, const LayoutSources& sources) {
    Json j;
    try {
        j = Json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        throw LayoutError(sourceName + ": not valid JSON: " + e.what());
    }
    Loader loader(sourceName, sources);
    try {
        return loader.Load(j, layoutName);
    } catch (const LayoutError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw LayoutError(sourceName + ": " + e.what());
    }
}

std::unique_ptr<GameObject> LayoutLoader::LoadFile(const std::filesystem::path& file, const std::string& layoutName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LayoutError(file.string() + ": cannot open the layout file");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw LayoutError(file.string() + ": cannot read the layout file");
    return LoadText(ss.str(), layoutName, file.string());
}

std::unique_ptr<GameObject> LayoutLoader::TryLoadFile(const std::filesystem::path& file,
                                                      const std::string& layoutName, std::string* error) {
    try {
        return LoadFile(file, layoutName);
    } catch (const std::exception& e) {
        Log(std::string("layout not loaded: ") + e.what());
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace platform

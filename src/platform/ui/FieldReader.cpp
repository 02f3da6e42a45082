#include "platform/ui/FieldReader.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/ui/ColorText.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutLoadContext.h"
#include "platform/ui/LayoutLoader.h"

namespace platform {

using Json = nlohmann::ordered_json;

void LayoutLoadContext::Fail(const std::string& where, const std::string& message) const {
    throw LayoutError(source + ": " + where + ": " + message);
}

namespace {
std::string Got(const Json& j) {
    std::string t = j.type_name();
    if (t == "array" || t == "object") return "an " + t;
    if (t == "null") return "null";
    return "a " + t;
}
}  // namespace

FieldReader::FieldReader(const Json& fields, LayoutLoadContext& ctx, GameObject& owner, std::string type)
    : _fields(fields), _ctx(ctx), _owner(owner), _type(std::move(type)) {}

bool FieldReader::Has(std::string_view key) const { return _fields.is_object() && _fields.contains(key); }

const Json* FieldReader::Get(std::string_view key) {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(key);
    if (it == _fields.end()) return nullptr;
    _read.emplace(key);
    return &*it;
}

const Json* FieldReader::Raw(std::string_view key) { return Get(key); }

void FieldReader::MarkRead(std::string_view key) { _read.emplace(key); }

void FieldReader::Fail(std::string_view key, const std::string& message) const {
    _ctx.Fail(_ctx.objectPath, _type + "." + std::string(key) + ": " + message);
}

void FieldReader::CheckAllRead() const {
    if (!_fields.is_object()) return;
    for (auto it = _fields.begin(); it != _fields.end(); ++it) {
        if (it.key() == "type") continue;
        if (!_read.count(it.key())) _ctx.Fail(_ctx.objectPath, _type + ": unknown field '" + it.key() + "'");
    }
}

void FieldReader::Read(std::string_view key, float& v) {
    double d = v;
    Read(key, d);
    v = static_cast<float>(d);
}

void FieldReader::Read(std::string_view key, double& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_number()) Fail(key, "expected a number, got " + Got(*j));
    double d = j->get<double>();
    if (!std::isfinite(d)) Fail(key, "expected a finite number");
    v = d;
}

void FieldReader::Read(std::string_view key, int& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_number_integer()) Fail(key, "expected a whole number, got " + Got(*j));
    auto d = j->get<long long>();
    if (d < INT32_MIN || d > INT32_MAX) Fail(key, "number out of range");
    v = static_cast<int>(d);
}

void FieldReader::Read(std::string_view key, bool& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_boolean()) Fail(key, "expected a boolean, got " + Got(*j));
    v = j->get<bool>();
}

void FieldReader::Read(std::string_view key, std::string& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_string()) Fail(key, "expected a string, got " + Got(*j));
    v = j->get<std::string>();
}

void FieldReader::Read(std::string_view key, std::vector<std::string>& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_array()) Fail(key, "expected an array of strings, got " + Got(*j));
    std::vector<std::string> out;
    for (auto& e : *j) {
        if (!e.is_string()) Fail(key, "expected an array of strings, found " + Got(e));
        out.push_back(e.get<std::string>());
    }
    v = std::move(out);
}

void FieldReader::Read(std::string_view key, Color& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (j->is_string()) {
        auto c = ParseColor(j->get<std::string>());
        if (!c) Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j->get<std::string>() + "\"");
        v = *c;
        return;
    }
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_number()) Fail(key, "colour channels must be numbers");
            ch[i] = (*j)[i].get<float>();
        }
        v = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Got(*j));
}

void FieldReader::Read(std::string_view key, Vec2& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
        Fail(key, "expected [x, y], got " + Got(*j));
    v = {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

void FieldReader::Read(std::string_view key, Padding& v) {
    const Json* j = Get(key);
    if (!j) return;
    if (j->is_number()) {
        float p = j->get<float>();
        v = {p, p, p, p};
    } else if (j->is_array() && j->size() == 4) {
        float p[4];
        for (int i = 0; i < 4; ++i) {
            if (!(*j)[i].is_number()) Fail(key, "expected [left, right, top, bottom] numbers");
            p[i] = (*j)[i].get<float>();
        }
        v = {p[0], p[1], p[2], p[3]};
    } else if (j->is_object()) {
        for (auto it = j->begin(); it != j->end(); ++it) {
            if (!it->is_number()) Fail(key, "padding '" + it.key() + "' must be a number");
            float p = it->get<float>();
            if (it.key() == "left") v.left = p;
            else if (it.key() == "right") v.right = p;
            else if (it.key() == "top") v.top = p;
            else if (it.key() == "bottom") v.bottom = p;
            else Fail(key, "unknown side '" + it.key() + "'");
        }
    } else {
        Fail(key, "expected a number, [left, right, top, bottom] or an object, got " + Got(*j));
    }
}

void FieldReader::ReadSprite(std::string_view key, std::shared_ptr<Sprite>& v) {
    std::string name;
    const Json* j = Get(key);
    if (!j) return;
    if (j->is_null()) {
        v.reset();
        return;
    }
    if (!j->is_string()) Fail(key, "expected a sprite name, got " + Got(*j));
    name = j->get<std::string>();
    v = name.empty() ? nullptr : ResolveSprite(_ctx.sources ? _ctx.sources->sprites : SpriteResolver{}, name);
}

bool FieldReader::ReadPath(std::string_view key, std::string& path) {
    const Json* j = Get(key);
    if (!j) return false;
    if (j->is_null()) {
        path.clear();
        return true;
    }
    if (!j->is_string()) Fail(key, "expected an object path, got " + Got(*j));
    path = j->get<std::string>();
    return true;
}

bool FieldReader::ReadEnumName(std::string_view key, std::string& name) {
    const Json* j = Get(key);
    if (!j) return false;
    if (!j->is_string()) Fail(key, "expected a name, got " + Got(*j));
    name = j->get<std::string>();
    return true;
}

void FieldReader::ReadObject(std::string_view key, GameObject*& slot) {
    std::string path;
    if (!ReadPath(key, path)) return;
    GameObject** s = &slot;
    ResolveLater(key, path, [s](GameObject* o) {
        *s = o;
        return true;
    });
}

void FieldReader::ResolveLater(std::string_view key, std::string path, std::function<bool(GameObject*)> assign) {
    _read.emplace(key);
    LayoutLoadContext::Pending p;
    p.owner = &_owner;
    p.scopeRoot = _ctx.scopeRoot;
    p.where = _ctx.objectPath + ": " + _type + "." + std::string(key);
    p.path = std::move(path);
    p.assign = std::move(assign);
    _ctx.pending.push_back(std::move(p));
}

}  // namespace platform

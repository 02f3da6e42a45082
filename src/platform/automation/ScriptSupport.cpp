#include "platform/automation/ScriptSupport.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/ui/GridArrangement.h"

namespace platform::script {

void Fail(const std::string& message) { throw Failure(message); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return w;
}

std::string KeyArg(std::string_view& s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '"') {
        std::size_t close = s.find('"', 1);
        if (close != std::string_view::npos) {
            std::string key(s.substr(1, close - 1));
            s = Trim(s.substr(close + 1));
            return key;
        }
    }
    return std::string(NextWord(s));
}

std::string TextArg(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

double Number(std::string_view cmd, std::string_view w, double max) {
    std::string s(w);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    char* end = nullptr;
    double v = s.empty() ? NAN : std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        Fail(std::string(cmd) + ": expected a number, got '" + std::string(w) + "'");
    if (std::fabs(v) > max)
        Fail(std::string(cmd) + ": " + std::string(w) + " is out of range (at most " +
             std::to_string(static_cast<long long>(max)) + ")");
    return v;
}

long WholeNumber(std::string_view cmd, std::string_view w, long max) {
    long v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (w.empty() || ec != std::errc() || p != w.data() + w.size() || v < 0)
        Fail(std::string(cmd) + ": expected a whole number >= 0, got '" + std::string(w) + "'");
    if (v > max) Fail(std::string(cmd) + ": " + std::string(w) + " is more than " + std::to_string(max));
    return v;
}

void NoMoreArgs(std::string_view cmd, std::string_view rest) {
    if (!Trim(rest).empty()) Fail(std::string(cmd) + ": unexpected '" + std::string(Trim(rest)) + "'");
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Describe(const GameObject& o) { return "'" + o.Path() + "'"; }

bool PathEndsWith(const GameObject& o, std::string_view suffix) {
    // Compares name by name from the end, so "B/C" matches "A/B/C" but not "A/XB/C".
    while (!suffix.empty() && suffix.front() == '/') suffix.remove_prefix(1);
    if (suffix.empty()) return false;
    const GameObject* cur = &o;
    while (true) {
        std::size_t slash = suffix.rfind('/');
        std::string_view last = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
        if (!cur || cur->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        suffix = suffix.substr(0, slash);
        cur = cur->parent();
    }
}

namespace {

// A list that keeps objects only for its items in view makes the object of every item the path
// names, so that a script reaches any item, in view or not.
void MakeNamedItems(GameObject& o, std::string_view path) {
    CellSource* source = nullptr;
    for (auto& c : o.components())
        if (auto* w = WidgetOfKind(c.get(), WidgetKind::GridArrangement); w && w->enabled) {
            source = static_cast<GridArrangement*>(w)->Source();
            break;
        }
    if (!source) return;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::size_t item = source->ItemNamed(path.substr(0, slash));
        if (item < source->ItemCount()) source->ItemObject(item);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
}

void CollectMatches(GameObject& o, std::string_view path, std::vector<GameObject*>& out) {
    if (o.IsDestroyed()) return;
    if (PathEndsWith(o, path)) out.push_back(&o);
    MakeNamedItems(o, path);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectMatches(*o.Child(i), path, out);
}

}  // namespace

std::vector<GameObject*> Matches(Engine& e, std::string_view path) {
    std::vector<GameObject*> out;
    for (auto& r : e.Roots())
        if (r->IsLive()) CollectMatches(*r, path, out);
    return out;
}

std::vector<GameObject*> MatchesOrFail(Engine& e, std::string_view cmd, std::string_view path) {
    auto found = Matches(e, path);
    if (found.empty()) Fail(std::string(cmd) + " " + std::string(path) + ": no object matches");
    return found;
}

}  // namespace platform::script

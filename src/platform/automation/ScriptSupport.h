#pragma once
// What the script driver and its commands share: reading a command's words, failing with a
// message for the script's error stream, and finding objects by the path a script names.
// Internal to src/platform/automation.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Engine;
class GameObject;

namespace script {

// A command that did not hold; RunText writes "line N: <what>" and stops the script.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message);

std::string_view Trim(std::string_view s);
// Splits off the first word; the rest is trimmed.
std::string_view NextWord(std::string_view& s);
// A preference key: one word, or a text in double quotes (keys may hold blanks).
std::string KeyArg(std::string_view& s);
// A text argument: the rest of the line; surrounding double quotes are dropped.
std::string TextArg(std::string_view s);
// A finite number of at most max in size (a billion unless the command says less).
double Number(std::string_view cmd, std::string_view w, double max = 1e9);
long WholeNumber(std::string_view cmd, std::string_view w, long max);
void NoMoreArgs(std::string_view cmd, std::string_view rest);

// A path followed by N numbers and nothing else (expect-at PATH X Y TOL).
template <std::size_t N>
std::pair<std::string, std::array<double, N>> PathAndNumbers(std::string_view cmd, std::string_view rest) {
    std::pair<std::string, std::array<double, N>> out;
    out.first = std::string(NextWord(rest));
    for (double& n : out.second) n = Number(cmd, NextWord(rest));
    NoMoreArgs(cmd, rest);
    return out;
}

std::string Quote(const std::string& s);
// An object as failures name it: its path in single quotes.
std::string Describe(const GameObject& o);
// True when the object's path ends with the names of suffix, whole names only.
bool PathEndsWith(const GameObject& o, std::string_view suffix);
// Every live object matching the path, inactive ones included, in tree order.
std::vector<GameObject*> Matches(Engine& e, std::string_view path);
// The same, failing with "CMD PATH: no object matches" when there is none.
std::vector<GameObject*> MatchesOrFail(Engine& e, std::string_view cmd, std::string_view path);

}  // namespace script
}  // namespace platform

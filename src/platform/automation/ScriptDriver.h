#pragma once
// The automation script driver: runs a script, one command a line, against a host.
// The commands are the table Commands() (ScriptCommands.cpp): each one's name, arguments, help
// and handler; the command list of docs/automation.md is made from it (tests/generated/
// AutomationDoc.cpp). The engine runs at the fixed step of 1/60 s while a script runs.
//
// Run returns 0 when the script ran to its end (or to `quit`) and every expectation held;
// otherwise 1, after writing "line N: <what failed>" to the error stream. The first failure
// ends the script. When the game itself asks to quit (Engine::RequestQuit, e.g. on the back
// key), the frame that asked is the last one: the host's quit path runs, the error stream gets
// "line N: the game quit; the rest of the script is not run", and Run returns 0.
#include <cstddef>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class IAutomationHost;
class GameObject;

class ScriptDriver {
public:
    // Limits of what a script may ask; more is refused with a clear message. A script is
    // read from a regular file of at most MaxScriptBytes, lines of at most MaxLineBytes.
    static constexpr std::size_t MaxScriptBytes = 16u << 20;
    static constexpr std::size_t MaxLineBytes = 64u << 10;
    static constexpr long MaxFrames = 10'000'000;        // frames N
    static constexpr double MaxWaitSeconds = 86'400;     // wait S: a day of game time
    static constexpr double MaxClockSeconds = 1e9;       // clock +S: some thirty years
    static constexpr double MaxCoordinate = 1e6;         // touch X Y

    // One command of the script language: its name, its arguments as the docs spell them, what
    // it does (a Markdown table cell) and the code that runs it on the rest of the line.
    struct Command {
        std::string_view name;
        std::string_view arguments;
        std::string_view help;
        void (*run)(ScriptDriver& driver, std::string_view name, std::string_view rest);
    };
    // Every command, in the order the docs list them.
    static std::span<const Command> Commands();
    // The command list of docs/automation.md: a Markdown table made from Commands().
    static std::string CommandsMarkdown();

    explicit ScriptDriver(IAutomationHost& host);

    int RunFile(const std::string& path, std::ostream& err);
    int RunText(std::string_view script, std::ostream& err);

    // True after a `quit` command ran or the game asked to quit.
    bool QuitRequested() const { return _quit; }
    // The script line at which the game asked to quit; 0 when it did not.
    int GameQuitLine() const { return _gameQuitLine; }
    // Frames run so far by this driver.
    long FramesRun() const { return _frames; }

private:
    void Execute(std::string_view line);  // throws script::Failure
    void Frame();
    void Tap(std::string_view path);
    void TapText(std::string_view text);
    void TapButton(GameObject& buttonObject, const std::string& what);

    IAutomationHost& _host;
    bool _quit = false;
    std::map<std::string, Vec2> _remembered;  // remember PATH: centres by path
    int _gameQuitLine = 0;
    long _frames = 0;
};

}  // namespace platform

#pragma once
// The preview tool's screen: lays out every level of one list as a miniature grid inside
// Container, captures TargetRect from the drawn screen and writes it as
// <OutputFolder>/<LevelName>.png, one picture per level, in list order. The pictures are named
// as the level library looks previews up (by LevelName), so the output of a run can be
// packaged as that list's previews.
//
// The run starts when the screen is created and goes one level per frame (two with a matte,
// below). Its progress, and how it ended, can be read from the component while it runs.
//
// Level names become file names, and a name that could leave the output folder or that the
// resource loader could not find again is refused (the level gets no picture, with a log line
// saying why) and the run goes on; see CheckFileName. A write that fails ends the run; the
// pictures already written stay.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Resources;
class Shape;
}  // namespace platform

namespace game {

class LevelData;
class ViewItemExample;

class ScreenRectExample : public platform::ComponentT<ScreenRectExample> {
public:
    enum class RunState { NotStarted, Running, Succeeded, FinishedWithRefusals, Failed };

    // ---- set with the layout ----
    // The rectangle whose on-screen pixels are captured.
    platform::GameObject* TargetRect = nullptr;
    // The packaged level files the level library reads the list from; null: the program's
    // resources (its engine's platform services). Not owned.
    platform::Resources* assets = nullptr;
    // A list item view whose cell template (its object "CellTemplate") is copied per cell.
    ViewItemExample* view = nullptr;
    // The rectangle the cells are laid out in.
    platform::GameObject* Container = nullptr;
    // An opaque shape filling TargetRect behind the cells. When set, every level is captured
    // twice, over black and over white, and the picture keeps the transparency of what was
    // drawn (the panels show it over their own colour); without one the capture is opaque.
    platform::Shape* Matte = nullptr;

    // ---- set by the program before the screen is created ----
    std::string ListName = "Classic";
    // Where the pictures go; created when missing. Empty: <data dir>/ScreenShotRect/Screen.
    std::filesystem::path OutputFolder;
    // Called once per level before it is drawn: (index from 1, count, level name as Printable).
    std::function<void(int, int, const std::string&)> Progress;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("TargetRect", &ScreenRectExample::TargetRect),
                                   Layout("view", &ScreenRectExample::view),
                                   Layout("Container", &ScreenRectExample::Container),
                                   Layout("Matte", &ScreenRectExample::Matte),
                                   Layout("ListName", &ScreenRectExample::ListName));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Lays out level data in parent with the cell template of view: the cells of the last
    // level are hidden first (ClearCells), then one copy of the template per letter cell, all
    // of one size, as large as fits, the grid centred on the parent's centre when the level's
    // smallest X is 0 and its largest Y is 0.
    void PaintPreviewImage(const LevelData& data, ViewItemExample* view, platform::GameObject* parent);
    // Hides every child of Container (they are hidden, not removed).
    void ClearCells();

    // The run: loads the list, then draws, captures and writes each level.
    platform::Routine Run();

    RunState State() const { return _state; }
    bool IsDone() const {
        return _state == RunState::Succeeded || _state == RunState::FinishedWithRefusals ||
               _state == RunState::Failed;
    }
    // Why the run failed ("" while it has not).
    const std::string& Error() const { return _error; }
    // Levels in the list (0 until it is loaded), pictures written, and the refused levels as
    // "name: reason" lines.
    int LevelCount() const { return _levelCount; }
    int Written() const { return _written; }
    const std::vector<std::string>& Refused() const { return _refused; }
    // The folder the run writes to (OutputFolder or the default), set when the run starts.
    const std::filesystem::path& OutputPath() const { return _outputPath; }

    // Why a level name cannot be the name of its picture file (name + ".png" in the output
    // folder), or none when it can: an empty name, "." or "..", a path separator ('/' or '\'),
    // a control character (U+0000 to U+001F, U+007F to U+009F), text that is not UTF-8, a
    // name starting with '.' (a hidden file, which the resource loader skips), or a file name
    // longer than the file system takes (255 bytes).
    static std::optional<std::string> CheckFileName(std::string_view levelName);
    // The text with control characters written as \u{9}, bytes that are not UTF-8 as \xC0 and
    // a backslash doubled, for messages that quote level names.
    static std::string Printable(std::string_view text);
    // The cell template of a view: its layout template "CellTemplate", else its descendant
    // object of that name; null when it has neither.
    static platform::GameObject* CellTemplateOf(const ViewItemExample& view);
    // <dataDir>/ScreenShotRect/Screen.
    static std::filesystem::path DefaultOutputFolder(const std::filesystem::path& dataDir);

private:
    void Fail(std::string message);

    RunState _state = RunState::NotStarted;
    std::string _error;
    int _levelCount = 0;
    int _written = 0;
    std::vector<std::string> _refused;
    std::filesystem::path _outputPath;
};

}  // namespace game

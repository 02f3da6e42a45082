#pragma once
// The preview tool as a program: a headless host, the tool screen ("Huds/PreviewTool") and its
// run, with the outcome as an exit status. crossword-previews is a thin main() around it.
//
//   game::ScreenRectTool::Options o;
//   o.list = "Figured";
//   o.out = "build/resources/Previews/Figured";
//   return game::ScreenRectTool::Run(o, std::cout, std::cerr);
//
// Exit status: 0 every level has its picture ("Success!" in the debug log); 1 the run could
// not start or ended at an error (a failed write, a missing list or layout); the pictures
// written before stay; 2 the run went through but some level names were refused.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace game {

class ScreenRectTool {
public:
    struct Options {
        std::string list = "Classic";
        // Where the pictures go; default <data dir>/ScreenShotRect/Screen.
        std::optional<std::filesystem::path> out;
        std::optional<std::filesystem::path> dataDir;
        // The only resource root (layout, font, art, level lists); default the packaged roots.
        std::optional<std::filesystem::path> resources;
        // A folder the level list is read from instead of the resources.
        std::optional<std::filesystem::path> levels;
        bool headless = true;
        // Quiet: no progress lines, and the debug log only in its file.
        bool quiet = false;
    };

    static constexpr const char* LayoutName = "Huds/PreviewTool";

    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace game

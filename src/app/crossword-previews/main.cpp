// crossword-previews: renders one preview picture per level of a level list, named after the
// level (<LevelName>.png), as the levels screen looks previews up.
//
//   crossword-previews                          the classic list into <data dir>/ScreenShotRect/Screen
//   crossword-previews --list Figured --out resources/Previews/Figured
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "game/Tools/ScreenRectTool.h"

int main(int argc, char** argv) {
    CLI::App cli{"Renders the preview picture of every level of a level list"};
    game::ScreenRectTool::Options options;
    std::string out, dataDir, resources, levels;
    bool window = false;
    cli.add_option("--list", options.list, "The level list (Classic, Figured or a theme)")->capture_default_str();
    cli.add_option("--out", out, "Folder for the pictures (default: <data dir>/ScreenShotRect/Screen)");
    cli.add_option("--data-dir", dataDir, "The data folder (debug log, default output)");
    cli.add_option("--resources", resources, "Folder of the packaged resources (the only one searched)");
    cli.add_option("--levels", levels, "Folder to read the level list from instead of the resources");
    cli.add_flag("--quiet", options.quiet, "No progress lines; the debug log only in its file");
    cli.add_flag("--window", window, "Show the tool screen in a window (pictures at the window's scale)");
    CLI11_PARSE(cli, argc, argv);

    if (!out.empty()) options.out = out;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!resources.empty()) options.resources = resources;
    if (!levels.empty()) options.levels = levels;
    options.headless = !window;
    return game::ScreenRectTool::Run(options, std::cout, std::cerr);
}

// crossword-levels: inspect, convert and time level-list files (MS-NRBF).
#include <cstdio>
#include <exception>

#include "app/crossword-levels/LevelsTool.h"

int main(int argc, char** argv) {
    CLI::App tool{"Inspect, convert and time crossword level lists (MS-NRBF files)", "crossword-levels"};
    tool.require_subcommand(1);
    for (const auto& setup : levels_tool::Commands()) setup(tool);
    try {
        tool.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return tool.exit(e);
    } catch (const levels_tool::ToolError& e) {
        std::fprintf(stderr, "crossword-levels: %s\n", e.what());
        return e.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crossword-levels: %s\n", e.what());
        return 1;
    }
    return 0;
}

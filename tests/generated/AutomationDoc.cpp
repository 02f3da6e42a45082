// automation-doc --check|--write FILE: the command list of docs/automation.md is made from the
// script driver's command table. --write puts the list made now between the two marker lines of
// FILE; --check fails, saying how to regenerate, when what stands there differs.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/automation/ScriptDriver.h"

namespace {

const std::string Begin =
    "<!-- The command list below is made from the script driver's command table "
    "(src/platform/automation/ScriptCommands.cpp); edit the table, not this list. -->\n";
const std::string End = "<!-- End of the generated command list. -->\n";

int Usage() {
    std::cerr << "usage: automation-doc --check|--write FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string mode = argv[1], path = argv[2];
    if (mode != "--check" && mode != "--write") return Usage();

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "automation-doc: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const std::size_t begin = text.find(Begin);
    const std::size_t end = begin == std::string::npos ? begin : text.find(End, begin + Begin.size());
    if (end == std::string::npos) {
        std::cerr << "automation-doc: " << path << " lacks the marker lines around the command list:\n"
                  << Begin << End;
        return 2;
    }
    const std::size_t from = begin + Begin.size();
    const std::string now = text.substr(from, end - from);
    const std::string made = platform::ScriptDriver::CommandsMarkdown();
    if (now == made) {
        std::cout << "automation-doc: the command list of " << path << " matches the command table\n";
        return 0;
    }
    if (mode == "--check") {
        std::istringstream a(now), b(made);
        std::string lineNow, lineMade;
        int n = 1;
        while (std::getline(a, lineNow) && std::getline(b, lineMade) && lineNow == lineMade) ++n;
        std::cerr << "automation-doc: the command list of " << path
                  << " differs from the script driver's command table (src/platform/automation/"
                     "ScriptCommands.cpp), first at its line "
                  << n << ".\nRegenerate it with: cmake --build build-test --target automation-doc-update"
                  << " (any build folder with the tests does)\n";
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text.substr(0, from) << made << text.substr(end);
    out.close();
    if (!out) {
        std::cerr << "automation-doc: cannot write " << path << "\n";
        return 2;
    }
    std::cout << "automation-doc: wrote the command list of " << path << "\n";
    return 0;
}

// The game: a window (or --headless), optionally driven by an automation script.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/Flow/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/DebugLog.h"
#include "platform/io/Resources.h"
#include "platform/host/AppHost.h"
#include "platform/host/AdsStandIn.h"
#include "platform/sdk/FileAnalyticsSdk.h"

int main(int argc, char** argv) {
    CLI::App cli{"Кроссворды: a crossword game"};
    platform::AppHostOptions options;
    std::string script, dataDir, resources, play;
    cli.add_flag("--headless", options.headless, "No window and no audio device");
    cli.add_option("--script", script, "Run an automation script (docs/automation.md)");
    cli.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Where the player's data is kept");
    cli.add_option("--resources", resources, "Folder of the packaged resources");
    cli.add_option("--play", play, "Open level N of list LIST directly, e.g. Classic:1");
    cli.add_flag("--verbose", options.verbose, "Write the debug log to stderr too");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end well; every other refusal of the command line is a usage error.
        return cli.exit(e) == 0 ? 0 : game::GameApp::UsageExitStatus;
    }

    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!resources.empty()) {
        std::error_code ec;
        if (!std::filesystem::exists(resources, ec)) {
            std::cerr << "crossword: --resources " << resources << ": no such folder\n";
            return game::GameApp::UsageExitStatus;
        }
        if (!std::filesystem::is_directory(resources, ec)) {
            std::cerr << "crossword: --resources " << resources << ": not a folder\n";
            return game::GameApp::UsageExitStatus;
        }
        options.resources = resources;
    }
    if (!play.empty()) {
        std::string error;
        if (!game::GameApp::RequestPlay(play, error)) {
            std::cerr << error << "\n";
            return game::GameApp::UsageExitStatus;
        }
    }

    platform::Engine engine;
    platform::AppHost host(options, &engine);
    if (!host.Init()) {
        // Init said what failed on stderr.
        if (host.DataDirInUse()) return game::GameApp::DataDirInUseExitStatus;
        if (!platform::DebugLog::FilePath().empty())
            std::cerr << "crossword: the debug log is " << platform::DebugLog::FilePath().string() << "\n";
        return 1;
    }

    if (auto missing = game::GameApp::MissingResources(host.resources()); !missing.empty()) {
        std::string where;
        for (const auto& root : host.resources().Roots()) where += (where.empty() ? "" : ", ") + root.string();
        std::cerr << "crossword: the resources (" << (where.empty() ? "no folder found" : where)
                  << ") lack what the game needs:\n";
        for (const auto& line : missing) std::cerr << "  " << line << "\n";
        std::cerr << "Build the game with ./run, or give --resources a complete folder "
                     "(an installed share/crossword).\n";
        return game::GameApp::UsageExitStatus;
    }

    platform::FileAnalyticsSdk analytics(host.DataDir());
    platform::AdsStandIn ads(engine);
    // The host filled the engine's services with what it owns; the SDKs are the program's.
    platform::PlatformServices& services = engine.Services();
    services.Analytics = &analytics;
    services.Ads = &ads;

    game::GameApp::Register(engine);
    game::GameApp::Boot(engine);

    int status = script.empty() ? host.Run() : host.RunScript(script);
    services = platform::PlatformServices{};
    if (game::GameApp::ExitStatus() != 0) status = game::GameApp::ExitStatus();
    return status;
}

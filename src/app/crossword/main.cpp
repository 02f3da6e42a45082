// The game: a window (or --headless), optionally driven by an automation script.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/Resources.h"
#include "platform/render/AppHost.h"
#include "platform/sdk/AdsStandIn.h"
#include "platform/sdk/FileAnalyticsSdk.h"

int main(int argc, char** argv) {
    CLI::App cli{"Кроссворды: a crossword game"};
    platform::AppHostOptions options;
    std::string script, dataDir, resources, play;
    cli.add_flag("--headless", options.headless, "No window and no audio device");
    cli.add_option("--script", script, "Run an automation script (docs/automation.md)");
    cli.add_option("--frames", options.frames, "Quit after this many frames");
    cli.add_option("--data-dir", dataDir, "Where the player's data is kept");
    cli.add_option("--resources", resources, "Folder of the packaged resources");
    cli.add_option("--play", play, "Open level N of list LIST directly, e.g. Classic:1");
    cli.add_flag("--verbose", options.verbose, "Write the debug log to stderr too");
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!resources.empty()) options.resources = resources;
    if (!play.empty()) {
        std::string error;
        if (!game::GameApp::RequestPlay(play, error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    platform::Engine engine;
    platform::AppHost host(options, &engine);
    if (!host.Init()) {
        std::cerr << "the game could not start its output (see the debug log)\n";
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
        return 2;
    }

    platform::FileAnalyticsSdk analytics(host.DataDir());
    platform::AdsStandIn ads(engine);
    platform::PlatformServices& services = platform::Services();
    services.Prefs = host.Preferences();
    services.Assets = &host.resources();
    services.Analytics = &analytics;
    services.Ads = &ads;

    game::GameApp::Register(engine);
    game::GameApp::Boot(engine);

    int status = script.empty() ? host.Run() : host.RunScript(script);
    services = platform::PlatformServices{};
    return status;
}

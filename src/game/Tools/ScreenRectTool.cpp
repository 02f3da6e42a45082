#include "game/Tools/ScreenRectTool.h"

#include <memory>
#include <ostream>

#include "game/Flow/Components.h"
#include "game/ScreenRect/ScreenRectExample.h"
#include "game/ScreenRect/ScreenShotRectUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/DebugLog.h"
#include "platform/io/Resources.h"
#include "platform/host/AppHost.h"
#include "platform/render/RenderResources.h"

namespace game {

namespace {

// Leaves the process as it was found: the log sink.
struct RunScope {
    ~RunScope() {
        platform::DebugLog::Uninstall();
    }
};

}  // namespace

int ScreenRectTool::Run(const Options& options, std::ostream& out, std::ostream& err) {
    RunScope scope;
    platform::AppHostOptions hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.dataDir = options.dataDir;
    hostOptions.resources = options.resources;
    hostOptions.verbose = !options.quiet;
    hostOptions.title = "Превью уровней";
    hostOptions.pauseOnFocusLoss = false;
    // The tool does not play: it runs beside a game on the same data folder.
    hostOptions.lockDataDir = false;
    // Declared first, so that it outlives the engine and whatever the run still holds.
    std::unique_ptr<platform::Resources> levelFiles;
    if (options.levels)
        levelFiles = std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{*options.levels});
    if (levelFiles) platform::RegisterRenderResources(*levelFiles);
    platform::Engine engine;
    platform::AppHost host(hostOptions, &engine);
    if (!host.Init()) {
        err << "crossword-previews: the host could not start (see the messages above)\n";
        return 1;
    }
    // The host's resources, preference store and screen are in the engine's services
    // (AppHost::Init).

    RegisterComponents();
    std::shared_ptr<platform::GameObject> layout = host.resources().Load<platform::GameObject>(LayoutName);
    ScreenRectExample* settings = layout ? layout->GetComponentInChildren<ScreenRectExample>(true) : nullptr;
    if (!settings) {
        err << "crossword-previews: the tool screen " << LayoutName
            << (layout ? " has no ScreenRectExample" : " did not load" + platform::DebugLog::SeeLog()) << "\n";
        return 1;
    }
    // The run starts when the screen is created, so it takes its settings from the template.
    settings->ListName = options.list;
    settings->OutputFolder = options.out ? *options.out : ScreenRectExample::DefaultOutputFolder(host.DataDir());
    settings->assets = levelFiles ? levelFiles.get() : &host.resources();
    if (options.quiet) {
        settings->Progress = nullptr;
    } else {
        settings->Progress = [&out](int i, int n, const std::string& name) {
            out << "level " << i << " of " << n << ": " << name << std::endl;
        };
    }
    platform::GameObject* screen = engine.Instantiate(*layout);
    ScreenRectExample* tool = screen->GetComponentInChildren<ScreenRectExample>(true);

    // One level takes two frames (three for the first); the bound only guards against a
    // run that stops moving.
    long frames = 0;
    while (tool && !tool->IsDone()) {
        const long limit = 3L * tool->LevelCount() + 600;
        if (frames++ > limit || engine.QuitRequested()) break;
        host.RunFrame();
    }
    host.Quit();
    if (!tool || !tool->IsDone()) {
        err << "crossword-previews: the run stopped before its end\n";
        return 1;
    }
    switch (tool->State()) {
        case ScreenRectExample::RunState::Succeeded:
            if (!options.quiet)
                out << tool->Written() << " previews of " << options.list << " in " << tool->OutputPath().string()
                    << "\n";
            return 0;
        case ScreenRectExample::RunState::FinishedWithRefusals:
            for (const std::string& line : tool->Refused())
                err << "crossword-previews: no picture for the level " << line << "\n";
            err << "crossword-previews: " << tool->Written() << " of " << tool->LevelCount() << " previews of "
                << options.list << " written in " << tool->OutputPath().string() << "; "
                << tool->Refused().size() << " level names refused\n";
            return 2;
        default:
            err << "crossword-previews: " << tool->Error() << "\n";
            if (tool->Written() > 0)
                err << "crossword-previews: the " << tool->Written() << " previews written before stay in "
                    << tool->OutputPath().string() << "\n";
            return 1;
    }
}

}  // namespace game

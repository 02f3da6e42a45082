#pragma once
// Shared by the render tests: a temporary data folder and a headless host on it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/host/AppHost.h"
#include "tests/support/TempDir.h"

namespace rendertest {

// A temporary folder named crossword-render-<pid>-<n>.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("crossword-render") {}
};

// A headless host with its own engine and data folder; Init has run.
struct Headless {
    explicit Headless(std::string startLayout = "", int width = 720, int height = 1280) {
        platform::AppHostOptions o;
        o.headless = true;
        o.dataDir = dir.path();
        o.startLayout = std::move(startLayout);
        o.offscreenWidth = width;
        o.offscreenHeight = height;
        host = std::make_unique<platform::AppHost>(o);
        ok = host->Init();
    }
    platform::Engine& engine() { return host->engine(); }
    TempDir dir;
    std::unique_ptr<platform::AppHost> host;
    bool ok = false;
};

}  // namespace rendertest

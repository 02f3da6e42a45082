#pragma once
// Shared by the render tests: a temporary data folder and a headless host on it.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/AppHost.h"

namespace rendertest {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("crossword-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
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

#pragma once
// Shared set-up of the spine tests: a temporary data folder with a preference store, a
// resource root of its own (files written by the test), captured log lines and a recording
// analytics SDK, for the length of one test (a test with an engine puts them into its
// services, see BootstrapTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "game/Infrastructure/Services/ServiceLocator.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/Clock.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/ui/Sprite.h"

namespace spine_test {

struct RecordingAnalytics : platform::IAnalyticsSdk {
    std::vector<std::string> events;
    void ReportEvent(std::string_view name) override { events.emplace_back(name); }
    void ReportRevenue(double, std::string_view) override {}
};

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("spine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "res");
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        platform::Clock::SetFixed(1766480000);
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
        resources =
            std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{root / "res"});
        game::ServiceLocator fresh;  // no services left over from another test
    }

    void TearDown() override {
        game::ServiceLocator fresh;
        resources.reset();
        prefs.reset();
        platform::SetLogSink({});
        platform::Clock::Reset();
        std::filesystem::remove_all(root);
    }

    // Writes a file under the resource root (path with extension).
    void WriteResource(const std::string& path, std::string_view content) {
        auto file = root / "res" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // A background record under Backgrounds/.
    void WriteBackground(const std::string& name, int id) {
        WriteResource("Backgrounds/" + name + ".json", "{\"Id\": " + std::to_string(id) + "}");
    }

    // Sprites that are just their names (files *.png hold anything).
    void RegisterFakeSprites() {
        resources->RegisterType<platform::Sprite>({".png"}, [](const platform::ResourceFile& f) {
            auto sprite = std::make_shared<platform::Sprite>();
            sprite->name = f.Name;
            return sprite;
        });
    }

    // A fresh store on the same file, as after a restart.
    void Reopen() {
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
    }

    bool Logged(std::string_view part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::filesystem::path root;
    std::vector<std::string> log;
    RecordingAnalytics analytics;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Resources> resources;
};

}  // namespace spine_test

#pragma once
// Shared set-up of the menu tests: an engine at the fixed step with the toolkit's input and
// layout passes, a temporary data folder, a resource root of the test's own (small level
// lists and count files) in front of the packaged resources (layouts, fragments), captured log
// lines, and the game started as the program starts it (GameApp).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Flow/GameApp.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/Components.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/Clock.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/host/MediaComponents.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutResource.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace menus_test {

struct NullAnalytics : platform::IAnalyticsSdk {
    void ReportEvent(std::string_view) override {}
    void ReportRevenue(double, std::string_view) override {}
};

// A level named name with words answers W1..Wn (no cells: the menus never look at them).
inline std::shared_ptr<game::LevelData> MakeLevel(const std::string& name, const std::string& category, int words) {
    auto level = std::make_shared<game::LevelData>(name);
    level->CategoryName = category;
    for (int i = 1; i <= words; ++i) {
        auto word = std::make_shared<game::WordData>("W" + std::to_string(i));
        word->Number = i;
        level->Words.push_back(word);
    }
    return level;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("menus-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "res");
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        platform::Clock::SetFixed(1766480000);
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
        resources = std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{
            root / "res", std::filesystem::path(CROSSWORD_SOURCE_DIR) / "resources"});
        platform::RegisterLayoutType(*resources);
        platform::RegisterMediaResources(*resources);
        platform::RegisterMediaComponents();
        game::RegisterComponents();
        engine = std::make_unique<platform::Engine>();
        engine->Services().Prefs = prefs.get();
        engine->Services().Assets = resources.get();
        engine->Services().Analytics = &analytics;
        engine->SetFixedStep(1.0 / 60);
        ui = std::make_unique<platform::UiSystem>(*engine);
        // Every count file the menus read, so totals do not depend on the packaged library.
        for (const char* name : {"Classic", "Figured", "Biology1", "Biology2", "Geography", "Liter", "Space",
                                 "Informatic", "Math", "Music", "Law", "DogBreed", "Sport", "Dance", "Physics",
                                 "Philosophy", "Chemistry", "Ecology", "Economy"})
            WriteCount(name, 0);
    }

    void TearDown() override {
        ui.reset();
        engine.reset();
        game::ServiceLocator fresh;
        resources.reset();
        prefs.reset();
        platform::SetLogSink({});
        platform::Clock::Reset();
        std::filesystem::remove_all(root);
    }

    void WriteResource(const std::string& path, std::string_view content) {
        auto file = root / "res" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void WriteCount(const std::string& list, int count) {
        WriteResource("CrosswordData/" + list + "/count/count.txt", std::to_string(count));
    }
    // A level list "<list>LevelData" of count levels named prefix1.., each with words words,
    // and its count file.
    std::vector<std::shared_ptr<game::LevelData>> WriteList(const std::string& list, const std::string& prefix,
                                                            int count, int words = 3) {
        std::vector<std::shared_ptr<game::LevelData>> levels;
        for (int i = 1; i <= count; ++i) levels.push_back(MakeLevel(prefix + std::to_string(i), list, words));
        auto bytes = game::LevelListWriter::Write(levels);
        WriteResource(list + "LevelData.bytes", std::string(bytes.begin(), bytes.end()));
        WriteCount(list, count);
        return levels;
    }

    // The game as the program starts it; the intro begins once the first frames ran.
    void Boot() {
        game::GameApp::Register(*engine);
        game::GameApp::Boot(*engine);
    }
    game::GameStateMachine* Machine() { return game::GameApp::StateMachine(*engine); }
    std::string State() { return game::GameApp::CurrentStateName(*engine); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    // Runs frames until the game's state is name; false after max frames.
    bool RunUntilState(const std::string& name, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (State() == name) return true;
            engine->Tick();
        }
        return State() == name;
    }

    game::IUserProgressService* Progress() {
        return game::ServiceLocator::GetService<game::IUserProgressService>();
    }
    game::IStaticDataService* Library() { return game::ServiceLocator::GetService<game::IStaticDataService>(); }

    // A stored record for a level of the library, changed by edit and saved.
    void StoreRecord(const std::shared_ptr<game::LevelData>& level,
                     const std::function<void(game::LevelProgressData&)>& edit) {
        auto record = std::make_shared<game::LevelProgressData>(level, Progress());
        edit(*record);
        record->Save();
    }

    // The first live object whose path ends with path (whole names).
    platform::GameObject* Find(const std::string& path) {
        platform::GameObject* found = nullptr;
        for (auto& r : engine->Roots()) {
            if (r->IsDestroyed()) continue;
            r->Walk([&](platform::GameObject& o) {
                if (found || o.IsDestroyed()) return;
                std::string p = o.Path();
                if (p == path || (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                                  p[p.size() - path.size() - 1] == '/'))
                    found = &o;
            });
        }
        return found;
    }
    // The text of the label on (or first below) the object at path.
    std::string Text(const std::string& path) {
        platform::GameObject* o = Find(path);
        if (!o) return "<no " + path + ">";
        auto* label = o->GetComponentInChildren<platform::TextLabel>(true);
        return label ? label->text : "<no label>";
    }
    bool Shown(const std::string& path) {
        platform::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Clicks the button of the object at path inside one event, as the dispatcher does.
    void Click(const std::string& path) {
        platform::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << path;
        engine->Dispatch([&] { b->Click(); });
    }

    bool Logged(std::string_view part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::filesystem::path root;
    std::vector<std::string> log;
    NullAnalytics analytics;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Resources> resources;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::UiSystem> ui;
};

}  // namespace menus_test

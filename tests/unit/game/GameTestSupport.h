/*
 * Builds crosswords in code, loads a JSON screen layout as text and runs the controllers on it, so
 * that tests can tap cells, press keys and read back what is shown. A test makes a level with
 * LevelBuilder and passes it to Open, which instantiates TestLayout and chains the controllers
 * together. Input helpers click the buttons of the live views, and reading helpers look at those
 * views or at the selection held by progress. Services, preferences, the level list and the log
 * last for the whole test, while the screen and its controllers are replaced on each Open. SetUp
 * must therefore run before Open, and TearDown takes the screen down before the store it was built
 * on.
 */
#pragma once
// Shared set-up of the game screen tests: hand-built levels, a small game screen layout with
// every view the controllers touch, the services of a run (a real player record in a
// temporary preference store, the level library holding the test's list) and the screen's
// controllers built in LoadLevelState's order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Side/Effects/FXController.h"
#include "game/Game/BoardField/BoardFieldController.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/CellSelect/CellSelectController.h"
#include "game/Game/CompletedPanel/CompletedPanelController.h"
#include "game/Game/GameEndStatistic/GameEndStatisticController.h"
#include "game/Game/GameHintsScreen/GameHintsController.h"
#include "game/Game/GameHintsScreen/GameHintsView.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/GameProgress/KeptLetters.h"
#include "game/Game/Input/InputController.h"
#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardController.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Questions/QuestionsController.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/Game/GameScreen.h"
#include "game/Flow/Components.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/StaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "game/Flow/SideFeatures.h"
#include "game/Side/Sound/SoundController.h"
#include "game/Game/Questions/TextTruncExt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/TextServices.h"
#include "platform/media/AudioSource.h"
#include "platform/host/MediaComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TextLabel.h"

namespace game_test {

using game::CellWithLetter;
using game::LevelData;
using game::WordData;

// Builds a level the way the level files hold it: cells shared between words, a cell's
// Number the number of the first word that starts in it, cells in the order words reach them.
// Across words run to growing X, down words to falling Y.
class LevelBuilder {
public:
    explicit LevelBuilder(std::string name, std::string category = "Classic") {
        _level = std::make_shared<LevelData>(std::move(name));
        _level->CategoryName = std::move(category);
    }
    LevelBuilder& Across(int number, int x, int y, const std::string& answer, const std::string& clue = "") {
        return Word(number, true, x, y, answer, clue);
    }
    LevelBuilder& Down(int number, int x, int y, const std::string& answer, const std::string& clue = "") {
        return Word(number, false, x, y, answer, clue);
    }
    // The cell at x, y starts open.
    LevelBuilder& Open(int x, int y) {
        // Works only on a cell that a word has already covered: at() throws for an unknown
        // position, so call this after the Across or Down that creates the cell.
        _cells.at({x, y})->IsOpen = true;
        return *this;
    }
    // Hands out the builder's own level, not a copy, so words added after this call still appear
    // in the level already returned.
    std::shared_ptr<LevelData> Build() { return _level; }

private:
    // Lays one word over the grid, creating the cells that are new and reusing those already
    // there. With КОТ across from 0,0 and then КОЛ down from 0,0, the second word reuses К and
    // adds 0,-1 and 0,-2, so the level holds five cells, not six. Crossing words must agree on the
    // shared letter, because a reused cell keeps the letter of the word that made it.
    LevelBuilder& Word(int number, bool across, int x, int y, const std::string& answer, const std::string& clue) {
        auto word = std::make_shared<WordData>(answer);
        word->Number = number;
        word->Description = clue.empty() ? "Подсказка " + answer : clue;
        // Split as UTF-16 so that one Cyrillic letter is one element and i counts cells. In UTF-8
        // each of these letters takes two bytes and the word would come out twice as long.
        std::u16string letters = platform::TextServices::ToUtf16(answer);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int cx = across ? x + static_cast<int>(i) : x;
            const int cy = across ? y : y - static_cast<int>(i);
            // operator[] inserts a null pointer for a new position, and cell is a reference to
            // that slot, so the assignment below also records the cell in the map for later words.
            auto& cell = _cells[{cx, cy}];
            if (!cell) {
                cell = std::make_shared<CellWithLetter>(letters[i], platform::Vec2Int{cx, cy});
                _level->CellsWithLetter.push_back(cell);
            }
            // Zero means no number yet, so the first word to start here wins: К of КОТ (1) and КОЛ
            // (2) keeps 1. A cell that was only passed through still has 0 and can be numbered
            // later, as Л at the end of КОЛ is when ЛУК (4) starts there.
            if (i == 0 && cell->Number == 0) cell->Number = number;
            (across ? cell->AcrossWordData : cell->DownWordData) = word.get();
            word->Cells.push_back(cell);
        }
        // The cells were given only the raw pointer from word.get(), so this entry in the level is
        // what keeps the word alive after the function returns.
        _level->Words.push_back(word);
        return *this;
    }
    std::shared_ptr<LevelData> _level;
    // Index by x, y used only while building, to find the cell where words cross. The level and
    // its words share ownership of the same cells, so they outlive the builder.
    std::map<std::pair<int, int>, std::shared_ptr<CellWithLetter>> _cells;
};

// The keys of the test keyboard, in layout order.
inline const std::vector<std::string>& KeyLetters() {
    static const std::vector<std::string> letters = [] {
        std::vector<std::string> out;
        // Iterates over a string object and not over the bare literal, whose array would add its
        // terminating null as a 33rd key.
        for (char16_t c : std::u16string(u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"))
            out.push_back(platform::TextServices::ToUtf8(c));
        return out;
    }();
    return letters;
}

// A small game screen with every view the controllers touch. Sprites are names only.
inline std::string TestLayout(float boardWidth = 400, float boardHeight = 400) {
    std::string keys;
    for (const auto& l : KeyLetters()) {
        if (!keys.empty()) keys += ",";
        // The letter is used twice: in the object name Key_ and as the text of the child label.
        // PressKey finds a key by the label text, not by the name.
        keys += R"({"name":"Key_)" + l + R"(","rect":{"size":[40,60]},"components":[{"type":"Button"},{"type":"KeyView"}],
                   "children":[{"name":"Letter","components":[{"type":"TextLabel","text":")" + l + R"("}]}]})";
    }
    auto button = [](const std::string& name) {
        return R"({"name":")" + name + R"(","rect":{"size":[80,40]},"components":[{"type":"Button"},{"type":"Image"}]})";
    };
    // Both end screens start inactive and differ only in the AddHints button, which is added when
    // advert is true.
    auto statistics = [&](const std::string& name, bool advert) {
        return R"({"name":")" + name + R"(","active":false,"rect":{"anchors":"stretch"},
                   "components":[{"type":"GameEndStatisticView"}],"children":[)" +
               button("NextLevel") + "," + button("ChoiseLevel") + (advert ? "," + button("AddHints") : "") +
               R"(,{"name":"TimeText","components":[{"type":"TextLabel"}]}]})";
    };
    // The cell template hides its number and letter labels, so a new cell reads as empty until
    // something makes the label visible. Word, Idle, Cursor and Complete under CellSelectView are
    // the sprite names that tests compare with the result of Picture. The board size goes in
    // through std::to_string, so 400 becomes 400.000000, still a valid JSON number.
    return R"({"name":"GameHud","rect":{"anchors":"stretch"},"components":[{"type":"GameScreen"}],
      "templates":{"CellTemplate":{"name":"CellTemplate","components":[{"type":"CellView"}],"children":[
        {"name":"Background","rect":{"anchors":"stretch"},"components":[{"type":"Image"}]},
        {"name":"Number","components":[{"type":"TextLabel","visible":false}]},
        {"name":"Letter","components":[{"type":"TextLabel","visible":false}]},
        {"name":"SelectButton","rect":{"anchors":"stretch"},"components":[{"type":"Button"}]}]}},
      "children":[
        {"name":"BoardFieldView","rect":{"anchors":"stretch"},"components":[{"type":"BoardFieldView"}],"children":[
          {"name":"Board","rect":{"anchors":"stretch"},"children":[
            {"name":"TestBoard","rect":{"size":[)" +
           std::to_string(boardWidth) + "," + std::to_string(boardHeight) + R"(]}}]}]},
        {"name":"CellSelectView","components":[{"type":"CellSelectView","EnableCell":"Word","DisableCell":"Idle",
          "SelectedCell":"Cursor","CompleteCell":"Complete"}]},
        {"name":"QuestionsView","rect":{"anchors":"stretch"},"components":[{"type":"QuestionsView"}],"children":[
          {"name":"QuestionText","rect":{"size":[600,100]},"components":[{"type":"TextTruncExt"}]},)" +
           button("RightSwitch") + "," + button("LeftSwitch") + "," + button("Zoom") + R"(,
          {"name":"ZoomScreen","active":false,"children":[{"name":"ZoomText","components":[{"type":"TextLabel"}]}]}]},
        {"name":"KeyboardView","rect":{"anchors":"stretch"},"components":[{"type":"KeyboardView"}],"children":[)" +
           keys + "," + button("ClearButton") + R"(]},
        {"name":"GameHintsView","components":[{"type":"GameHintsView"}],"children":[)" +
           button("OpenLetter") + "," + button("OpenWord") + R"(]},
        {"name":"CompletedPanelView","active":false,"components":[{"type":"CompletedPanelView"}],"children":[)" +
           button("Reset") + "," + button("NextCrossword") + R"(]},
        {"name":"HintsScreen","active":false,"components":[{"type":"HintsView"}],"children":[)" + button("AddHints") +
           R"(,{"name":"HintsField","components":[{"type":"TextLabel"}]}]},
        {"name":"SoundController","components":[{"type":"SoundController"}],"children":[
          {"name":"WordComplete","components":[{"type":"AudioSource"}]},
          {"name":"LevelComplete","components":[{"type":"AudioSource"}]}]},)" +
           statistics("GameEndStatisticView", true) + "," + statistics("RestartGameEndStatisticView", false) + R"(
      ]})";
}

// One test's run: services, the screen and its controllers.
class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests inside one process, giving for example game-1234-0 and then
        // game-1234-1.
        root = std::filesystem::temp_directory_path() /
               ("game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can be reused, so a directory left by an earlier run is removed first;
        // otherwise its stored progress would leak into this test.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The sink captures this fixture, which is why TearDown has to replace it before the
        // fixture is destroyed.
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        prefs = std::make_unique<platform::PreferenceStore>(root);
        engine.Services().Prefs = prefs.get();
        game::ServiceLocator locator;
        locator.RegisterService<game::IUserProgressService>(
            std::make_shared<game::UserProgressService>(prefs.get(), nullptr));
        locator.RegisterService<game::IStaticDataService>(std::make_shared<game::StaticDataService>(nullptr));
        // Plain pointers, fetched through the static lookup and used long after the local locator
        // is gone. The fixture does not own these services.
        userProgress = game::ServiceLocator::GetService<game::IUserProgressService>();
        staticData = game::ServiceLocator::GetService<game::IStaticDataService>();
        // Component types are registered before Open loads a layout, since the layout refers to
        // them by name.
        platform::RegisterMediaComponents();
        game::RegisterComponents();
        engine.SetFixedStep(1.0 / 60);
    }

    void TearDown() override {
        DestroyScreen();
        // Runs after the controllers are gone and before the store is freed, because the progress
        // service was built on the raw prefs pointer.
        game::ServiceLocator fresh;
        prefs.reset();
        platform::SetLogSink({});
        std::filesystem::remove_all(root);
    }

    // The level list of the run (CurrLevelData).
    void SetList(std::vector<std::shared_ptr<LevelData>> levels) {
        list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>(std::move(levels));
        staticData->SetCurrLevelData(list);
    }

    // Builds the screen for level (a fresh record from the player record) and its controllers
    // in the order of LoadLevelState. Letters typed on an earlier screen of the level are
    // dropped first unless keepTyped is set (a test of the kept letters).
    void Open(const std::shared_ptr<LevelData>& level, float boardWidth = 400, float boardHeight = 400,
              bool keepTyped = false) {
        // The previous controllers point into the previous screen, so they go first. Dropping the
        // typed letters after that, and before new controllers exist, means neither a late write
        // nor an early read can carry them over.
        DestroyScreen();
        if (!keepTyped && level) prefs->DeleteKey(game::KeptLetters::Key(*level));
        // Only the first Open of a test without SetList fills the list. Later calls leave it
        // alone, so a loop that opens a new Ring() each time still has the first one in the list;
        // a test that needs other levels there calls SetList itself.
        if (!list) SetList({level});
        layout = platform::LayoutLoader::LoadText(TestLayout(boardWidth, boardHeight), "Huds/TestGameHud", "test");
        screenRoot = engine.Instantiate(*layout);
        screen = screenRoot->GetComponent<game::GameScreen>();
        // The record is shared with several controllers, but the board receives only a raw
        // pointer, so this member must live as long as board does.
        record = std::make_shared<game::LevelProgressData>(level, userProgress);
        board = std::make_unique<game::BoardFieldController>(screen->BoardFieldView, record.get());
        fx = std::make_unique<game::FXController>(nullptr);
        // From here the order follows the constructor arguments: statistics needs fx, progress
        // needs board's cells, statistics and fx, and the last two need progress.
        statistics = std::make_unique<game::GameEndStatisticController>(
            screen, screen->GameEndStatisticView, screen->RestartGameEndStatisticView, userProgress, staticData,
            nullptr, record, fx.get(), engine.Services());
        progress = std::make_unique<game::GameProgressController>(screen, board->AllCells, record, statistics.get(),
                                                                  fx.get(), engine.Services());
        // Takes the address of the board's own cell list, not a copy, so board must outlive
        // completed.
        completed = std::make_unique<game::CompletedPanelController>(
            screen->CompletedPanelView, screen, &board->AllCells, progress.get(), record, staticData, nullptr);
        hints = std::make_unique<game::GameHintsController>(screen->GameHintsView, screen->HintsScreen,
                                                            progress.get(), userProgress, fx.get());
    }

    // Resets the controllers in the reverse of the order Open built them, so none outlives another
    // whose pointer it was given. It does nothing on a fixture with no screen, which lets both the
    // first Open and TearDown call it freely. The hint stock, the preferences and the log are left
    // as they are.
    void DestroyScreen() {
        hints.reset();
        completed.reset();
        progress.reset();
        statistics.reset();
        fx.reset();
        board.reset();
        if (screenRoot) {
            engine.Destroy(screenRoot);
            // One frame after Destroy lets the engine finish removal work it leaves to the frame
            // before another screen is built.
            engine.Tick();
        }
        screenRoot = nullptr;
        screen = nullptr;
    }

    // ---- reading the screen ----
    game::CellView* CellAt(int x, int y) const {
        for (auto* v : board->AllCells)
            if (v->CellWithLetter->Position() == platform::Vec2Int{x, y}) return v;
        // Records a failure without ending the test, so the caller goes on with a null pointer.
        ADD_FAILURE() << "no cell at " << x << "," << y;
        return nullptr;
    }
    // What the cell shows: its letter, or "" when the label is hidden.
    std::string Shown(int x, int y) const {
        auto* v = CellAt(x, y);
        // Tests visibility first, because a hidden label may still hold text. Letter case is kept,
        // and it matters: the tests expect "О" typed in capitals to read "о" once its word is
        // complete.
        return v && v->Letter->visible ? v->Letter->text : std::string();
    }
    std::string Picture(int x, int y) const {
        auto* v = CellAt(x, y);
        return v && v->Background->sprite ? v->Background->sprite->name : std::string();
    }
    // The cursor's position, or {-99, -99} when there is none.
    platform::Vec2Int Cursor() const {
        // The fallback lies far outside the small grids used here, so it cannot be mistaken for a
        // real cell.
        return progress->SelectedCell ? progress->SelectedCell->Position() : platform::Vec2Int{-99, -99};
    }
    // The answer of the selected word, or "" when none.
    std::string SelectedWord() const {
        // Matches by address: the selection points at the Cells list of one of the level's words,
        // so comparing contents is unnecessary. A result of "?" means something is selected that
        // belongs to no word of this record's level.
        if (!progress->SelectedCells) return "";
        for (auto& w : record->Level->Words)
            if (&w->Cells == progress->SelectedCells) return w->Word;
        return "?";
    }
    std::string Clue() const { return screen->QuestionsView->QuestionText->text; }

    // ---- playing ----
    void Tap(int x, int y) { CellAt(x, y)->SelectButton->Click(); }
    void PressKey(const std::string& letter) {
        // Clicks the first key whose label equals the letter exactly. The keys are capitals, so a
        // lower-case letter fails here; a test that needs one calls InputController's EnterLetters
        // directly.
        for (auto* key : screen->KeyboardView->Keys)
            if (key->Letter->text == letter) return key->KeyButton()->Click();
        ADD_FAILURE() << "no key " << letter;
    }
    // Types each letter of text with the on-screen keys.
    void Type(const std::string& text) {
        // Goes through UTF-16 to cut the text into letters, then back to UTF-8 because key labels
        // are stored that way. Each letter is a separate click, so the cursor may move, or a word
        // complete, between two of them.
        for (char16_t c : platform::TextServices::ToUtf16(text)) PressKey(platform::TextServices::ToUtf8(c));
    }
    void Erase() { screen->KeyboardView->ClearButton->Click(); }
    // Looks at the object's own flag only, so an active child of an inactive parent still counts
    // as active. A null component counts as inactive.
    bool Active(platform::Component* c) const { return c && c->gameObject()->activeSelf(); }
    int Hints() const { return userProgress->UserProgress().HintsNumber; }
    // Returns -1 for a null source, which keeps it distinct from a source that has played 0 times.
    int PlayCount(platform::AudioSource* s) const { return s ? s->PlayCount() : -1; }
    // The stored record of a level, read back from the player record as a fresh record would.
    std::shared_ptr<game::LevelProgressData> Stored(const std::shared_ptr<LevelData>& level) {
        return std::make_shared<game::LevelProgressData>(level, userProgress);
    }
    bool Logged(std::string_view part) const {
        // Searches for a substring in everything logged since SetUp. Open does not clear the log,
        // so a line from an earlier screen of the same test also matches.
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    platform::Engine engine;
    std::filesystem::path root;
    std::vector<std::string> log;
    std::unique_ptr<platform::PreferenceStore> prefs;
    game::IUserProgressService* userProgress = nullptr;
    game::IStaticDataService* staticData = nullptr;
    game::LevelList list;
    std::unique_ptr<platform::GameObject> layout;
    platform::GameObject* screenRoot = nullptr;
    game::GameScreen* screen = nullptr;
    std::shared_ptr<game::LevelProgressData> record;
    std::unique_ptr<game::BoardFieldController> board;
    std::unique_ptr<game::FXController> fx;
    std::unique_ptr<game::GameEndStatisticController> statistics;
    std::unique_ptr<game::GameProgressController> progress;
    std::unique_ptr<game::CompletedPanelController> completed;
    std::unique_ptr<game::GameHintsController> hints;
};

}  // namespace game_test

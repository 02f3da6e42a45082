// The packaged game screen: every view bound, the keyboard complete, and how it looks at the
// start of a level, in the middle and solved (PNG files in <build>/screenshots/game/).
#include "GameBoot.h"

#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Questions/QuestionsView.h"
#include "platform/io/TextServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Image.h"

#include <iostream>

namespace game_test {
namespace {

std::filesystem::path ScreenshotDir() {
    auto d = std::filesystem::path(CROSSWORD_BINARY_DIR) / "screenshots" / "game";
    std::filesystem::create_directories(d);
    return d;
}

TEST(GameHud, BindsEveryViewOfTheGameScreen) {
    GameBoot game;
    ASSERT_TRUE(game.ok);
    ASSERT_TRUE(game.Play("Classic:1"));
    game::GameScreen* s = game.Screen();
    ASSERT_NE(s, nullptr);
    const void* fields[] = {s->BoardFieldView, s->HintsPanelView, s->HintsScreen, s->CellSelectView,
                            s->KeyboardView, s->QuestionsView, s->BackgroundView, s->TrainingView,
                            s->SettingsView, s->GameEndStatisticView, s->RestartGameEndStatisticView,
                            s->CompletedPanelView, s->GameHintsView, s->RateUsScreen, s->SoundController,
                            s->FXView, s->AdsNotifyScreen};
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_NE(fields[i], nullptr) << "field " << i;
    // The 32 letters of the ЙЦУКЕН layout, each a key named after its letter.
    std::u16string letters;
    for (auto* key : s->KeyboardView->Keys) {
        ASSERT_NE(key->Letter, nullptr);
        EXPECT_EQ(key->gameObject()->name(), "Key_" + key->Letter->text);
        letters += platform::TextServices::ToUtf16(key->Letter->text);
    }
    EXPECT_EQ(letters, u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");
    EXPECT_NE(s->KeyboardView->ClearButton, nullptr);
    EXPECT_NE(s->QuestionsView->ZoomScreen->FindDeep("Close"), nullptr);
    EXPECT_NE(s->QuestionsView->ZoomText, nullptr);
    // Cells by grid position.
    EXPECT_NE(s->BoardFieldView->TestBoard->Find("Cell_2_0"), nullptr);
    EXPECT_NE(s->BoardFieldView->TestBoard->Find("Cell_8_-5"), nullptr);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// The letter under the cursor of the live screen, "" when there is no cursor.
std::string CursorLetter(game::GameScreen* s) {
    for (auto& child : s->BoardFieldView->TestBoard->children()) {
        auto* cell = child->GetComponent<game::CellView>();
        if (cell && cell->Background->sprite && cell->Background->sprite->name == "Art/Cells/Cursor")
            return platform::TextServices::ToUtf8(cell->CellWithLetter->Letter);
    }
    return "";
}

TEST(GameHud, LooksLikeAGameAtTheStartInTheMiddleAndSolved) {
    GameBoot game;
    ASSERT_TRUE(game.ok);
    // Past the training, as a returning player.
    game.Progress()->UserProgress().IsTrainingComplete = true;
    ASSERT_TRUE(game.Play("Classic:1"));
    game.Frames(5);
    const auto dir = ScreenshotDir();
    ASSERT_TRUE(game.Capture((dir / "start.png").string()));
    std::string typed;
    auto typeLetters = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_NE(game.Screen(), nullptr) << game.State() << " after " << typed;
            std::string l = CursorLetter(game.Screen());
            if (l.empty()) break;
            typed += l;
            ASSERT_EQ(game.Script("tap Key_" + l), "");
        }
    };
    ASSERT_NE(game.Screen(), nullptr) << game.State();
    typeLetters(20);
    // A tap on the first cell of ТАКСИ (where ПИРАТ crosses) and its letter.
    ASSERT_EQ(game.Script("tap Cell_4_-2\ntap Key_Т\nframes 3"), "");
    ASSERT_TRUE(game.Capture((dir / "middle.png").string()));
    typeLetters(200);
    std::cout << "typed: " << typed << "\n";
    ASSERT_EQ(game.Script("frames 40\nexpect-visible GameEndStatisticView"), "");
    ASSERT_TRUE(game.Capture((dir / "solved.png").string()));
}

}  // namespace
}  // namespace game_test

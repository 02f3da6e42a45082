// The desktop player's keyboard: typed text and keys take the path of the on-screen controls.
#include "GameTestSupport.h"

#include "game/Game/Keyboard/PhysicalKeyboard.h"
#include "platform/ui/UiSystem.h"

namespace game_test {
namespace {

TEST(PhysicalKeyboardMapping, CyrillicAsTypedAndLatinByKeyPosition) {
    const std::pair<char32_t, const char*> cases[] = {
        {U'ж', "Ж"}, {U'Ж', "Ж"}, {U'ё', "Е"}, {U'Ё', "Е"},
        {U'q', "Й"}, {U'Q', "Й"}, {U'[', "Х"}, {U'{', "Х"}, {U']', "Ъ"}, {U';', "Ж"}, {U'\'', "Э"},
        {U',', "Б"}, {U'.', "Ю"}, {U'`', "Е"}, {U'm', "Ь"}, {U'f', "А"}, {U'z', "Я"},
        {U'1', ""}, {U' ', ""}, {U'ä', ""},
    };
    for (auto [c, letter] : cases) EXPECT_EQ(game::PhysicalKeyboard::MapCharacter(c), letter) << int(c);
}

class PhysicalKeyboardTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        ui = std::make_unique<platform::UiSystem>(engine);
    }
    void TearDown() override {
        DestroyScreen();
        ui.reset();
        GameScreenTest::TearDown();
    }
    void OpenWithKeyboard(const std::shared_ptr<LevelData>& level) {
        Open(level);
        auto* keys = screenRoot->AddComponent<game::PhysicalKeyboard>();
        keys->Keyboard = screen->KeyboardView;
        keys->Questions = screen->QuestionsView;
        engine.Tick();  // lays the screen out
    }
    void TypeText(const std::string& text) {
        engine.Input().text = text;
        engine.Tick();
    }
    void Key(platform::Key k, bool shift = false) {
        engine.Input().keysDown.push_back({k, shift});
        engine.Tick();
    }
    std::unique_ptr<platform::UiSystem> ui;
};

TEST_F(PhysicalKeyboardTest, LettersBackspaceAndWordKeysPressTheOnScreenControls) {
    // The test layout stacks its keys on one spot; a key is pressed only where a tap reaches
    // it, so the keys are spread out first.
    auto level = LevelBuilder("Keys").Across(1, 0, 0, "ЖУК").Across(2, 0, -2, "ЁЖ").Across(3, 0, -4, "ДА").Build();
    OpenWithKeyboard(level);
    float x = 20;
    for (auto* key : screen->KeyboardView->Keys) {
        key->gameObject()->rect.AnchoredPosition = {x - 340, -500};
        x += 21;
    }
    screen->KeyboardView->ClearButton->gameObject()->rect.AnchoredPosition = {0, -600};
    screen->QuestionsView->RightSwitch->gameObject()->rect.AnchoredPosition = {-200, 400};
    screen->QuestionsView->LeftSwitch->gameObject()->rect.AnchoredPosition = {200, 400};
    screen->QuestionsView->Zoom->gameObject()->rect.AnchoredPosition = {0, 400};
    engine.Tick();

    TypeText("ж");  // a Russian layout
    EXPECT_EQ(Shown(0, 0), "Ж");
    TypeText("e");  // the key of У on an English layout
    EXPECT_EQ(Shown(1, 0), "У");
    Key(platform::Key::Backspace);
    EXPECT_EQ(Shown(1, 0), "");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, 0}));
    Key(platform::Key::Tab);
    EXPECT_EQ(SelectedWord(), "ЁЖ");
    Key(platform::Key::Tab, true);
    EXPECT_EQ(SelectedWord(), "ЖУК");
    Key(platform::Key::Down);
    Key(platform::Key::Right);
    EXPECT_EQ(SelectedWord(), "ДА");
    Key(platform::Key::Left);
    EXPECT_EQ(SelectedWord(), "ЁЖ");
    TypeText("у;");  // several letters in one frame, both layouts
    EXPECT_EQ(Shown(0, -2), "У");
    EXPECT_EQ(Shown(1, -2), "Ж");
}

TEST_F(PhysicalKeyboardTest, NothingIsPressedWhereATapCouldNotReach) {
    auto level = LevelBuilder("Hidden").Across(1, 0, 0, "ЖУК").Build();
    OpenWithKeyboard(level);
    float x = 20;
    for (auto* key : screen->KeyboardView->Keys) {
        key->gameObject()->rect.AnchoredPosition = {x - 340, -500};
        x += 21;
    }
    engine.Tick();
    // A panel over the keyboard takes the taps.
    platform::GameObject* cover = engine.CreateObject("Cover");
    cover->AddComponent<platform::Image>();
    engine.Tick();
    TypeText("ж");
    EXPECT_EQ(Shown(0, 0), "");
    engine.Destroy(cover);
    engine.Tick();
    // A hidden keyboard (the level solved) takes nothing either.
    screen->KeyboardView->gameObject()->SetActive(false);
    engine.Tick();
    TypeText("ж");
    EXPECT_EQ(Shown(0, 0), "");
}

}  // namespace
}  // namespace game_test

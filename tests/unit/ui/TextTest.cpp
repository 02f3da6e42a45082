#include <gtest/gtest.h>

#include "platform/ui/FixedAdvanceTextEngine.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

std::vector<std::string> Lines(const std::string& text, float width) {
    FixedAdvanceTextEngine e;  // 10 units a character at font size 20, lines 24 apart
    TextLayout l = e.Layout(text, 20, false, width, true);
    std::vector<std::string> out;
    for (auto& line : l.lines) out.push_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

TEST(TextEngine, WrapsAtSpacesBreaksLongWordsAndCountsCodePoints) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines("один два три", 80), (V{"один два", "три"}));
    EXPECT_EQ(Lines("один два три", 1000), (V{"один два три"}));
    EXPECT_EQ(Lines("абвгдежзик", 40), (V{"абвг", "дежз", "ик"}));
    EXPECT_EQ(Lines("а\n\nб", 100), (V{"а", "", "б"}));
    EXPECT_EQ(Lines("", 100), V{});

    FixedAdvanceTextEngine e;
    EXPECT_FLOAT_EQ(e.MeasureWidth("ёж", 20, false), 20);  // two letters, four bytes
    EXPECT_FLOAT_EQ(e.PreferredHeight("один два три", 20, false, 80, true), 48);
    // Lines "один два" / "три" / "четыре": two of 24 fit in 50, up to where the third starts.
    EXPECT_EQ(e.CharactersThatFit("один два три четыре", 20, false, 80, 50, true), CountCodePoints("один два три "));
    EXPECT_EQ(e.CharactersThatFit("один", 20, false, 80, 50, true), 4);
    EXPECT_EQ(e.CharactersThatFit("один", 20, false, 80, 10, true), 0);
    EXPECT_EQ(CountCodePoints("Привет!"), 7);
    EXPECT_EQ(CodePointPrefixBytes("Привет", 2), 4u);
}

// A label type that shortens itself, as a clue label does.
struct CountingLabel : ComponentT<CountingLabel, TextLabel> {
    int layouts = 0;
    int fitting = -1;
    void OnTextLayout() override {
        ++layouts;
        fitting = CharactersThatFit();
    }
};

TEST(TextLabel, TellsDerivedLabelsWhenTextOrSizeChanged) {
    GameObject root("Root");
    auto* o = root.CreateChild("Clue");
    o->rect.SizeDelta = {140, 60};  // 14 characters a line, two lines
    auto* label = o->AddComponent<CountingLabel>();
    label->fontSize = 20;
    label->text = "короткий";
    LayoutTree(root);
    EXPECT_EQ(label->layouts, 1);
    EXPECT_EQ(label->fitting, 8);
    LayoutTree(root);
    EXPECT_EQ(label->layouts, 1);  // nothing changed
    label->text = "очень длинный текст подсказки";
    LayoutTree(root);
    EXPECT_EQ(label->layouts, 2);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 72);  // "очень длинный" / "текст" / "подсказки"
    EXPECT_EQ(label->fitting, CountCodePoints("очень длинный текст "));
    o->rect.SizeDelta = {400, 60};
    LayoutTree(root);
    EXPECT_EQ(label->layouts, 3);
    // A copy is a TextLabel as far as lookups go.
    EXPECT_EQ(o->GetComponent<TextLabel>(), label);
}

}  // namespace

namespace {

// Counts the bytes it measures: the work a layout does.
struct CountingEngine : platform::FixedAdvanceTextEngine {
    std::size_t measured = 0;
    float MeasureWidth(std::string_view utf8, float fontSize, bool bold) override {
        measured += utf8.size();
        return FixedAdvanceTextEngine::MeasureWidth(utf8, fontSize, bold);
    }
};

}  // namespace

TEST(TextLayoutBounds, AHugeTextInASmallBoxIsLaidOutOnlyAsFarAsItFits) {
    std::string prose;
    while (prose.size() < 100 * 1024) prose += "слово подсказки ";
    std::string word;
    for (int i = 0; i < 5000; ++i) word += "Щ";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {{"a 100 KB clue", prose}, {"a 5,000-letter word", word}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingEngine engine;
        // A clue box: 600 wide, three lines of 30.
        const float width = 600, height = 3 * engine.LineHeight(30, false);
        EXPECT_FALSE(engine.Fits(c.text, 30, false, width, height, true));
        const int fitting = engine.CharactersThatFit(c.text, 30, false, width, height, true);
        EXPECT_GT(fitting, 10);
        EXPECT_LT(fitting, 200);
        platform::TextLayout shown = engine.Layout(c.text, 30, false, width, true, 3);
        EXPECT_EQ(shown.lines.size(), 3u);
        EXPECT_TRUE(shown.cut);
        // What was measured is of the order of what fits, not of the text.
        EXPECT_LT(engine.measured, 40'000u) << engine.measured;
        // The same lines as a layout of the whole text.
        platform::TextLayout whole = engine.Layout(c.text, 30, false, width, true);
        ASSERT_GT(whole.lines.size(), 3u);
        EXPECT_FALSE(whole.cut);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(shown.lines[i].begin, whole.lines[i].begin);
            EXPECT_EQ(shown.lines[i].end, whole.lines[i].end);
        }
    }
    CountingEngine engine;
    EXPECT_TRUE(engine.Fits("", 30, false, 600, 36, true));
    EXPECT_TRUE(engine.Fits("короткая подсказка", 30, false, 600, 36, true));
    EXPECT_FALSE(engine.Fits("короткая подсказка", 30, false, 600, 10, true));  // not even one line
}

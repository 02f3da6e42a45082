#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "RenderTestSupport.h"

using namespace platform;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = 0;
        e.motion.x = x;
        e.motion.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}

}  // namespace

// A 1000 x 1280 output letterboxes the canvas with 140-pixel bars on both sides.
struct InputFixture : ::testing::Test {
    rendertest::Headless h{"", 1000, 1280};
    InputState& in() { return h.engine().Input(); }
};

TEST_F(InputFixture, MouseIsOneTouchInCanvasUnits) {
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(in().screenSize, (Vec2Int{1000, 1280}));
    EXPECT_TRUE(h.host->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 500, 640)));
    EXPECT_TRUE(in().pointerPressed);
    EXPECT_EQ(in().pointerPressPosition, (Vec2{360, 640}));
    ASSERT_EQ(in().TouchCount(), 1);
    EXPECT_TRUE(h.host->HandleEvent(Mouse(SDL_MOUSEMOTION, 600, 700)));
    EXPECT_EQ(in().touches[0].position, (Vec2{460, 700}));
    EXPECT_TRUE(h.host->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 600, 700)));
    EXPECT_TRUE(in().pointerReleased);
    EXPECT_FALSE(in().pointerDown);
    EXPECT_EQ(in().TouchCount(), 0);
    // A second click in the same frame waits for the next one.
    EXPECT_FALSE(h.host->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 500, 640)));
    // Clicks synthesized from touches are ignored (fingers arrive as fingers).
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    in().ClearFrame();
    EXPECT_TRUE(h.host->HandleEvent(synthetic));
    EXPECT_FALSE(in().pointerPressed);
}

TEST_F(InputFixture, FingersAreSeveralTouchesAndTheFirstIsThePointer) {
    ASSERT_TRUE(h.ok);
    h.host->HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    h.host->HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.75f));
    ASSERT_EQ(in().TouchCount(), 2);
    EXPECT_EQ(in().touches[0].position, (Vec2{360, 320}));
    EXPECT_EQ(in().touches[1].position, (Vec2{360, 960}));
    EXPECT_TRUE(in().pointerPressed);
    EXPECT_EQ(in().pointerPressPosition, (Vec2{360, 320}));
    h.host->HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.6f, 0.75f));
    EXPECT_EQ(in().touches[1].position, (Vec2{460, 960}));
    h.host->HandleEvent(Finger(SDL_FINGERUP, 9, 0.6f, 0.75f));
    EXPECT_EQ(in().TouchCount(), 1);
    EXPECT_FALSE(in().pointerReleased) << "the second finger is not the pointer";
    h.host->HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_TRUE(in().pointerReleased);
    EXPECT_EQ(in().TouchCount(), 0);
}

TEST_F(InputFixture, KeysCarryTheirLatinLetterAndTextArrivesAsText) {
    ASSERT_TRUE(h.ok);
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode sc;
        Key key;
        char latin;
    } cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape, 0},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape, 0},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Key::Backspace, 0},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, Key::Return, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, Key::Left, 0},
        {SDLK_q, SDL_SCANCODE_Q, Key::Other, 'q'},
        // On a Russian layout the key sym is a Cyrillic letter; the physical key is still 'q'.
        {0x439, SDL_SCANCODE_Q, Key::Other, 'q'},
        {SDLK_0, SDL_SCANCODE_0, Key::Other, '0'},
    };
    for (auto& c : cases) {
        in().ClearFrame();
        h.host->HandleEvent(KeyDown(c.sym, c.sc, KMOD_LSHIFT));
        ASSERT_EQ(in().keysDown.size(), 1u);
        EXPECT_EQ(in().keysDown[0].key, c.key) << c.sym;
        EXPECT_EQ(in().keysDown[0].latin, c.latin) << c.sym;
        EXPECT_TRUE(in().keysDown[0].shift);
    }
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "ж");
    h.host->HandleEvent(t);
    h.host->HandleEvent(t);
    EXPECT_EQ(in().text, "жж");
}

TEST_F(InputFixture, QuitAndFocusTakeTheLifecyclePaths) {
    ASSERT_TRUE(h.ok);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    h.host->HandleEvent(w);
    EXPECT_TRUE(h.engine().IsPaused());
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    h.host->HandleEvent(w);
    EXPECT_FALSE(h.engine().IsPaused());
    SDL_Event q{};
    q.type = SDL_QUIT;
    h.host->HandleEvent(q);
    EXPECT_TRUE(h.engine().QuitRequested());
}

#include "game/Game/Keyboard/PhysicalKeyboard.h"

#include <string_view>

#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Questions/QuestionsView.h"
#include "platform/core/Engine.h"
#include "platform/io/TextServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// Next code point of UTF-8 text; invalid bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 0;
    if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
        ++i;
        return 0xfffd;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
    i += static_cast<std::size_t>(n);
    return cp;
}

// A press of button as a tap at its centre would make it: only when the tap would reach it.
bool Press(platform::Engine& engine, platform::Button* button) {
    if (!button || !button->enabled || !button->interactable) return false;
    platform::GameObject* o = button->gameObject();
    if (!o || !o->activeInHierarchy() || !platform::IsVisible(*o)) return false;
    if (platform::HitTest(engine, o->rect.WorldRect.Center()).button != button) return false;
    button->Click();
    return true;
}

}  // namespace

std::string PhysicalKeyboard::MapCharacter(char32_t c) {
    // The ЙЦУКЕН layout by the keys of an English (QWERTY) layout, shifted or not.
    static constexpr std::string_view kLatin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
    static constexpr std::string_view kShifted = "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
    static const char32_t kRussian[] = U"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЕ";  // Ё as Е
    if (c == U'Ё' || c == U'ё') c = U'Е';
    if (c >= U'а' && c <= U'я') c = c - U'а' + U'А';
    if (c >= U'А' && c <= U'Я') return platform::TextServices::ToUtf8(static_cast<char16_t>(c));
    if (c < 0x80) {
        const char ch = static_cast<char>(c);
        std::size_t i = kLatin.find(ch);
        if (i == std::string_view::npos) i = kShifted.find(ch);
        if (i != std::string_view::npos) return platform::TextServices::ToUtf8(static_cast<char16_t>(kRussian[i]));
    }
    return {};
}

void PhysicalKeyboard::Update(float) {
    platform::Engine* engine = gameObject()->engine();
    if (!engine || !Keyboard) return;
    const platform::InputState& input = engine->Input();

    for (std::size_t i = 0; i < input.text.size();) {
        const std::string letter = MapCharacter(NextCodePoint(input.text, i));
        if (letter.empty()) continue;
        for (KeyView* key : Keyboard->Keys)
            if (key && key->Letter && platform::TextServices::EqualsIgnoreCase(key->Letter->text, letter)) {
                Press(*engine, key->KeyButton());
                break;
            }
    }
    for (const platform::KeyEvent& e : input.keysDown) {
        switch (e.key) {
            case platform::Key::Backspace: Press(*engine, Keyboard->ClearButton); break;
            case platform::Key::Tab:
                if (Questions) Press(*engine, e.shift ? Questions->LeftSwitch : Questions->RightSwitch);
                break;
            case platform::Key::Right:
            case platform::Key::Down:
                if (Questions) Press(*engine, Questions->RightSwitch);
                break;
            case platform::Key::Left:
            case platform::Key::Up:
                if (Questions) Press(*engine, Questions->LeftSwitch);
                break;
            default: break;
        }
    }
}

void PhysicalKeyboard::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void PhysicalKeyboard::Register() { platform::ComponentRegistry::Register<PhysicalKeyboard>("PhysicalKeyboard"); }

}  // namespace game

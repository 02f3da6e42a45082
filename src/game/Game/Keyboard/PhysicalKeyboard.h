#pragma once
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

class KeyboardView;
class QuestionsView;

// The desktop player's keyboard on the game screen. Each frame it turns typed text and keys
// into presses of the on-screen controls, so they take exactly the path of a tap: a letter
// (Cyrillic, or the Latin key at the same place of the ЙЦУКЕН layout) presses its key,
// Backspace the erase key, Tab / Right / Down the next-word button and Shift+Tab / Left / Up
// the previous-word button. A control that a tap could not reach now (hidden, or covered by
// a panel) is not pressed. Escape is left to the app.
class PhysicalKeyboard : public platform::ComponentT<PhysicalKeyboard> {
public:
    KeyboardView* Keyboard = nullptr;
    QuestionsView* Questions = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("Keyboard", &PhysicalKeyboard::Keyboard),
                                   Layout("Questions", &PhysicalKeyboard::Questions));
    }
    static void Register();

    void Update(float deltaTime) override;
    void RemapReferences(const platform::CloneMap& map) override;

    // The Cyrillic capital letter for one typed character (UTF-8): Cyrillic letters in either
    // case, Ё as Е, and the characters of an English layout by key position; "" for others.
    static std::string MapCharacter(char32_t c);
};

}  // namespace game

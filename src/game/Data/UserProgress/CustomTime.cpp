#include "game/Data/UserProgress/CustomTime.h"

namespace game {

void CustomTime::AddSeconds(float seconds) {
    Seconds += seconds;
    if (Seconds >= 60) {
        Seconds -= 60;
        Minutes += 1;
    }
    if (Minutes >= 60) {
        Minutes -= 60;
        Hours += 1;
    }
    if (Hours >= 24) {
        Hours -= 24;
        Days += 1;
    }
}

}  // namespace game

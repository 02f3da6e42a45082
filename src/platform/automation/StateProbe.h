#pragma once
// The game tells automation which state it is in: it registers a probe returning the current
// state's name ("GameLoopState"); `expect-state NAME` compares with it.
#include <functional>
#include <optional>
#include <string>

namespace platform {

using StateProbeFn = std::function<std::string()>;

void SetStateProbe(StateProbeFn probe);  // empty removes it
std::optional<std::string> ProbeState();  // none while no probe is registered

}  // namespace platform

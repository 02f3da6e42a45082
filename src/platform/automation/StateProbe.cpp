#include "platform/automation/StateProbe.h"

namespace platform {

namespace {
StateProbeFn& Probe() {
    static StateProbeFn p;
    return p;
}
}  // namespace

void SetStateProbe(StateProbeFn probe) { Probe() = std::move(probe); }

std::optional<std::string> ProbeState() {
    if (!Probe()) return std::nullopt;
    return Probe()();
}

}  // namespace platform

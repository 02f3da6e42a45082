/*
 * Default host actions forwarded to the engine or the Unix clock; a host may override them.
 */
#include "platform/automation/IAutomationHost.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/io/Clock.h"

namespace platform {

void IAutomationHost::Pause() { engine().Pause(); }
void IAutomationHost::Resume() { engine().Resume(); }
void IAutomationHost::Quit() {
    engine().NotifyQuit();
    engine().RequestQuit();
}
// Halves round away from zero: 1.5 advances by 2, 0.4 by 0.
void IAutomationHost::AdvanceClock(double seconds) { Clock::Advance(static_cast<std::int64_t>(std::llround(seconds))); }

}  // namespace platform

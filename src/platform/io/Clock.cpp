#include "platform/io/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

struct State {
    std::mutex mutex;
    Clock::Source source;
    std::int64_t advance = 0;
};

State& GetState() {
    static State s;
    return s;
}

}  // namespace

std::int64_t Clock::UnixSeconds() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return (s.source ? s.source() : SystemSeconds()) + s.advance;
}

void Clock::SetSource(Source source) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void Clock::SetFixed(std::int64_t unixSeconds) {
    SetSource([unixSeconds] { return unixSeconds; });
}

void Clock::Advance(std::int64_t seconds) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.advance += seconds;
}

void Clock::Reset() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.source = nullptr;
    s.advance = 0;
}

}  // namespace platform

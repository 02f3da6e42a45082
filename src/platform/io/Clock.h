#pragma once
// The system clock in whole Unix seconds. Tests replace the source; automation moves it
// forward ("clock +S") with Advance, which adds to whatever the source says.
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
public:
    using Source = std::function<std::int64_t()>;

    // Whole seconds since the Unix epoch: the source's value plus the advance.
    static std::int64_t UnixSeconds();
    // Replace the source (empty restores the system clock). The advance is kept.
    static void SetSource(Source source);
    // A fixed time (tests).
    static void SetFixed(std::int64_t unixSeconds);
    static void Advance(std::int64_t seconds);
    // System clock again, advance 0.
    static void Reset();
};

}  // namespace platform

#pragma once

namespace game {

// Elapsed solving time of a level. AddSeconds carries each unit at most once per call, which
// keeps Seconds and Minutes below 60 and Hours below 24 for steps of up to 60 seconds.
class CustomTime {
public:
    float Seconds = 0;
    float Minutes = 0;
    float Hours = 0;
    float Days = 0;

    CustomTime() = default;
    CustomTime(int seconds, int minutes, int hours, int days)
        : Seconds(static_cast<float>(seconds)),
          Minutes(static_cast<float>(minutes)),
          Hours(static_cast<float>(hours)),
          Days(static_cast<float>(days)) {}

    void AddSeconds(float seconds);
    void Clear() { Seconds = Minutes = Hours = Days = 0; }

    friend bool operator==(const CustomTime&, const CustomTime&) = default;
};

}  // namespace game

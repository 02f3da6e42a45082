#pragma once
// Runs routines for the Engine. Not thread-safe: everything runs on the main thread.
#include <cstdint>
#include <list>
#include <string>

#include "platform/core/Routine.h"

namespace platform {

class GameObject;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the first step inside the call. A routine with an owner ends when the owner is
    // destroyed. Returns a handle even when the routine already finished in its first step.
    RoutineHandle Start(Routine routine, GameObject* owner = nullptr);
    // Safe from inside the routine itself or any other.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopOwnedBy(const GameObject* owner);
    void StopAll();
    std::size_t Count() const;

    // Called by the Engine in its frame order.
    void RunDue(std::uint64_t frame, double time);
    void RunEndOfFrame(std::uint64_t frame);
    // The clock the runner stamps new waits with.
    void SetNow(std::uint64_t frame, double time) {
        _frame = frame;
        _time = time;
    }

private:
    struct Entry {
        std::uint64_t id;
        Routine top;
        GameObject* owner;
        detail::WaitRequest wait;
        std::uint64_t wakeFrame = 0;  // earliest frame to resume in
        double wakeTime = 0;
        bool stopped = false;
        bool running = false;
    };
    void Resume(Entry& e);
    void Sweep();

    std::list<Entry> _entries;
    std::uint64_t _nextId = 0;
    std::uint64_t _frame = 0;
    double _time = 0;
    int _depth = 0;
    bool _inEndOfFrame = false;
};

}  // namespace platform

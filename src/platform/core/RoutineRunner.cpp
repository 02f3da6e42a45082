/*
 * Keeps suspended coroutines in a list and resumes each when its wait falls due. Resume publishes
 * the entry's wait request, a wait awaiter fills it in, and the request is turned into a wake
 * frame and time. RunDue and RunEndOfFrame pick the due entries. Stopping only marks an entry;
 * Sweep frees it once no routine is on the call stack.
 */
#include "platform/core/RoutineRunner.h"

#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace detail {
// Returns a reference so that Resume can swap the pointer and later restore it; null outside a
// resume.
WaitRequest*& CurrentWaitRequest() {
    static thread_local WaitRequest* current = nullptr;
    return current;
}
}  // namespace detail

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, GameObject* owner) {
    if (!routine.Valid()) return {};
    Entry& e = _entries.emplace_back();
    // Ids begin at 1, since a handle with id 0 means no routine.
    e.id = ++_nextId;
    e.top = std::move(routine);
    e.owner = owner;
    e.wait.resumePoint = e.top.handle();
    // Copied before Resume and Sweep, because Sweep may free the entry.
    RoutineHandle h{e.id};
    Resume(e);
    Sweep();
    return h;
}

void RoutineRunner::Resume(Entry& e) {
    auto point = e.wait.resumePoint;
    e.wait = {};
    auto*& cur = detail::CurrentWaitRequest();
    // A routine may start another, which nests Resume; restoring the outer request keeps later
    // waits of the outer routine going to its own entry.
    auto* saved = cur;
    cur = &e.wait;
    e.running = true;
    ++_depth;
    point.resume();
    --_depth;
    e.running = false;
    cur = saved;
    if (e.top.Done()) {
        if (auto err = e.top.handle().promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Log("routine failed");
            }
        }
        e.stopped = true;
        return;
    }
    switch (e.wait.kind) {
        case WaitKind::Frame:
            e.wakeFrame = _frame + 1;
            break;
        case WaitKind::Seconds:
            e.wakeFrame = _frame + 1;
            // At time 10 a wait of 0.5 gives 10.5; both this time and the next frame must be
            // reached.
            e.wakeTime = _time + e.wait.seconds;
            break;
        case WaitKind::EndOfFrame:
            // Asked during the end-of-frame pass itself: the next frame's end.
            e.wakeFrame = _inEndOfFrame ? _frame + 1 : _frame;
            break;
        case WaitKind::None:
            // Suspended on something that is not one of our waits: treat as one frame.
            Log("routine suspended on something that is not a wait; stopped");
            e.wait.kind = WaitKind::Frame;
            e.wait.resumePoint = {};
            e.stopped = true;
            break;
    }
}

void RoutineRunner::Sweep() {
    if (_depth > 0) return;
    // Destroying a frame may run destructors that stop other routines: collect first.
    std::list<Entry> dead;
    for (auto it = _entries.begin(); it != _entries.end();) {
        auto next = std::next(it);
        // Splicing destroys nothing, so the list is consistent when the dead entries are freed on
        // return.
        if (it->stopped && !it->running) dead.splice(dead.end(), _entries, it);
        it = next;
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : _entries)
        if (e.id == handle.id) e.stopped = true;
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (auto& e : _entries)
        if (e.id == handle.id) return !e.stopped;
    return false;
}

void RoutineRunner::StopOwnedBy(const GameObject* owner) {
    // Without this check a null owner would match and stop every routine started without one.
    if (!owner) return;
    for (auto& e : _entries)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

void RoutineRunner::StopAll() {
    for (auto& e : _entries) e.stopped = true;
    Sweep();
}

std::size_t RoutineRunner::Count() const {
    std::size_t n = 0;
    for (auto& e : _entries)
        if (!e.stopped) ++n;
    return n;
}

void RoutineRunner::RunDue(std::uint64_t frame, double time) {
    SetNow(frame, time);
    // Only routines that exist now; ones started during this pass wait for their own time.
    std::vector<std::uint64_t> due;
    for (auto& e : _entries) {
        if (e.stopped) continue;
        if (e.wait.kind == WaitKind::Frame && frame >= e.wakeFrame) due.push_back(e.id);
        if (e.wait.kind == WaitKind::Seconds && frame >= e.wakeFrame && time + 1e-9 >= e.wakeTime)
            due.push_back(e.id);
    }
    for (auto id : due) {
        for (auto& e : _entries) {
            if (e.id != id) continue;
            // A routine resumed earlier in this pass may have stopped this one.
            if (!e.stopped) Resume(e);
            break;
        }
    }
    Sweep();
}

void RoutineRunner::RunEndOfFrame(std::uint64_t frame) {
    _frame = frame;
    // Makes a wait asked for during frame 7's pass wake in frame 8, not 7.
    _inEndOfFrame = true;
    std::vector<std::uint64_t> due;
    for (auto& e : _entries)
        if (!e.stopped && e.wait.kind == WaitKind::EndOfFrame && frame >= e.wakeFrame)
            due.push_back(e.id);
    for (auto id : due) {
        for (auto& e : _entries) {
            if (e.id != id) continue;
            if (!e.stopped) Resume(e);
            break;
        }
    }
    _inEndOfFrame = false;
    Sweep();
}

}  // namespace platform

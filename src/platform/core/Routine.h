#pragma once
// Time-sliced routines as C++20 coroutines.
//
//   platform::Routine Fade(Group* g) {
//       while (g->alpha < 1) { g->alpha += 0.09f; co_await platform::WaitForSeconds{0.01}; }
//   }
//   auto h = engine.Routines().Start(Fade(g), ownerObject);   // first step runs here
//
// A routine may co_await another Routine: the inner one runs at once and the outer resumes
// when it ends. Waits: WaitForFrame (next frame), WaitForSeconds (game time; never ends before
// the next frame), WaitForEndOfFrame (after drawing of this frame).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle handle() const { return _h; }

    // co_await of a nested routine.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_h}; }

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

enum class WaitKind { None, Frame, Seconds, EndOfFrame };

namespace detail {
// Set by the runner while it resumes a routine; the wait awaiters record into it.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::coroutine_handle<> resumePoint;
};
WaitRequest*& CurrentWaitRequest();
}  // namespace detail

struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept {
        if (auto* r = detail::CurrentWaitRequest()) *r = {WaitKind::Frame, 0, h};
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept {
        if (auto* r = detail::CurrentWaitRequest()) *r = {WaitKind::Seconds, seconds, h};
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept {
        if (auto* r = detail::CurrentWaitRequest()) *r = {WaitKind::EndOfFrame, 0, h};
    }
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

}  // namespace platform

// Timed sequences: C++20 coroutines that wait across frames (a dialog that
// shows, waits 1.5 s of game time and stops the clock; a fade; a countdown).
//
//   Sequence FadeIn() { for (...) { ...; co_await NextFrame(); } }
//   StartSequence(FadeIn());
//
// Awaitables: WaitForSeconds (game time: stands still at time scale 0),
// WaitForSecondsRealtime, NextFrame, WaitUntil(predicate), and another Sequence
// (the caller waits until it has finished). Take coroutine parameters by value:
// a sequence outlives the call that made it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
class SequenceScheduler;

/// Identifies a started sequence; stays valid (and harmless) after it ends.
struct SequenceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const SequenceHandle&) const = default;
    bool IsNull() const { return index == 0; }
};

/// What a suspended sequence is waiting for.
struct SequenceWait {
    enum class Kind : uint8_t { NextFrame, GameTime, RealTime, Predicate, Child };
    Kind kind = Kind::NextFrame;
    double until = 0;  // game or real clock value to reach
    std::function<bool()> predicate;
    SequenceHandle child;
};

class Sequence {
  public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence starts it (owned by the awaiting sequence's owner) and
    // waits until it has finished.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Waits `seconds` of game time (scaled; stands still while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (runs while the game is stopped).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's sequence phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().wait = SequenceWait{}; }
    void await_resume() const noexcept {}
};

/// Waits until `predicate` returns true, tested once per frame (first in the next frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine

// Sequences: timed routines of a component, written as C++20 coroutines.
//
//     Sequence tiffenManager::Item2Start() {
//         SoundManager::Instance()->PlayAudio("drag");
//         co_await wait(1);
//         ...
//     }
//
// A sequence does nothing until a component starts it (startSequence); its
// first step then runs at once. The engine owns the coroutine frame from then
// on and destroys it when the sequence ends, when its component's object is
// destroyed or when its scene ends. Waits are counted in integer ticks of game
// time; a wait of 0 resumes on the next frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/clock.h"

namespace yt {

class Sequence {
public:
    struct promise_type {
        void* slot = nullptr;  // the engine's record of this running sequence
        bool failed = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failed = true; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaitable: resume after `ticks` of game time (at the earliest on the next frame).
struct WaitTicks {
    Ticks ticks;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: resume on the first later frame on which `done()` is true.
// The condition lives on the heap until the engine takes it: g++ 12 destroys
// the temporaries of a co_await expression twice, so the awaitable itself must
// own nothing that a second destruction could free again, and the condition
// should capture by reference what the frame already holds (`[&req]`): a
// lambda capturing a shared_ptr or a string by value would release it twice.
struct WaitUntil {
    std::function<bool()>* done;  // handed to the engine in await_suspend
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitTicks wait(double seconds) { return WaitTicks{secondsToTicks(seconds)}; }
inline WaitUntil waitUntil(std::function<bool()> done) { return WaitUntil{new std::function<bool()>(std::move(done))}; }

}  // namespace yt

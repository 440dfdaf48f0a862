#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning Routine that awaits
// one of the waits below (or another Routine, which runs to its end first):
//
//   Routine Blink(Ref<SceneObject> lamp, int times) {
//       for (int i = 0; i < times; ++i) { ...; co_await WaitSeconds{0.5}; }
//   }
//   StartRoutine(Blink(lamp, 3));
//
// Pass state as parameters, never through a capturing lambda: a lambda object that made the routine
// is gone by the time it resumes.
//
// A routine belongs to the component that started it, and also to the component it is a member of
// (or, for a free routine, whose first parameter is a component): it stops when either is
// destroyed, disabled or switched off. A routine awaiting another component's member routine stops
// with that component too, so no code after the await runs with it gone.
#include "engine/core/Entity.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace wag {

class Component;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;
        // The component this routine is a member of, if any.
        Ref<Component> self;
        bool hasSelf = false;

        promise_type() = default;
        // The compiler hands a coroutine's parameters here, a member routine's own object first.
        // Compilers differ in how they pass that object (some as a reference type), hence the
        // cvref strip; the check sits in the body so it never looks at a type still being defined.
        template <class First, class... Rest> explicit promise_type(First& first, Rest&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<First>>) BelongTo(first);
        }
        void BelongTo(const Component& of);

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    explicit operator bool() const { return bool(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

enum class WaitKind { None, GameTime, RealTime, Frame, Step, Until };

// Bookkeeping of one started routine; owned by the engine's scheduler.
struct RoutineState {
    uint64_t id = 0;
    Routine::Handle root;
    Routine::Handle current; // innermost running child
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;      // game or real seconds
    uint64_t waitStamp = 0; // frame or step number when the wait began
    std::function<bool()> until;
    bool finished = false;
    bool cancelled = false;
    bool running = false;
    bool hasOwner = false;
    Ref<Component> owner; // the routine stops with it
};

// Waits. Seconds are measured from the moment of the await.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Checked once per frame, after the frame hooks.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine for StopRoutine; stays valid (and harmless) after it ends.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

} // namespace wag

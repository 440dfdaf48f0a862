/*
 * Moves control between a routine, the routines it awaits and the scheduler's RoutineState.
 * Awaiting a child shares the parent's state with it and makes it current; when the child ends,
 * its continuation becomes current again. The waits only record in that state what they wait for.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace wag {

void Routine::promise_type::BelongTo(const Component& of) {
    self = Ref<Component>(const_cast<Component*>(&of)); // null at once if it is already gone
    // Tells a component that is gone from a routine that never had one, as self is null in both
    // cases.
    hasSelf = true;
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    // With no awaiting parent, control returns to whoever resumed the routine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = m_handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->current = m_handle;
    return m_handle;
}

namespace {
RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().state;
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& s = StateOf(h);
    s.wait = WaitKind::GameTime;
    s.wakeAt = Engine::Current().GetClock().gameTime + seconds;
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& s = StateOf(h);
    s.wait = WaitKind::RealTime;
    s.wakeAt = Engine::Current().GetClock().realTime + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& s = StateOf(h);
    s.wait = WaitKind::Frame;
    s.waitStamp = Engine::Current().GetClock().frame;
}
void NextStep::await_suspend(Routine::Handle h) const noexcept {
    auto& s = StateOf(h);
    s.wait = WaitKind::Step;
    s.waitStamp = Engine::Current().GetClock().step;
}
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& s = StateOf(h);
    s.wait = WaitKind::Until;
    // await_ready has already found the condition false, so it can be moved out.
    s.until = std::move(condition);
}

} // namespace wag

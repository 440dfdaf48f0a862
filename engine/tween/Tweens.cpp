/*
 * Turns shapes such as moves, turns, punches and paths into tween descs and hands them out as
 * handles. A shape function builds a desc from a getter and a setter, Start adds the target, the
 * owner and their alive tests, and the system's queue holds the result. Handle and queue share one
 * queued entry, so chained set-up calls edit the desc in place until it is started, after which
 * they are refused. Start values are read in onStart rather than when the tween is made, so a
 * delayed tween begins from the state it finds then.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Euler.h"
#include "engine/tween/ReducedMotion.h"
#include "engine/tween/ValueTweens.h"

#include <glm/gtc/quaternion.hpp>

namespace wag {

namespace {

// Looked up afresh on each call, as handles keep no engine of their own: they act on whichever
// engine is current when they are used.
TweenSystem& System() {
    return Engine::Current().Service<TweenSystem>();
}

// Generation in the high 32 bits, slot index in the low 32: generation 3, slot 5 gives 3 * 2^32 +
// 5 = 12884901893. Objects that use the same slot under different generations therefore get
// different keys.
int64_t KeyOf(const SceneObject& o) {
    return (int64_t(o.SlotGeneration()) << 32) | int64_t(o.SlotIndex());
}

// Keeps whatever alive test the desc had: both must hold.
void AliveWhile(TweenDesc& desc, std::function<bool()> test) {
    // The new test runs first and the && skips the earlier one once it fails. Repeated calls nest,
    // so a test added before is never lost.
    if (desc.alive)
        desc.alive = [test = std::move(test), before = std::move(desc.alive)] { return test() && before(); };
    else
        desc.alive = std::move(test);
}

// The key is that of the owner's object, while the alive test watches the component itself, so
// removing just the component also ends the tween. A second call replaces the key but keeps the
// first owner's alive test.
void Own(TweenDesc& desc, Component& owner) {
    desc.owner = KeyOf(owner.Object());
    AliveWhile(desc, [own = Ref<Component>(&owner)] { return bool(own); });
}

} // namespace

// --- handle

TweenDesc* TweenHandle::Editable(const char* what) {
    // An empty handle ignores set-up without a word; one whose tween has started logs an error. A
    // tween killed while still queued counts as started here too.
    if (!m_queued) return nullptr;
    if (m_queued->started) {
        Log::Error(std::string("tween already started; ") + what + " ignored");
        return nullptr;
    }
    // Points into the shared entry and is good for immediate use only, as StartNow moves the desc
    // out.
    return &m_queued->desc;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenDesc* s = Editable("SetEase")) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenDesc* s = Editable("SetDelay")) s->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetOwner(Component* owner) {
    // Checked before Editable, so a null owner logs nothing even on a started tween.
    if (!owner) return *this;
    if (TweenDesc* s = Editable("SetOwner")) Own(*s, *owner);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Component* owner, std::function<void()> done) {
    return SetOwner(owner).OnComplete(std::move(done));
}

// Each further call wraps what is there: after A, B and C the desc holds ((A, B), C), which runs
// them in that order.
TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (TweenDesc* s = Editable("OnComplete")) {
        // Keep a completion set earlier: both run, earlier first.
        if (s->onComplete)
            s->onComplete = [first = std::move(s->onComplete), then = std::move(done)] {
                first();
                then();
            };
        else
            s->onComplete = std::move(done);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (TweenDesc* s = Editable("SetRealTime")) s->clock = realTime ? TweenClock::Real : TweenClock::Game;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopMode mode) {
    if (TweenDesc* s = Editable("SetLoops")) {
        s->loops = loops;
        s->loopMode = mode;
    }
    return *this;
}

// Starting goes through the whole queue to keep the order of creation, which also closes the
// set-up of the other queued tweens. A tween dropped before it began has a null id, so the result
// is null for it as well.
TweenId TweenHandle::Id() const {
    if (!m_queued) return {};
    if (!m_queued->started) System().StartQueued();
    return System().Runner().IsActive(m_queued->id) ? m_queued->id : TweenId{};
}

bool TweenHandle::IsActive() const {
    // Still queued counts as active, and asking must not start the frame's other new tweens early.
    if (m_queued && !m_queued->started) return true;
    // By here the handle is empty or its tween has started, so Id has nothing left to start.
    return bool(Id());
}

bool TweenHandle::Kill(bool complete) const {
    if (!m_queued) return false;
    if (!m_queued->started) {
        if (!complete) {
            // The entry stays in the system's queue; the flag makes StartNow skip it when its turn
            // comes. Clearing the desc releases what its callbacks captured right away.
            m_queued->started = true;
            m_queued->desc = {};
            return true;
        }
        // Completing needs a tween in the runner, so this one is started alone and the others stay
        // open for set-up. Id below then finds it started and leaves the queue be.
        System().StartNow(*m_queued);
    }
    TweenId id = Id();
    return id && System().Runner().Kill(id, complete);
}

namespace Tweens {

// The tests nest as target, then owner, then the desc's own, and all must hold. With neither
// target nor owner no test is added and no key is set, so the tween is reached through its handle
// or KillAll.
TweenHandle Start(TweenDesc desc, SceneObject* target, Component* owner) {
    if (!target && owner) target = &owner->Object();
    if (owner) Own(desc, *owner);
    if (target) {
        desc.target = KeyOf(*target);
        AliveWhile(desc, [object = Ref<SceneObject>(target)] { return bool(object); });
    }
    return TweenHandle(System().Queue(std::move(desc)));
}

namespace {

// The shapes capture a plain Transform pointer and rely on the alive test that Start adds for the
// transform's object. A new shape on a transform should come through here.
TweenHandle OnTransform(Transform& t, TweenDesc desc) {
    return Start(std::move(desc), &t.Object());
}

// Reads the whole position again each frame and replaces one axis, so tweens on different axes can
// run together. At (1, 5, 2), writing 3 to axis 0 gives (3, 5, 2).
TweenHandle MoveAxis(Transform& t, int axis, float end, float duration) {
    Transform* tp = &t;
    return OnTransform(t, ValueTween<float>([tp, axis] { return tp->Position()[axis]; },
                                            [tp, axis](const float& v) {
                                                glm::vec3 p = tp->Position();
                                                p[axis] = v;
                                                tp->SetPosition(p);
                                            },
                                            end, duration));
}

// Shortest-way Euler turn; the end is fixed up against the start when the tween begins.
TweenDesc EulerTurn(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 end,
                    float duration) {
    struct State {
        glm::vec3 from{0.0f}, to{0.0f};
    };
    // Shared by both lambdas: onStart fills it and apply reads it, so onStart has to run first.
    auto state = std::make_shared<State>();
    TweenDesc desc;
    desc.duration = duration;
    desc.onStart = [state, get = std::move(get), end] {
        state->from = get();
        // From 350 to 10 the end becomes 370, so halfway is 360 rather than 180. The angles
        // written can thus differ from the requested end by a full turn.
        state->to = ShortestEuler(state->from, end);
    };
    desc.apply = [state, set = std::move(set)](float e) { set(state->from + (state->to - state->from) * e); };
    return desc;
}

// Passed on as a function, so numbers are drawn when the shake starts and not when it is made.
Random01 GameRandom() {
    return [] { return Random::Value(); };
}

ShakeSettings MakeShake(glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    ShakeSettings s;
    s.strength = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    return s;
}

// Shapes with their own motion read the raw progress.
TweenHandle Shaped(Transform& t, TweenDesc desc) {
    // Another ease would bend the shape's own timing, for example a path's constant speed. It is
    // set before the caller gets the handle, so a later SetEase still replaces it.
    desc.ease = Ease::Linear;
    return OnTransform(t, std::move(desc));
}

// A punch or shake is seen when it starts (a delayed one later than it is made).
TweenDesc Announced(TweenDesc desc, MotionKind kind, Transform& t, const char* property) {
    // Wraps the builder's onStart, which reads the start value; replacing it would leave the shape
    // starting from zero. The property pointer is kept until the start, so pass a string literal.
    desc.onStart = [start = std::move(desc.onStart), kind, tp = &t, property] {
        AnnounceMotion(kind, tp->Object().Name(), property);
        if (start) start();
    };
    return desc;
}

} // namespace

// The end is a world position and is written in world space each frame, so a moving parent does
// not shift the destination.
TweenHandle Move(Transform& t, glm::vec3 end, float duration) {
    Transform* tp = &t;
    return OnTransform(t, ValueTween<glm::vec3>([tp] { return tp->Position(); },
                                                [tp](const glm::vec3& p) { tp->SetPosition(p); }, end,
                                                duration));
}

// Start and end are relative to the parent, so the object is carried along if the parent moves
// meanwhile.
TweenHandle MoveLocal(Transform& t, glm::vec3 end, float duration) {
    Transform* tp = &t;
    return OnTransform(t, ValueTween<glm::vec3>([tp] { return tp->LocalPosition(); },
                                                [tp](const glm::vec3& p) { tp->SetLocalPosition(p); }, end,
                                                duration));
}

TweenHandle MoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration);
}
TweenHandle MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration);
}
TweenHandle MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration);
}

TweenHandle Rotate(Transform& t, glm::vec3 eulerEnd, float duration) {
    Transform* tp = &t;
    return OnTransform(t, EulerTurn([tp] { return tp->EulerAngles(); },
                                    [tp](const glm::vec3& e) { tp->SetEulerAngles(e); }, eulerEnd, duration));
}

TweenHandle RotateLocal(Transform& t, glm::vec3 eulerEnd, float duration) {
    Transform* tp = &t;
    return OnTransform(t, EulerTurn([tp] { return tp->LocalEulerAngles(); },
                                    [tp](const glm::vec3& e) { tp->SetLocalEulerAngles(e); }, eulerEnd,
                                    duration));
}

TweenHandle LookAt(Transform& t, glm::vec3 point, float duration, glm::vec3 up) {
    struct State {
        glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
    };
    auto state = std::make_shared<State>();
    Transform* tp = &t;
    TweenDesc desc;
    desc.duration = duration;
    // Position and direction are taken once, at the start. If the object moves while turning, it
    // still ends at the rotation worked out here.
    desc.onStart = [state, tp, point, up] {
        state->from = tp->Rotation();
        // The length test has to come first, since normalize on a zero vector gives no usable
        // direction. The cross product is near zero when the direction is parallel to up: (0, 3,
        // 0) with up (0, 1, 0) keeps the rotation.
        glm::vec3 dir = point - tp->Position();
        // Already there, or looking straight along up: keep the current rotation.
        if (glm::length(dir) < 1e-6f || glm::length(glm::cross(glm::normalize(dir), up)) < 1e-6f)
            state->to = state->from;
        else
            state->to = glm::quatLookAtLH(glm::normalize(dir), up);
    };
    // Blends quaternions along the shorter arc, so no Euler fix-up is needed.
    desc.apply = [state, tp](float e) { tp->SetRotation(glm::slerp(state->from, state->to, e)); };
    return OnTransform(t, std::move(desc));
}

TweenHandle Scale(Transform& t, glm::vec3 end, float duration) {
    Transform* tp = &t;
    return OnTransform(t, ValueTween<glm::vec3>([tp] { return tp->LocalScale(); },
                                                [tp](const glm::vec3& s) { tp->SetLocalScale(s); }, end,
                                                duration));
}

// All axes head for the same value: from (1, 2, 4) to 2, an eased progress of 0.5 gives (1.5, 2,
// 3).
TweenHandle Scale(Transform& t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
}

// Works on the local position, so a moving parent still carries the object. Each frame writes
// start plus offset, which overrides other changes to the local position while it runs.
TweenHandle PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* tp = &t;
    return Shaped(t, Announced(PunchTween([tp] { return tp->LocalPosition(); },
                                          [tp](const glm::vec3& p) { tp->SetLocalPosition(p); }, duration,
                                          PunchSettings{punch, vibrato, elasticity}),
                               MotionKind::Punch, t, "position"));
}

TweenHandle PunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* tp = &t;
    return Shaped(t, Announced(PunchTween([tp] { return tp->LocalEulerAngles(); },
                                          [tp](const glm::vec3& e) { tp->SetLocalEulerAngles(e); }, duration,
                                          PunchSettings{punch, vibrato, elasticity}),
                               MotionKind::Punch, t, "rotation"));
}

// The offset is added to the scale, not multiplied: an offset of 0.5 on a scale of 2 gives 2.5.
TweenHandle PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* tp = &t;
    return Shaped(t, Announced(PunchTween([tp] { return tp->LocalScale(); },
                                          [tp](const glm::vec3& s) { tp->SetLocalScale(s); }, duration,
                                          PunchSettings{punch, vibrato, elasticity}),
                               MotionKind::Punch, t, "scale"));
}

// Strength is in the parent's units, per axis. The offset is added to the start position, not to
// last frame's, so the jitter does not drift.
TweenHandle ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    Transform* tp = &t;
    return Shaped(t, Announced(ShakeTween([tp] { return tp->LocalPosition(); },
                                          [tp](const glm::vec3& p) { tp->SetLocalPosition(p); }, duration,
                                          MakeShake(strength, vibrato, randomness, fadeOut), GameRandom()),
                               MotionKind::Shake, t, "position"));
}

TweenHandle ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    Transform* tp = &t;
    return Shaped(t, Announced(ShakeTween([tp] { return tp->LocalEulerAngles(); },
                                          [tp](const glm::vec3& e) { tp->SetLocalEulerAngles(e); }, duration,
                                          MakeShake(strength, vibrato, randomness, fadeOut), GameRandom()),
                               MotionKind::Shake, t, "rotation"));
}

// Unlike punches and shakes, jumps and paths are not announced as motion.
TweenHandle Jump(Transform& t, glm::vec3 end, float power, int jumps, float duration) {
    Transform* tp = &t;
    return Shaped(t,
                  JumpTween([tp] { return tp->Position(); }, [tp](const glm::vec3& p) { tp->SetPosition(p); },
                            end, power, jumps, duration));
}

// The object's position at the start is put in front of the points, so leave it out of the list.
TweenHandle Path(Transform& t, std::vector<glm::vec3> points, float duration, PathKind kind) {
    Transform* tp = &t;
    return Shaped(t,
                  PathTween([tp] { return tp->Position(); }, [tp](const glm::vec3& p) { tp->SetPosition(p); },
                            std::move(points), kind, duration));
}

TweenHandle PathLocal(Transform& t, std::vector<glm::vec3> points, float duration, PathKind kind) {
    Transform* tp = &t;
    return Shaped(t, PathTween([tp] { return tp->LocalPosition(); },
                               [tp](const glm::vec3& p) { tp->SetLocalPosition(p); }, std::move(points), kind,
                               duration));
}

// The getter returns the fixed `from`, so a delay does not change where the value begins.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter, Component* owner) {
    return Start(ValueTween<float>([from] { return from; },
                                   [set = std::move(setter)](const float& v) { set(v); }, to, duration),
                 nullptr, owner);
}

// The getter is called once, at the start; after that the setter overwrites whatever else changes
// the value.
TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                  Component* owner) {
    return Start(ValueTween<float>(
                     std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, end, duration),
                 nullptr, owner);
}

TweenHandle Vector(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                   float duration, Component* owner) {
    return Start(
        ValueTween<glm::vec3>(
            std::move(getter), [set = std::move(setter)](const glm::vec3& v) { set(v); }, end, duration),
        nullptr, owner);
}

// All four channels move, alpha included. The type is written wag::Color because this function's
// name hides it inside the namespace.
TweenHandle Color(std::function<wag::Color()> getter, std::function<void(wag::Color)> setter, wag::Color end,
                  float duration, Component* owner) {
    return Start(
        ValueTween<glm::vec4>([get = std::move(getter)] { return get().Vec(); },
                              [set = std::move(setter)](const glm::vec4& v) { set(wag::Color::FromVec(v)); },
                              end.Vec(), duration),
        nullptr, owner);
}

TweenHandle Alpha(std::function<wag::Color()> getter, std::function<void(wag::Color)> setter, float end,
                  float duration, Component* owner) {
    // Both lambdas below need the getter, so they share one copy. The setter calls it each frame:
    // if other code turns the colour from red to blue midway, the next alpha write keeps the blue.
    auto get = std::make_shared<std::function<wag::Color()>>(std::move(getter));
    return Start(
        ValueTween<float>([get] { return (*get)().a; },
                          [get, set = std::move(setter)](const float& a) { set((*get)().WithAlpha(a)); }, end,
                          duration),
        nullptr, owner);
}

// The runner knows just the tweens handed to it, so the queue is started first or new ones would
// be missed. This closes set-up for other objects' queued tweens too, unlike Kill on a handle.
int Kill(SceneObject& target, bool complete) {
    auto& system = System();
    system.StartQueued();
    return system.Runner().KillTarget(KeyOf(target), complete);
}

// Queued tweens are started first here as well, so that they end with the rest instead of
// beginning at the next update.
void KillAll(bool complete) {
    auto& system = System();
    system.StartQueued();
    system.Runner().KillAll(complete);
}

} // namespace Tweens
} // namespace wag

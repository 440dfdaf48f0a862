/*
 * Owns the scenes, objects, routines and delayed calls of a running game and drives them through
 * RunFrame. A frame advances the clock, runs up to eight physics steps, then the frame hooks,
 * routines, delayed calls and the later system phases. Wake and Sleep keep a component's flags in
 * step with its hooks and fill the live list that the step and frame passes walk. Destroying runs
 * the hooks at once but leaves the memory in place until FlushDestroyed at the frame end, so a
 * loop that meets a destroyed object can still read it.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <thread>

namespace wag {
namespace {
Engine* g_current = nullptr;
constexpr double TIMER_SLACK = 1e-9; // six frames of 1/60 s add up to just under 0.1 s
} // namespace

// Engines nest: the new one becomes current and remembers the one before, which the destructor
// puts back. They must therefore be destroyed in reverse order of creation.
Engine::Engine(EngineOptions options) : m_options(options) {
    static uint64_t s_nextId = 1;
    m_id = s_nextId++;
    m_previous = g_current;
    g_current = this;
    m_activeScene = &CreateScene("Untitled");
}

Engine::~Engine() {
    // Wind everything down with hooks, then release. An OnDestroy may make objects in a fresh
    // scene; new scenes go after the current one, so this one pass winds them down too.
    for (size_t i = 0; i < m_scenes.size(); ++i)
        UnloadScene(*m_scenes[i]);
    // Coroutine frames go while the objects still exist, since their locals may refer to them.
    for (auto& r : m_routines)
        if (r->root && !r->running) r->root.destroy();
    m_routines.clear();
    m_invokes.clear();
    // Detaches and frees what the unloading destroyed while parents and scenes still exist.
    FlushDestroyed();
    m_objects.clear();
    m_scenes.clear();
    m_systems.clear();
    // Last made, first gone: a later service may lean on an earlier one.
    while (!m_services.empty())
        m_services.pop_back();
    g_current = m_previous;
}

Engine& Engine::Current() {
    if (!g_current) {
        // A programming error: nothing in the game runs without an engine.
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}
Engine* Engine::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    // A destroyed parent would take the new child with it at the flush, so the object goes to the
    // top level instead.
    if (parent && parent->IsDestroyed()) parent = nullptr;
    Scene& scene = parent ? *parent->GetScene() : SceneForNewObjects(m_activeScene);
    SceneObject* o = CreateObjectIn(scene, std::move(name));
    if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
}

// The engine owns the object; the scene keeps a plain pointer to its transform. If the wanted
// scene is unloaded, the active one is used.
SceneObject* Engine::CreateObjectIn(Scene& wanted, std::string name) {
    Scene& scene = SceneForNewObjects(&wanted);
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), &scene));
    SceneObject* o = owned.get();
    m_objects.push_back(std::move(owned));
    scene.m_roots.push_back(&o->GetTransform());
    return o;
}

void Engine::Destroy(SceneObject* object) {
    // m_dying covers the time when the destroy hooks are running and IsDestroyed is still false.
    if (!object || object->IsDestroyed() || object->m_dying) return;
    DestroyTree(*object);
}

// Goes depth first: children, then this object's components in order, then the object itself. The
// child list is copied because an OnDestroy may reparent or destroy siblings; those already going
// are skipped.
void Engine::DestroyTree(SceneObject& object) {
    object.m_dying = true; // an OnDestroy destroying it again is a no-op
    // Children first see their own disable/destroy; a parent is never half gone for its children.
    auto children = object.GetTransform().Children();
    for (Transform* child : children)
        if (!child->Object().IsDestroyed() && !child->Object().m_dying) DestroyTree(child->Object());
    // The components going together still find each other in their OnDestroy.
    auto& components = object.m_components;
    // Components destroyed earlier in the frame stay hidden from their siblings.
    for (auto& c : components)
        c->m_goingNow = !c->IsDestroyed();
    // The size is read on each pass, so a component that an OnDestroy adds to the list is
    // destroyed too.
    for (size_t i = 0; i < components.size(); ++i)
        DestroyComponentNow(*components[i]);
    for (auto& c : components)
        c->m_goingNow = false;
    object.Retire();
    m_destroyedObjects.push_back(&object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->m_goingNow = true;
    DestroyComponentNow(*component);
    component->m_goingNow = false;
    m_destroyedComponents.push_back(component);
}

// The order matters. OnDisable runs first, while handles still resolve. Routines are stopped again
// after it, for a component that was not live or an OnDisable that started one. Delayed calls are
// matched through handles, which read null after Retire, so they are cancelled before it.
// OnDestroy is last, and is skipped if OnCreate never ran.
void Engine::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    if (c.m_live) Sleep(c);
    StopRoutinesOf(c);
    for (auto& inv : m_invokes)
        if (inv.target == &c) inv.cancelled = true;
    bool created = c.m_created;
    c.Retire();
    if (created) c.OnDestroy();
}

// Scenes list top-level objects, so keeping a child keeps its whole tree: for a sword under a hand
// under a hero, the hero is moved.
void Engine::KeepAcrossLoads(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    SceneObject* root = object;
    while (root->Parent())
        root = root->Parent();
    Scene& persistent = PersistentScene();
    if (root->m_scene == &persistent) return;
    auto& roots = root->m_scene->m_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &root->GetTransform()), roots.end());
    persistent.m_roots.push_back(&root->GetTransform());
    // The root list changes for the top object alone, but each object in the tree carries its own
    // scene pointer.
    std::function<void(SceneObject&)> move = [&](SceneObject& o) {
        o.m_scene = &persistent;
        for (Transform* child : o.GetTransform().m_children)
            move(child->Object());
    };
    move(*root);
}

// ---------------------------------------------------------------- activation and hooks

bool Engine::Runnable(const Component& c) {
    return c.m_live && !c.IsDestroyed();
}

// Gives OnCreate once, then OnEnable if the component is enabled. The flags are set before the
// hooks, so a SetEnabled inside OnCreate that re-enters here neither repeats OnCreate nor enables
// it twice.
void Engine::Wake(Component& c) {
    if (!c.m_created) {
        c.m_created = true;
        c.OnCreate();
        // OnCreate may have destroyed the component or switched its object off.
        if (c.IsDestroyed() || !c.Object().ActiveInHierarchy()) return;
    }
    if (c.m_enabled && !c.m_live) {
        c.m_live = true;
        // Off and on in one frame: it is still listed (the list is compacted at frame end).
        if (!c.m_listed) {
            c.m_listed = true;
            m_live.push_back(&c);
        }
        c.OnEnable();
        // The frame stamp delays the first run: woken in frame 10, it is due in frame 11, since
        // RunFirstRuns takes stamps below the current frame. The queued flag stops an off-and-on
        // from queueing it twice.
        if (!c.m_firstRunDone && !c.m_firstRunQueued) {
            c.m_firstRunQueued = true;
            m_firstRuns.push_back({&c, m_clock.frame});
        }
    }
}

// The component stays in m_live, because a pass may be walking that list, and is dropped at the
// frame end. One that was not live gets no OnDisable here and keeps its routines until
// ResumeRoutines finds its object inactive.
void Engine::Sleep(Component& c) {
    if (!c.m_live) return;
    c.m_live = false;
    m_liveDirty = true;
    StopRoutinesOf(c);
    c.OnDisable();
}

// Wakes the object's own components before its children. A child that is itself switched off fails
// the active test on this first line, so its subtree stays asleep.
void Engine::ActivateTree(SceneObject& root) {
    if (m_hookHold > 0 || root.IsDestroyed() || !root.ActiveInHierarchy()) return;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < root.m_components.size(); ++i) {
        Component& c = *root.m_components[i];
        if (!c.IsDestroyed()) Wake(c);
        if (root.IsDestroyed() || !root.ActiveInHierarchy()) return;
    }
    // A copy, as hooks may change the child list; a child moved elsewhere meanwhile is skipped.
    auto children = root.GetTransform().Children();
    for (Transform* child : children)
        if (child->Parent() == &root.GetTransform()) ActivateTree(child->Object());
}

void Engine::OnActivationChanged(SceneObject& object, bool active) {
    if (m_hookHold > 0 || object.IsDestroyed()) return;
    if (active) {
        ActivateTree(object);
        return;
    }
    // The tree already counts as inactive, so the walk goes by each child's own flag. A child that
    // was off by itself was put to sleep earlier, together with its subtree.
    std::function<void(SceneObject&)> sleep = [&](SceneObject& o) {
        for (size_t i = 0; i < o.m_components.size(); ++i)
            Sleep(*o.m_components[i]);
        auto children = o.GetTransform().Children();
        for (Transform* child : children)
            if (child->Object().ActiveSelf()) sleep(child->Object());
    };
    sleep(object);
}

void Engine::OnComponentAttached(Component& c) {
    if (m_hookHold > 0) return;
    if (c.Object().ActiveInHierarchy()) Wake(c);
}

// While the object is inactive just the flag changes; Wake reads it when the object comes back.
void Engine::OnComponentEnabledChanged(Component& c) {
    if (m_hookHold > 0 || c.IsDestroyed() || !c.Object().ActiveInHierarchy()) return;
    if (c.m_enabled)
        Wake(c);
    else
        Sleep(c);
}

// ---------------------------------------------------------------- scenes

Scene& Engine::CreateScene(std::string name) {
    // With scene A and persistent scene P, adding B gives A, P, B, and the swap makes it A, B, P.
    // Scenes are held by pointer, so references to them survive the move.
    m_scenes.push_back(std::make_unique<Scene>(m_nextSceneId++, std::move(name), false));
    Scene& s = *m_scenes.back();
    if (m_persistentScene) // keep the persistent scene last
        std::iter_swap(m_scenes.end() - 1, m_scenes.end() - 2);
    return s;
}

// Made on first use. Unloading it clears the pointer, and the next call makes a new one.
Scene& Engine::PersistentScene() {
    if (!m_persistentScene) {
        m_scenes.push_back(std::make_unique<Scene>(m_nextSceneId++, "KeptAcrossLoads", true));
        m_persistentScene = m_scenes.back().get();
    }
    return *m_persistentScene;
}

// Unloaded scenes stay in m_scenes until the frame end, so this and the lookups below test
// m_loaded.
std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_scenes)
        if (s->m_loaded) out.push_back(s.get());
    return out;
}

Scene* Engine::FindScene(uint32_t id) const {
    for (auto& s : m_scenes)
        if (s->m_id == id && s->m_loaded) return s.get();
    return nullptr;
}

Scene* Engine::FindSceneByName(std::string_view name) const {
    for (auto& s : m_scenes)
        if (s->m_name == name && s->m_loaded) return s.get();
    return nullptr;
}

// The scene is marked unloaded before anything is destroyed. That makes a second call a no-op and
// sends objects made by the hooks to another scene.
void Engine::UnloadScene(Scene& scene) {
    if (!scene.m_loaded) return;
    scene.m_loaded = false;
    m_unloadedScenes.push_back(&scene);
    // Move on before any OnDestroy runs: a puff of smoke it leaves must land in a live scene.
    if (m_activeScene == &scene) {
        m_activeScene = nullptr;
        // The last loaded ordinary scene wins. With none left the pointer stays null, and
        // SceneForNewObjects makes a scene when one is needed.
        for (auto& s : m_scenes)
            if (s->m_loaded && !s->m_persistent) m_activeScene = s.get();
    }
    if (m_persistentScene == &scene) m_persistentScene = nullptr;
    // A copy, because hooks may change the root list while it is walked.
    auto roots = scene.m_roots;
    for (Transform* t : roots)
        Destroy(&t->Object());
}

Scene& Engine::SceneForNewObjects(Scene* wanted) {
    if (wanted && wanted->m_loaded) return *wanted;
    if (!m_activeScene || !m_activeScene->m_loaded) m_activeScene = &CreateScene("Untitled");
    return *m_activeScene;
}

// ---------------------------------------------------------------- searches

void Engine::Walk(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    // Index loops: a visit may make objects (and even a scene).
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        // The walk comes down from the root, and an inactive object cuts off its subtree, so
        // testing ActiveSelf is enough.
        if (o.IsDestroyed() || (!includeInactive && !o.ActiveSelf())) return false;
        if (visit(o)) return true;
        const auto& children = o.GetTransform().m_children;
        for (size_t i = 0; i < children.size(); ++i)
            if (walk(children[i]->Object())) return true;
        return false;
    };
    // Scenes and roots go in list order, parents before children, until a visit returns true.
    for (size_t si = 0; si < m_scenes.size(); ++si) {
        const Scene& s = *m_scenes[si];
        if (!s.m_loaded) continue;
        for (size_t i = 0; i < s.m_roots.size(); ++i)
            if (walk(s.m_roots[i]->Object())) return;
    }
}

SceneObject* Engine::FindByName(std::string_view name, bool includeInactive) const {
    SceneObject* found = nullptr;
    // A match stores the address, which converts to true and so ends the walk at the first hit.
    Walk(includeInactive, [&](SceneObject& o) { return o.Name() == name && (found = &o); });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag, bool includeInactive) const {
    SceneObject* found = nullptr;
    Walk(includeInactive, [&](SceneObject& o) { return o.Tag() == tag && (found = &o); });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    Walk(includeInactive, [&](SceneObject& o) {
        if (o.Tag() == tag) out.push_back(&o);
        return false;
    });
    return out;
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Routine routine, Component* owner) {
    if (!routine) return {};
    if (owner && (owner->IsDestroyed() || !owner->Object().ActiveInHierarchy())) {
        Log::Error("cannot start a routine on inactive object \"" + owner->Object().Name() + "\"");
        return {};
    }
    // From here the engine owns the coroutine frame, so a refusal below must destroy it.
    Routine::Handle root = routine.Release();
    if (root.promise().hasSelf) {
        const Component* self = root.promise().self.Get();
        if (!self || !self->Object().ActiveInHierarchy()) {
            Log::Error(self ? "cannot start a routine of inactive object \"" + self->Object().Name() + "\""
                            : std::string("cannot start a routine of a destroyed component"));
            root.destroy();
            return {};
        }
    }
    // Held by pointer, so the address given to the promise stays good when m_routines grows.
    auto state = std::make_unique<RoutineState>();
    state->id = m_nextRoutineId++;
    state->root = root;
    state->current = state->root;
    state->root.promise().state = state.get();
    // A destroyed owner reads null, the same as no owner at all; this flag tells the two apart.
    state->hasOwner = owner != nullptr;
    state->owner = Ref<Component>(owner);
    RoutineState& s = *state;
    m_routines.push_back(std::move(state));
    RoutineId id{s.id};
    ResumeRoutine(s); // runs up to its first wait, as a call would
    return id;
}

// Runs the innermost coroutine up to its next wait, with the old wait cleared first. While running
// is set, the stop functions just mark the routine, since a coroutine must not be destroyed while
// it executes; its frame is then freed here once control returns.
void Engine::ResumeRoutine(RoutineState& s) {
    if (s.cancelled || s.finished) return;
    s.wait = WaitKind::None;
    s.running = true;
    s.current.resume();
    s.running = false;
    if ((s.finished || s.cancelled) && s.root) {
        s.root.destroy();
        s.root = {};
    }
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& r : m_routines)
        if (r->id == id.value) {
            r->cancelled = true;
            if (r->root && !r->running) {
                r->root.destroy();
                r->root = {};
            }
        }
}

// Tells whether a routine has lost a component it depends on. With a component given, that means
// this one or one already gone; without, one gone or on an inactive object. The walk goes from the
// innermost routine outwards, so losing the component of one nested routine ends the whole chain.
bool Engine::RoutineOrphaned(const RoutineState& s, const Component* of) {
    auto lost = [of](const Component* c) { return !c || (of ? c == of : !c->Object().ActiveInHierarchy()); };
    if (s.hasOwner && lost(s.owner.Get())) return true;
    if (!s.root) return false;
    for (Routine::Handle h = s.current; h; h = h.promise().continuation)
        if (h.promise().hasSelf && lost(h.promise().self.Get())) return true;
    return false;
}

// Entries are marked but not erased, as ResumeRoutines may be in the middle of its loop.
void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& r : m_routines) {
        if (r->cancelled) continue;
        if (RoutineOrphaned(*r, &owner)) {
            r->cancelled = true;
            if (r->root && !r->running) {
                r->root.destroy();
                r->root = {};
            }
        }
    }
}

size_t Engine::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& r : m_routines)
        n += !r->cancelled && !r->finished;
    return n;
}

// Runs once per physics step with true and once per frame with false. Step waits are taken in the
// first case, the other kinds in the second.
void Engine::ResumeRoutines(bool stepPhase) {
    const size_t count = m_routines.size(); // routines started now wait for the next pass
    for (size_t i = 0; i < count && i < m_routines.size(); ++i) {
        RoutineState& s = *m_routines[i];
        if (s.cancelled || s.finished || s.running) continue;
        // Catches routines that Sleep passed over, such as those of a disabled component whose
        // object was then switched off.
        if (RoutineOrphaned(s)) {
            s.cancelled = true;
            continue;
        }
        bool due = false;
        switch (s.wait) {
        case WaitKind::Step:
            // A wait stamped with step 5 is due from step 6 on, so it does not end in the step
            // that began it.
            due = stepPhase && m_clock.step > s.waitStamp;
            break;
        case WaitKind::Frame:
            due = !stepPhase && m_clock.frame > s.waitStamp;
            break;
        case WaitKind::GameTime:
            // Without the slack, a 0.1 s wait at 60 frames a second would end one frame late.
            due = !stepPhase && m_clock.gameTime + TIMER_SLACK >= s.wakeAt;
            break;
        case WaitKind::RealTime:
            due = !stepPhase && m_clock.realTime + TIMER_SLACK >= s.wakeAt;
            break;
        case WaitKind::Until:
            due = !stepPhase && s.until && s.until();
            break;
        case WaitKind::None:
            due = !stepPhase;
            break;
        }
        if (due) ResumeRoutine(s);
    }
    // Entries are erased after the loop, so its indexes hold. One still running is kept, as its
    // frame cannot be destroyed yet.
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineState>& r) {
        if (r->running || !(r->cancelled || r->finished)) return false;
        if (r->root) r->root.destroy();
        return true;
    });
}

// ---------------------------------------------------------------- delayed calls

void Engine::Invoke(Component& target, std::string_view operation, double delay, double interval,
                    bool repeat) {
    // Checked at once, so an unknown name is reported where the call is requested and not when the
    // delay ends.
    if (!target.Type() || !target.Type()->operations.count(std::string(operation))) {
        Log::Error("no operation \"" + std::string(operation) + "\" to invoke on \"" +
                   target.Object().Name() + "\"");
        return;
    }
    m_invokes.push_back(
        {Ref<Component>(&target), std::string(operation), m_clock.gameTime + delay, interval, repeat});
}

// Entries are just marked, since an operation called by RunInvokes may cancel while that loop is
// on the list. An empty name cancels all calls on the target.
void Engine::CancelInvoke(const Component& target, std::string_view operation) {
    for (auto& inv : m_invokes)
        if (inv.target.Get() == &target && (operation.empty() || inv.operation == operation))
            inv.cancelled = true;
}

bool Engine::IsInvoking(const Component& target, std::string_view operation) const {
    for (auto& inv : m_invokes)
        if (!inv.cancelled && inv.target.Get() == &target && inv.operation == operation) return true;
    return false;
}

void Engine::RunInvokes() {
    // Calls added by an operation wait for the next frame, even with no delay.
    const size_t count = m_invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_invokes[i].cancelled) continue;
        Component* c = m_invokes[i].target.Get();
        if (!c) {
            m_invokes[i].cancelled = true;
            continue;
        }
        // A call on an inactive object stays pending past its time and is made once the object is
        // active again.
        if (!c->Object().ActiveInHierarchy() || m_clock.gameTime + TIMER_SLACK < m_invokes[i].due) continue;
        std::string op = m_invokes[i].operation;
        // The entry is updated before the call, so a CancelInvoke inside the operation holds. The
        // next time counts from the due time: due 1.0 with interval 0.5 gives 1.5, even if the
        // frame came at 1.02. The minimum keeps an interval of 0 moving forward.
        if (m_invokes[i].repeat)
            m_invokes[i].due += std::max(m_invokes[i].interval, Clock::DETERMINISTIC_FRAME);
        else
            m_invokes[i].cancelled = true;
        c->CallOperation(op); // may add invokes: the vector may move, hence the index
    }
    std::erase_if(m_invokes, [](const PendingInvoke& p) { return p.cancelled; });
}

// ---------------------------------------------------------------- frame

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(m_systems.begin(), m_systems.end(), system) != m_systems.end() ||
        std::find(m_systemsAdded.begin(), m_systemsAdded.end(), system) != m_systemsAdded.end())
        return;
    if (m_inSystemPhase) { // inserting now would shift the phase's loop
        m_systemsAdded.push_back(system);
        m_systemsChanged = true;
        return;
    }
    const int order = system->FrameOrder();
    // Kept in rising FrameOrder, with equals in the order added: into 10, 20, 20, a 15 goes second
    // and another 20 goes last.
    auto at = std::find_if(m_systems.begin(), m_systems.end(),
                           [order](EngineSystem* s) { return s->FrameOrder() > order; });
    m_systems.insert(at, system);
}
void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(m_systemsAdded, system);
    if (m_inSystemPhase) {
        // The slot is nulled, not erased, so the phase's loop index stays right; EachSystem skips
        // it and removes it afterwards.
        std::replace(m_systems.begin(), m_systems.end(), system, static_cast<EngineSystem*>(nullptr));
        m_systemsChanged = true;
    } else
        std::erase(m_systems, system);
}

// Runs one phase over the systems. A system added during it joins from the next phase, which may
// be in the same frame.
template <class F> void Engine::EachSystem(F&& phase) {
    m_inSystemPhase = true;
    for (size_t i = 0; i < m_systems.size(); ++i)
        if (m_systems[i]) phase(*m_systems[i]);
    // Cleared before the AddSystem calls below, which would otherwise queue the systems again.
    m_inSystemPhase = false;
    if (!m_systemsChanged) return; // the usual phase: nobody came or went
    m_systemsChanged = false;
    std::erase(m_systems, nullptr);
    auto added = std::move(m_systemsAdded);
    m_systemsAdded.clear();
    for (EngineSystem* s : added)
        AddSystem(s);
}

void Engine::RunFirstRuns() {
    if (m_firstRuns.empty()) return; // the usual frame: nothing new woke up
    const size_t count = m_firstRuns.size();
    std::vector<FirstRun> due;
    std::vector<FirstRun> later;
    for (size_t i = 0; i < count; ++i)
        (m_firstRuns[i].frame < m_clock.frame ? due : later).push_back(m_firstRuns[i]);
    for (size_t i = count; i < m_firstRuns.size(); ++i)
        later.push_back(m_firstRuns[i]);
    // The queue is replaced before any hook runs, since a hook may wake components and push new
    // entries.
    m_firstRuns = std::move(later);
    for (auto& fr : due) {
        Component& c = *fr.component; // released only at frame end, so still in memory
        if (c.IsDestroyed()) continue;
        if (!c.m_live) {
            c.m_firstRunQueued = false; // runs when it is next enabled
            continue;
        }
        c.m_firstRunQueued = false;
        c.m_firstRunDone = true;
        c.OnFirstRun();
    }
}

void Engine::RunStepHooks() {
    // Components appended during the pass wait for the next one. The list does not shrink before
    // the flush, so indexes hold, and Runnable filters out those that fell asleep or were
    // destroyed.
    const size_t count = m_live.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_live[i];
        if (Runnable(*c) && c->m_firstRunDone) c->OnStep();
    }
}

void Engine::RunFrameHooks() {
    const size_t count = m_live.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_live[i];
        if (Runnable(*c) && c->m_firstRunDone) c->OnFrame();
    }
}

// A negative realDelta asks for the frame time to be worked out: 1/60 s when deterministic or on
// the first frame, else the time since the last call.
void Engine::RunFrame(double realDelta) {
    Engine* previous = g_current;
    g_current = this;
    auto now = std::chrono::steady_clock::now();
    if (realDelta < 0) {
        if (m_options.deterministic)
            realDelta = Clock::DETERMINISTIC_FRAME;
        else
            realDelta = m_started ? std::chrono::duration<double>(now - m_lastFrameTime).count()
                                  : Clock::DETERMINISTIC_FRAME;
    }
    m_started = true;
    m_lastFrameTime = now;

    Clock& c = m_clock;
    c.frame++;
    c.realDelta = realDelta;
    c.realTime += realDelta;
    // Real time takes the full delta, game time a capped one: a 1 s stall at scale 0.5 gives 1/3 *
    // 0.5, about 0.167 s.
    c.gameDelta = std::min(realDelta, Clock::MAX_GAME_DELTA) * c.timeScale;
    const double frameStartGame = c.gameTime;

    // 1
    EachSystem([this](EngineSystem& s) { s.OnFrameStart(*this); });

    // 2
    c.fixedAccumulator += c.gameDelta;
    int steps = 0;
    while (c.fixedAccumulator + TIMER_SLACK >= Clock::FIXED_STEP && steps < Clock::MAX_STEPS_PER_FRAME) {
        c.fixedAccumulator -= Clock::FIXED_STEP;
        c.stepGameTime += Clock::FIXED_STEP;
        c.step++;
        steps++;
        m_inStep = true;
        // Hooks in a step see the step's own time; the frame's time is set after the loop.
        c.gameTime = c.stepGameTime;
        // Comes before OnStep, which skips components that have not had their first run.
        RunFirstRuns();
        RunStepHooks();
        EachSystem([this](EngineSystem& s) { s.OnPhysicsStep(*this, Clock::FIXED_STEP); });
        ResumeRoutines(true);
        m_inStep = false;
    }
    if (steps == Clock::MAX_STEPS_PER_FRAME) {
        // Drop the backlog, and move step time past it too, or later steps would run in the past.
        const double kept = std::min(c.fixedAccumulator, Clock::FIXED_STEP);
        // Starting empty, a 1/3 s frame runs 8 steps (0.16 s) and leaves about 0.173. Of that 0.02
        // is kept and step time skips 0.153, so step time plus the accumulator matches game time
        // again.
        c.stepGameTime += c.fixedAccumulator - kept;
        c.fixedAccumulator = kept;
    }
    c.gameTime = frameStartGame + c.gameDelta;

    // 3
    RunFirstRuns();
    // Routines and delayed calls follow OnFrame, so it sees their changes in the next frame.
    RunFrameHooks();
    ResumeRoutines(false);
    RunInvokes();
    EachSystem([this](EngineSystem& s) { s.OnLateFrame(*this); });
    EachSystem([this](EngineSystem& s) { s.OnAnimate(*this); });

    // 4
    if (!m_options.headless) EachSystem([this](EngineSystem& s) { s.OnRender(*this); });

    // 5
    EachSystem([this](EngineSystem& s) { s.OnFrameEnd(*this); });
    FlushDestroyed();
    // If no engine was current before, this one stays current.
    g_current = previous ? previous : this;
}

void Engine::RemoveFromHierarchy(SceneObject& o) {
    Transform& t = o.GetTransform();
    if (Transform* p = t.Parent()) {
        std::erase(p->m_children, &t);
        t.m_parent = nullptr;
    } else if (o.m_scene) {
        std::erase(o.m_scene->m_roots, &t);
    }
}

// The order protects pointers: late destroys come first, then lists pointing at dead components
// are cleared, then components and objects are freed. Scenes go last, because detaching a root
// reaches through its scene.
void Engine::FlushDestroyed() {
    // Objects reparented under a destroyed one during the frame go with it.
    for (size_t i = 0; i < m_destroyedObjects.size(); ++i)
        for (Transform* child : m_destroyedObjects[i]->GetTransform().Children())
            if (!child->Object().IsDestroyed()) DestroyTree(child->Object());

    // m_live holds plain pointers, so dead components must leave it before they are freed below.
    // Clearing m_listed lets Wake list a sleeping one again.
    if (m_liveDirty || !m_destroyedObjects.empty() || !m_destroyedComponents.empty()) {
        std::erase_if(m_live, [](Component* c) {
            if (c->m_live && !c->IsDestroyed()) return false;
            c->m_listed = false;
            return true;
        });
        m_liveDirty = false;
    }
    std::erase_if(m_firstRuns, [](const FirstRun& f) { return f.component->IsDestroyed(); });
    std::erase_if(m_invokes, [](const PendingInvoke& p) { return p.cancelled || !p.target; });
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineState>& r) {
        if (r->running || !(r->cancelled || r->finished)) return false;
        if (r->root) r->root.destroy();
        return true;
    });

    for (Component* c : m_destroyedComponents) {
        auto& list = c->m_object->m_components;
        if (c->m_object->IsDestroyed()) continue; // goes with its object below
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    m_destroyedComponents.clear();

    if (!m_destroyedObjects.empty()) {
        auto dead = std::move(m_destroyedObjects);
        m_destroyedObjects.clear();
        // All are detached before any is freed, since detaching a child touches its parent.
        for (SceneObject* o : dead)
            RemoveFromHierarchy(*o);
        std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
    }

    if (!m_unloadedScenes.empty()) {
        auto gone = std::move(m_unloadedScenes);
        m_unloadedScenes.clear();
        std::erase_if(m_scenes, [&](const std::unique_ptr<Scene>& s) {
            return std::find(gone.begin(), gone.end(), s.get()) != gone.end();
        });
    }
}

} // namespace wag

#pragma once
// The running game world: scenes, objects, the clock, routines and delayed calls, and the frame.
// One engine is current at a time (tests make their own); game code reaches it via Engine::Current().
//
// The frame, in order:
//   1. systems' OnFrameStart (input, scene loads)
//   2. up to 8 fixed steps of 0.02 game seconds: pending first runs, OnStep hooks, systems'
//      OnPhysicsStep (physics world, triggers), routines waiting for a step
//   3. pending first runs, OnFrame hooks, routines waiting for a frame / time / condition, delayed
//      calls, systems' OnLateFrame (tweens), systems' OnAnimate
//   4. systems' OnRender
//   5. systems' OnFrameEnd (physics tells exits owed for what died this frame), deferred destruction
// Within each phase systems run in their declared place (EngineSystem.h): input, scene loads,
// physics, tweens, particles, paint, animation, UI, render, audio, then any others in the order
// they were added. A system first used in the middle of a phase joins from the next phase on.
//
// Scenes: new objects never land in an unloaded scene. Unloading the active scene makes the last
// loaded plain scene active first (never the one kept across loads), so objects made by the
// unloading scene's OnDestroy hooks go there, or into a fresh scene if there is none.
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <chrono>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace wag {

struct EngineOptions {
    // Every frame advances both clocks by exactly 1/60 s (tests, scenarios).
    bool deterministic = false;
    bool headless = false;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineOptions& Options() const { return m_options; }
    // Unique for the process's life, unlike the address a later engine may reuse.
    uint64_t Id() const { return m_id; }
    Clock& GetClock() { return m_clock; }
    const Clock& GetClock() const { return m_clock; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetQualityLevel(int level) { m_qualityLevel = level; }
    int QualityLevel() const { return m_qualityLevel; }

    // --- objects
    // A new active object, as a child of parent or a root of the active scene.
    SceneObject* CreateObject(std::string name = "Object", SceneObject* parent = nullptr);
    // A scene already unloaded takes no new objects: they go where CreateObject would put them.
    SceneObject* CreateObjectIn(Scene& scene, std::string name);
    // Deferred: null to handles and searches at once, released at the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Moves a root object (or the root of its hierarchy) into the scene that survives loads.
    void KeepAcrossLoads(SceneObject* object);

    // While held, new objects and components get no hooks; ActivateTree fires them afterwards.
    // Used to build a whole template before any of it wakes up.
    class HookHold {
    public:
        explicit HookHold(Engine& e) : m_engine(e) { ++m_engine.m_hookHold; }
        ~HookHold() { --m_engine.m_hookHold; }
        HookHold(const HookHold&) = delete;
        HookHold& operator=(const HookHold&) = delete;

    private:
        Engine& m_engine;
    };
    void ActivateTree(SceneObject& root);

    // --- scenes
    Scene& CreateScene(std::string name);
    Scene* ActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene) { m_activeScene = scene; }
    Scene& PersistentScene();
    // Loaded scenes in load order (the persistent scene last, if any).
    std::vector<Scene*> Scenes() const;
    Scene* FindScene(uint32_t id) const;
    Scene* FindSceneByName(std::string_view name) const;
    // Destroys the scene's objects; the scene itself is gone at the end of the frame.
    void UnloadScene(Scene& scene);
    // Scenes still in memory, unloaded ones included until their frame ends (for leak checks).
    size_t HeldSceneCount() const { return m_scenes.size(); }

    // --- searches (active objects only unless asked; scenes in load order, depth first)
    SceneObject* FindByName(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return false;
        });
        return out;
    }
    // Calls visit on each object until it returns true.
    void Walk(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;

    // --- routines and delayed calls
    RoutineId StartRoutine(Routine routine, Component* owner);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    size_t RunningRoutineCount() const;
    void Invoke(Component& target, std::string_view operation, double delay, double interval, bool repeat);
    void CancelInvoke(const Component& target, std::string_view operation);
    bool IsInvoking(const Component& target, std::string_view operation) const;

    // --- per-engine services (scene manager, physics world, tweens...), made on first use and
    // released after the engine's objects.
    template <class T> T& Service() {
        for (auto& [type, ptr] : m_services)
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
        auto p = std::make_shared<T>();
        T& ref = *p;
        m_services.emplace_back(std::type_index(typeid(T)), std::move(p));
        if constexpr (std::is_base_of_v<EngineSystem, T>) AddSystem(&ref);
        return ref;
    }

    // --- systems and the frame
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // Runs one frame. realDelta < 0 measures real time (or uses 1/60 when deterministic).
    void RunFrame(double realDelta = -1);
    bool InPhysicsStep() const { return m_inStep; }

    // Internal: called by objects and components.
    void OnActivationChanged(SceneObject& object, bool active);
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void ResumeRoutine(RoutineState& state);
    // Where a root object may live: the scene itself while it is loaded, else the active scene
    // (made afresh if there is none).
    Scene& SceneForNewObjects(Scene* wanted);

private:
    void Wake(Component& c);
    void Sleep(Component& c);
    void DestroyTree(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void RunFirstRuns();
    void RunStepHooks();
    void RunFrameHooks();
    void ResumeRoutines(bool stepPhase);
    void RunInvokes();
    void FlushDestroyed();
    void RemoveFromHierarchy(SceneObject& object);
    static bool Runnable(const Component& c);
    // A routine stops once its owner, or a component any routine in its await chain is a member
    // of, is gone or asleep; or, given `of`, as soon as either is `of`.
    static bool RoutineOrphaned(const RoutineState& s, const Component* of = nullptr);
    // Calls one phase on every system; systems added meanwhile wait for the next phase.
    template <class F> void EachSystem(F&& phase);

    EngineOptions m_options;
    uint64_t m_id;
    Clock m_clock;
    int m_targetFrameRate = 60;
    int m_qualityLevel = 0;
    std::chrono::steady_clock::time_point m_lastFrameTime;
    bool m_started = false;
    int m_hookHold = 0;
    bool m_inStep = false;

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<SceneObject*> m_destroyedObjects;
    std::vector<Component*> m_destroyedComponents;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<Scene*> m_unloadedScenes;
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    uint32_t m_nextSceneId = 1;

    std::vector<Component*> m_live; // enabled and active, in first-enable order; compacted at frame end
    bool m_liveDirty = false;
    struct FirstRun {
        Component* component;
        uint64_t frame;
    };
    std::vector<FirstRun> m_firstRuns;

    std::vector<std::unique_ptr<RoutineState>> m_routines;
    uint64_t m_nextRoutineId = 1;
    struct PendingInvoke {
        Ref<Component> target;
        std::string operation;
        double due;
        double interval;
        bool repeat;
        bool cancelled = false;
    };
    std::vector<PendingInvoke> m_invokes;
    std::vector<EngineSystem*> m_systems;      // by declared place, ties in the order added
    std::vector<EngineSystem*> m_systemsAdded; // during a phase
    bool m_inSystemPhase = false;
    bool m_systemsChanged = false; // added or removed during a phase
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;
    Engine* m_previous = nullptr;
};

} // namespace wag

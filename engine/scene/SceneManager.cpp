/*
 * Queues scene loads and unload notices and completes them at the start of a later frame. Load and
 * UnloadAsync stamp each request with the current frame; OnFrameStart picks those from earlier
 * frames and passes them to Complete in order. A scene comes from its JSON file or, failing that,
 * from a builder registered under its name. The scene_loaded event goes out before the listeners
 * are called.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

#include <map>

namespace wag {
namespace {
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> b;
    return b;
}
std::string ScenePath(std::string_view name) {
    return "Scenes/" + std::string(name);
}
} // namespace

SceneManager& SceneManager::Of(Engine& engine) {
    return engine.Service<SceneManager>();
}

// Registering a name again replaces its builder.
void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::Exists(std::string_view name) {
    return Builders().count(name) || Resources::Exists(ScenePath(name), ".json");
}

void SceneManager::Load(std::string name, LoadMode mode) {
    m_requests.push_back({std::move(name), mode, 0, Engine::Current().GetClock().frame});
}

// The scene is unloaded at once; only the scene_unloaded event waits. A non-zero unloadId marks
// the request as such, since Load stores 0.
void SceneManager::UnloadAsync(Scene& scene) {
    Engine& e = Engine::Current();
    uint32_t id = scene.Id();
    e.UnloadScene(scene);
    m_requests.push_back({scene.Name(), LoadMode::Additive, id, e.GetClock().frame});
}

int SceneManager::AddLoadedListener(Listener listener) {
    int id = m_nextListener++;
    m_listeners[id] = std::move(listener);
    return id;
}
void SceneManager::RemoveLoadedListener(int id) {
    m_listeners.erase(id);
}

void SceneManager::OnFrameStart(Engine& engine) {
    if (m_requests.empty()) return;
    // Requests made during this frame's load callbacks wait for the next frame.
    std::vector<Request> due;
    std::vector<Request> later;
    for (auto& r : m_requests)
        (r.frame < engine.GetClock().frame ? due : later).push_back(r);
    // Put back before completing anything, as callbacks may add to m_requests. A request stamped
    // 10 is due once the clock reads 11.
    m_requests = std::move(later);
    for (const auto& r : due)
        Complete(engine, r);
}

void SceneManager::Complete(Engine& engine, const Request& r) {
    if (r.unloadId) {
        Events::Emit("scene_unloaded", {{"scene", r.name}});
        return;
    }
    std::shared_ptr<const Template> file;
    Builder builder;
    if (Resources::Exists(ScenePath(r.name), ".json")) {
        // Loaded before any scene is unloaded, so a broken file leaves the current scenes as they
        // are.
        file = Templates::Load(ScenePath(r.name));
        if (!file) {
            Log::Error("scene \"" + r.name + "\" could not be loaded");
            return;
        }
    } else if (auto it = Builders().find(r.name); it != Builders().end()) {
        builder = it->second;
    } else {
        Log::Error("scene not found: " + r.name);
        return;
    }
    if (r.mode == LoadMode::Single)
        for (Scene* s : engine.Scenes())
            if (!s->IsPersistent()) engine.UnloadScene(*s);
    Scene& scene = engine.CreateScene(r.name);
    // An additive scene becomes active only when there is no active one.
    if (r.mode == LoadMode::Single || !engine.ActiveScene()) engine.SetActiveScene(&scene);
    if (file)
        Templates::InstantiateScene(*file, scene);
    else {
        Scene* previous = engine.ActiveScene();
        engine.SetActiveScene(&scene); // objects a builder makes land in its scene
        builder(scene);
        // A single load ends with its own scene active, whatever the builder did.
        engine.SetActiveScene(r.mode == LoadMode::Single ? &scene : previous);
    }
    Events::Emit("scene_loaded",
                 {{"scene", r.name}, {"mode", r.mode == LoadMode::Single ? "single" : "additive"}});
    // A copy, so listeners can add or remove listeners while being called; one removed meanwhile
    // is still called this time.
    auto listeners = m_listeners;
    for (auto& [id, fn] : listeners)
        if (scene.IsLoaded()) fn(scene, r.mode);
}

} // namespace wag

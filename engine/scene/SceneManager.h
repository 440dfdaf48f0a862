#pragma once
// Scenes by name. A load completes at the start of the next frame: Single mode first unloads every
// scene but the one kept across loads; the new scene's objects are made from "Scenes/<name>" (or
// a builder registered in code), then "scene_loaded" is raised and listeners run.
#include "engine/core/Engine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wag {

enum class LoadMode { Single, Additive };

class SceneManager final : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::SCENE_LOADS; }
    using Listener = std::function<void(Scene&, LoadMode)>;
    using Builder = std::function<void(Scene&)>;

    // The scene manager of the current engine, installed on first use.
    static SceneManager& Of(Engine& engine);
    static SceneManager& Current() { return Of(Engine::Current()); }

    void Load(std::string name, LoadMode mode);
    // Unloads at the start of the next frame; the scene's objects are null at once.
    void UnloadAsync(Scene& scene);

    int AddLoadedListener(Listener listener);
    void RemoveLoadedListener(int id);

    // A scene made by code instead of a file (tests, demos). A file with the same name wins.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool Exists(std::string_view name);

    void OnFrameStart(Engine& engine) override;

private:
    struct Request {
        std::string name;
        LoadMode mode;
        uint32_t unloadId = 0; // an unload request when set
        uint64_t frame;
    };
    void Complete(Engine& engine, const Request& r);

    std::vector<Request> m_requests;
    std::map<int, Listener> m_listeners;
    int m_nextListener = 1;
};

} // namespace wag

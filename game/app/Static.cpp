/*
 * Turns ids and clip names into resource paths, loads what they name and opens the home scene. The
 * template getters fill a pattern through PathFor and pass the result to LoadOrComplain;
 * GetAudioClip builds its own path but fails in the same way. A failure ends in an error line and
 * a null pointer, so callers must check what they get.
 */
#include "game/app/Static.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/app/SceneData.h"
#include "game/data/NormalLevels.h"
#include "game/view/Manager.h"

namespace {
// The existence check skips the load for an absent file; a file that is there but yields no
// template falls through to the same error. The id is appended directly, which is why the messages
// end in a space.
Static::Prefab LoadOrComplain(const std::string& path, const char* message, int id) {
    if (wag::Resources::Exists(path, ".json"))
        if (auto t = wag::Templates::Load(path)) return t;
    wag::Log::Error(message + std::to_string(id));
    return nullptr;
}
} // namespace

std::string Static::PathFor(const char* pattern, int id) {
    std::string s = pattern;
    auto at = s.find("{0}");
    // Replaces the first "{0}" only, 3 being its length: "Home/Tools/Tool {0}" with id 12 gives
    // "Home/Tools/Tool 12". A pattern without the mark comes back unchanged.
    if (at != std::string::npos) s.replace(at, 3, std::to_string(id));
    return s;
}

void Static::Home() {
    Lumo::View::Manager::Load("Home", HomeSceneData(LevelData(LevelType::NORMAL), SceneType::START));
}

Static::Prefab Static::GetToolPrefab(int id) {
    return LoadOrComplain(PathFor(HOME_TOOLS_PATH, id), "Tool model not exist ", id);
}
Static::Prefab Static::GetDecorPrefab(int id) {
    return LoadOrComplain(PathFor(HOME_DECORS_PATH, id), "Decor model not exist ", id);
}
Static::Prefab Static::GetFramePrefab(int id) {
    return LoadOrComplain(PathFor(HOME_FRAMES_PATH, id), "Frame model not exist ", id);
}
Static::Prefab Static::GetPetPrefab(int id) {
    return LoadOrComplain(PathFor(HOME_PETS_PATH, id), "Pet model not exist ", id);
}
Static::Prefab Static::GetNormalLevelPrefab(int id) {
    // Several levels may share one template; the message names the level asked for.
    return LoadOrComplain(PathFor(GAME_LEVELS_PATH, NormalLevels::PrefabId(id)), "Level model not exist ",
                          id);
}
Static::Prefab Static::GetSpecialLevelPrefab(int id) {
    return LoadOrComplain(PathFor(GAME_SPECIAL_LEVELS_PATH, id), "Special Level model not exist ", id);
}

std::shared_ptr<wag::AudioClip> Static::GetAudioClip(const std::string& clipName) {
    const std::string path = std::string(HOME_PET_SFX_PATH) + "/" + clipName;
    // A file that is found but gives no clip ends in the same error as one that is not found.
    if (auto file = wag::Resources::FindWithAny(path, ".wav|.ogg")) {
        if (auto clip = wag::AudioDevice::LoadClip(file->string())) return clip;
    }
    wag::Log::Error("Pet Sfx clip not exist " + clipName);
    return nullptr;
}

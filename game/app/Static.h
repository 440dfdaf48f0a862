#pragma once
// Resource paths of the templates the game loads by id, their loaders, and the route home.
#include "engine/audio/AudioClip.h"
#include "engine/resources/Template.h"

#include <memory>
#include <string>

class Static {
public:
    static constexpr const char* HOME_TOOLS_PATH = "Home/Tools/Tool {0}";
    static constexpr const char* HOME_DECORS_PATH = "Home/Decors/Decor {0}";
    static constexpr const char* HOME_FRAMES_PATH = "Home/Frames/Frame {0}";
    static constexpr const char* HOME_PETS_PATH = "Home/Pets/Pet {0}";
    static constexpr const char* HOME_PET_SFX_PATH = "Sounds/Sfx";
    static constexpr const char* GAME_LEVELS_PATH = "Level/Level {0}";
    static constexpr const char* GAME_SPECIAL_LEVELS_PATH = "SpecialLevel/Level {0}";

    using Prefab = std::shared_ptr<const wag::Template>;

    // Opens the home scene as the main scene, offering the player's current normal level.
    static void Home();

    // Each loads its template by path; none with an error naming the id when missing.
    static Prefab GetToolPrefab(int id);
    static Prefab GetDecorPrefab(int id);
    static Prefab GetFramePrefab(int id);
    static Prefab GetPetPrefab(int id);
    static Prefab GetNormalLevelPrefab(int id); // through the level's prefab_id
    static Prefab GetSpecialLevelPrefab(int id);
    static std::shared_ptr<wag::AudioClip> GetAudioClip(const std::string& clipName);

    // "{0}" replaced by the decimal id.
    static std::string PathFor(const char* pattern, int id);
};

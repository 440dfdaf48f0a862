#pragma once
// The level scene's controller: builds the level from its template, fills the task bar, hands the
// tools to the player one after another, and after the last task goes home with the outcome. Tools
// reach it through instance() for the tutorial bubble and the "ouch" picture.
#include "engine/core/Asset.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "game/app/SceneData.h"
#include "game/view/Controller.h"

#include <functional>
#include <vector>

namespace wag {
class CanvasGroup;
class Light;
class ParticleSystem;
class Slider;
class UiImage;
class UiText;
} // namespace wag

class Level;
class Task;
class TaskController;

class GameController : public Lumo::View::Controller {
public:
    using EnableCurrent = std::function<void(wag::SceneObject*)>;

    static constexpr const char* GAME_SCENE_NAME = "Game";
    static constexpr const char* LEVEL_FORMAT = "DAY {0}";
    static constexpr float OUCH_ANIM_TIME = 0.3f;
    // Where a tool comes in from and leaves by, and how long each takes.
    static constexpr glm::vec3 TOOL_IN_POS{0, 0, 0};
    static constexpr float TOOL_IN_TIME = 1.0f;
    static constexpr glm::vec3 TOOL_OUT_POS{2, 2, 2};
    static constexpr float TOOL_OUT_TIME = 5.0f;
    static constexpr float UI_FADE_TIME = 0.3f;
    static constexpr float CHECK_DELAY = 0.5f;
    static constexpr float SLIDER_TIME = 3.0f;
    static constexpr float COMPLETE_DELAY = 1.5f;

    // The controller of the open level scene, or none.
    static GameController* instance();

    wag::Ref<wag::SceneObject> m_UI;
    wag::Ref<wag::UiText> m_Title;
    wag::AssetRef<wag::Template> done; // the check mark
    wag::Ref<wag::SceneObject> doneTransform;
    wag::Ref<wag::Slider> slider;
    wag::Ref<wag::ParticleSystem> effectComplete;
    wag::Ref<wag::UiImage> m_OuchImage;
    wag::Ref<wag::SceneObject> m_Background;
    wag::Ref<wag::CanvasGroup> m_UIContainer;
    wag::AssetRef<wag::Sprite> Done_Sprite;
    wag::Ref<wag::Light> dirLight;
    wag::Ref<wag::Light> spotLight;
    wag::Ref<wag::SceneObject> Environment;
    wag::Ref<wag::SceneObject> table;
    std::vector<wag::Ref<Task>> m_lstTask;
    wag::AssetRef<wag::Template> taskUIPrefabs;
    wag::Ref<wag::SceneObject> taskUITransfrom;
    wag::Ref<Level> m_Level;
    LevelData m_Data;
    wag::Ref<wag::SceneObject> transformTool;
    wag::Ref<TaskController> tool;
    wag::Ref<wag::SceneObject> m_tutorial;
    std::vector<wag::AssetRef<wag::Sprite>> sprites; // "ouch" pictures

    std::string SceneName() const override { return GAME_SCENE_NAME; }
    void OnActive(const std::any& data) override;

    Level* level() const;

    // Shows a hint in the tutorial bubble, popping it in again.
    void SetTutorial(const std::string& text);
    // Flashes "ouch" picture i.
    void ShowOuch(int i);
    // A tool's task is done (from TaskController::NotifyIfDone).
    void OnCompleteTask();

    void UseTool();
    void SetupTool();
    void StartGame();
    void CompleteGame();
    wag::Routine delayComplete(int i);
    void _enableCurrent(wag::SceneObject* obj);
    void SetupDebugUI();
    void SetupDebugBackground();

    void OnHomeButtonTap();

protected:
    void OnCreate() override;

private:
    // False (after logging why) when the level cannot be played: its template or a tool is missing.
    bool SetupLevel();
    void SetupUI();
    void GiveUp();

    bool m_completing = false; // a task's completion runs until the next tool comes in
};

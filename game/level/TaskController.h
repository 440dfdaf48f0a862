#pragma once
// The base of every tool. A tool is a template under "Game/Tools/" whose root carries one component
// derived from this. The level controller brings it in with UseTool, the tool plays its mini-game and
// calls NotifyIfDone after every step that may finish it; the first time DoneAll answers true the
// level hears about it (once, however often the tool asks), then sends the tool away with NonuseTool.
//
// A tool writes, in its own folder:
//   class NhipController : public TaskController {
//   protected:
//       void OnToolCreate() override;            // instead of OnCreate, which the base keeps
//       bool DoneAll() override { return m_left == 0; }
//   public:
//       void UseTool(glm::vec3 pos, float time) override {
//           gameController->SetTutorial(Localizes::GetString(Const::TUT_3));
//           TaskController::UseTool(pos, time);   // slide in, lights, camera back to the level view
//           ...                                   // then its own camera pose
//       }
//   };
// and registers it with .Base<TaskController>() so its template can set m_image and isKeep.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

namespace wag {
class Camera;
class Template;
} // namespace wag

class GameController;

class TaskController : public wag::Component {
public:
    // Set once, by NotifyIfDone; a tool that must stop reacting after its task tests it.
    bool done = false;
    // The level controller, taken when the tool is made; none outside a level scene.
    wag::Ref<GameController> gameController;
    // The task bar icon of this tool (set in the template).
    wag::AssetRef<wag::Sprite> m_image;
    // Stays where it is after its task instead of sliding away.
    bool isKeep = false;
    // The level camera's pose when the tool was made, so UseTool can put the view back.
    glm::vec3 m_oldPosCamera{0};
    glm::vec3 m_oldAngleCamera{0};
    float m_oldFOV = 60;
    wag::Ref<wag::Camera> m_camera;
    // A vibration from this tool was given less than VIBRATE_GAP seconds ago.
    bool vibrate = false;

    static constexpr float VIBRATE_GAP = 0.1f;
    static constexpr float LIGHT_TIME = 0.5f;
    static constexpr float CAMERA_TIME = 0.5f;
    static constexpr float SPOT_INTENSITY = 1.5f;

    // Brings the tool in: it starts at pos and slides back over time seconds to where it was made.
    virtual void UseTool(glm::vec3 pos, float time);
    // Sends it away by -pos over time seconds and removes it then (unless isKeep).
    virtual void NonuseTool(glm::vec3 pos, float time);
    // Reports the task done once its goal is met; later calls do nothing.
    void NotifyIfDone();
    // One vibration at most every VIBRATE_GAP seconds, however often the tool asks.
    wag::Routine Vibrate();
    void VibrateCo();

    // The icon a tool template sets, read without making the tool; empty when the template's root
    // carries no tool.
    static wag::AssetRef<wag::Sprite> IconOf(const wag::Template& tool);
    // Whether the template's root carries a tool at all.
    static bool IsToolTemplate(const wag::Template& tool);

protected:
    // Whether the tool's goal is met; a tool with no goal of its own is done at once.
    virtual bool DoneAll() { return true; }
    // The tool's own set-up, after the base has taken the level and the camera pose.
    virtual void OnToolCreate() {}
    // Lights and camera as UseTool leaves them, for overrides that move the camera and then want the
    // level's light again.
    void TweenLevelLights();

private:
    void OnCreate() final;
};

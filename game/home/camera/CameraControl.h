#pragma once
// The home room's one camera: it glides between the fixed stations (the normal and special views,
// their fade views, the tool shelf, the upgrade view) and, in the upgrade view, pans slowly left and
// right on its own and follows a horizontal drag of the finger, within a yaw range.
#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace wag {
class Camera;
}

enum class CameraState { NORMAL = 0, UPGRADE = 1, SPECIAL = 2, TOOL = 3, TWEENING = 4, WAITING = 5 };

// "normal", "upgrade", ... as the "camera_station" event names them.
std::string CameraStateName(CameraState state);

class CameraControl : public wag::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float MOVE_DURATION = 1.0f;
    static constexpr float FIELD_OF_VIEW_DURATION = 0.4f;

    // --- scene values
    wag::Ref<wag::SceneObject> m_Camera;
    wag::Ref<wag::SceneObject> m_ToolManagerPos;
    wag::Ref<wag::SceneObject> m_UpgradeManagerPos;
    wag::Ref<wag::SceneObject> m_NormalLevelPos;
    wag::Ref<wag::SceneObject> m_NormalFadePos;
    wag::Ref<wag::SceneObject> m_SpecialLevelPos;
    wag::Ref<wag::SceneObject> m_SpecialFadePos;
    float m_MinCamY = 150;     // degrees of the camera's local yaw
    float m_MaxCamY = 280;     // degrees
    float m_CamAutoSpeed = 10; // degrees per second
    int m_CamDirection = 1;    // +1 turns the yaw up
    float m_WaitingTime = 1;   // seconds after a drag before the pan resumes

    // --- run state
    CameraState m_State = CameraState::NORMAL;
    glm::vec3 m_PrevMousePosition{0};
    float m_Time = 0;

    // The live one; null when no home camera is up.
    static CameraControl* instance();

    void MoveToNormalPos(Callback callback = {}, float delay = 0);
    void MoveToNormalFadePos(Callback callback = {}, float delay = 0);
    void MoveToSpecialLevelPos(Callback callback = {}, float delay = 0);
    void MoveToSpecialFadePos(Callback callback = {}, float delay = 0);
    void MoveToToolPos(Callback callback = {}, float delay = 0);
    void MoveToUpgradePos(Callback callback = {}, float delay = 0);
    void MoveToUpgradePosKeepRotation(wag::Transform& item, Callback callback = {}, float delay = 0);
    void MoveTo(wag::Transform& target, Callback callback, float delay, CameraState state);
    void MoveToKeepRotation(wag::Transform& target, wag::Transform& item, Callback callback, float delay,
                            CameraState state);
    // Stays TWEENING when it lands: whoever calls it moves the camera on afterwards.
    void ManualMoveTo(wag::Transform& target, Callback callback = {});
    void MoveToSpecialLevelPosImmediately();
    void DoFieldOfView(float value);
    // Lands the running moves at once, completions and all.
    void KillTween();
    CameraState State() const { return m_State; }

    wag::Camera* CameraComponent() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // Position and rotation tweens towards a pose; `done` runs when the rotation lands.
    void Glide(glm::vec3 position, glm::vec3 euler, float delay, std::function<void()> done);
    void Land(CameraState state, const Callback& callback);
    void AutoPan(float dt);
    void DragPan();
    void TurnAboutUp(float degrees);
    float LocalYaw() const;
    void SetLocalYaw(float degrees);

    wag::Ref<wag::SceneObject> m_PosTemp;
    wag::Ref<wag::Camera> m_CameraComp;
    std::vector<wag::TweenHandle> m_Moves;
    // The press was seen in a view that pans, so the previous position is worth comparing with.
    bool m_Tracking = false;
};

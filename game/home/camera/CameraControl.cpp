/*
 * Moves the home camera between fixed stations and lets it pan in the upgrade view. A station move
 * sets the state to TWEENING, glides position and rotation together, then lands: the final state
 * is set, an event goes out and the caller's callback runs. The upgrade station lands in WAITING,
 * which turns into UPGRADE after a pause and starts the automatic pan. Dragging works in both of
 * those states, and releasing the finger goes back to WAITING. Both kinds of panning share the
 * direction and the yaw limits, so the automatic pan carries on from where a drag ended.
 */
#include "game/home/camera/CameraControl.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"

#include <algorithm>
#include <cmath>

namespace {

// Held as a reference, so instance() gives null once the camera control is gone and callers can go
// on without it.
wag::Ref<CameraControl>& TheInstance() {
    static wag::Ref<CameraControl> instance;
    return instance;
}

constexpr glm::vec3 UP{0, 1, 0};

// The angle from `from` to `to` seen from above: positive when `to` lies clockwise (to the right
// for a camera looking along +Z).
float SignedAngleAboutUp(glm::vec3 from, glm::vec3 to) {
    from.y = 0;
    to.y = 0;
    // A direction straight up or down has no heading once flattened, and normalizing it would
    // divide by zero.
    if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return 0;
    from = glm::normalize(from);
    to = glm::normalize(to);
    // Rounding can push the dot product just past 1, where acos gives no number, hence the clamp.
    // From +Z to +X the result is 90, from +Z to -X it is -90.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)));
    return glm::dot(UP, glm::cross(from, to)) < 0 ? -angle : angle;
}

} // namespace

std::string CameraStateName(CameraState state) {
    switch (state) {
    case CameraState::NORMAL:
        return "normal";
    case CameraState::UPGRADE:
        return "upgrade";
    case CameraState::SPECIAL:
        return "special";
    case CameraState::TOOL:
        return "tool";
    case CameraState::TWEENING:
        return "tweening";
    case CameraState::WAITING:
        return "waiting";
    }
    return "unknown";
}

CameraControl* CameraControl::instance() {
    return TheInstance().Get();
}

void CameraControl::OnCreate() {
    // A newly opened home scene takes over from any earlier one.
    TheInstance() = this;
    // A helper object that MoveToKeepRotation can aim at an item to read off the angles, without
    // turning the visible camera.
    wag::SceneObject* scratch = GetEngine().CreateObject("Camera PosTemp", &Object());
    if (wag::SceneObject* upgrade = m_UpgradeManagerPos.Get()) {
        scratch->GetTransform().SetPosition(upgrade->GetTransform().Position());
        scratch->GetTransform().SetRotation(upgrade->GetTransform().Rotation());
    }
    m_PosTemp = scratch;
    if (wag::SceneObject* camera = m_Camera.Get())
        m_CameraComp = camera->GetComponent<wag::Camera>();
    else
        wag::Log::Error("CameraControl on " + Name() + ": m_Camera is not set");
}

void CameraControl::OnDestroy() {
    // A newer home scene may already have taken over, and its entry must survive the destruction
    // of this one.
    if (TheInstance() == this) TheInstance().Reset();
}

wag::Camera* CameraControl::CameraComponent() const {
    return m_CameraComp.Get();
}

// --- station moves

void CameraControl::MoveToNormalPos(Callback callback, float delay) {
    // A missing station is reported, then treated as reached at once: the state is set and the
    // callback runs without the delay, so the reward chain does not stall. The other station moves
    // follow the same pattern.
    if (auto* t = m_NormalLevelPos.Get())
        return MoveTo(t->GetTransform(), std::move(callback), delay, CameraState::NORMAL);
    wag::Log::Error("CameraControl: m_NormalLevelPos is not set");
    Land(CameraState::NORMAL, callback);
}

void CameraControl::MoveToNormalFadePos(Callback callback, float delay) {
    if (auto* t = m_NormalFadePos.Get())
        return MoveTo(t->GetTransform(), std::move(callback), delay, CameraState::NORMAL);
    wag::Log::Error("CameraControl: m_NormalFadePos is not set");
    Land(CameraState::NORMAL, callback);
}

void CameraControl::MoveToSpecialLevelPos(Callback callback, float delay) {
    if (auto* t = m_SpecialLevelPos.Get())
        return MoveTo(t->GetTransform(), std::move(callback), delay, CameraState::SPECIAL);
    wag::Log::Error("CameraControl: m_SpecialLevelPos is not set");
    Land(CameraState::SPECIAL, callback);
}

void CameraControl::MoveToSpecialFadePos(Callback callback, float delay) {
    if (auto* t = m_SpecialFadePos.Get())
        return MoveTo(t->GetTransform(), std::move(callback), delay, CameraState::SPECIAL);
    wag::Log::Error("CameraControl: m_SpecialFadePos is not set");
    Land(CameraState::SPECIAL, callback);
}

void CameraControl::MoveToToolPos(Callback callback, float delay) {
    if (auto* t = m_ToolManagerPos.Get())
        return MoveTo(t->GetTransform(), std::move(callback), delay, CameraState::TOOL);
    wag::Log::Error("CameraControl: m_ToolManagerPos is not set");
    Land(CameraState::TOOL, callback);
}

// Lands in WAITING rather than UPGRADE, so the view rests for m_WaitingTime before it starts to
// pan. The timer is cleared here to give the full pause on each visit.
void CameraControl::MoveToUpgradePos(Callback callback, float delay) {
    m_Time = 0;
    if (auto* t = m_UpgradeManagerPos.Get())
        return MoveTo(t->GetTransform(), std::move(callback), delay, CameraState::WAITING);
    wag::Log::Error("CameraControl: m_UpgradeManagerPos is not set");
    Land(CameraState::WAITING, callback);
}

void CameraControl::MoveToUpgradePosKeepRotation(wag::Transform& item, Callback callback, float delay) {
    m_Time = 0;
    if (auto* t = m_UpgradeManagerPos.Get())
        return MoveToKeepRotation(t->GetTransform(), item, std::move(callback), delay, CameraState::WAITING);
    wag::Log::Error("CameraControl: m_UpgradeManagerPos is not set");
    Land(CameraState::WAITING, callback);
}

void CameraControl::MoveTo(wag::Transform& target, Callback callback, float delay, CameraState state) {
    // Neither kind of panning acts in this state, so they cannot fight the glide over the camera's
    // rotation.
    m_State = CameraState::TWEENING;
    Glide(target.Position(), target.EulerAngles(), delay,
          [this, state, callback = std::move(callback)] { Land(state, callback); });
}

void CameraControl::MoveToKeepRotation(wag::Transform& target, wag::Transform& item, Callback callback,
                                       float delay, CameraState state) {
    m_State = CameraState::TWEENING;
    glm::vec3 euler = target.EulerAngles();
    if (wag::SceneObject* scratch = m_PosTemp.Get()) {
        // Face the item by turning only: the station's own pitch and roll stay.
        wag::Transform& temp = scratch->GetTransform();
        temp.SetPosition(target.Position());
        temp.LookAt(item.Position());
        const glm::vec3 station = target.EulerAngles();
        // Pitch and roll come from the station and yaw from the aimed helper. A station at (20,
        // 90, 0) with the item at yaw 120 gives (20, 120, 0).
        temp.SetEulerAngles({station.x, temp.EulerAngles().y, station.z});
        euler = temp.EulerAngles();
    }
    Glide(target.Position(), euler, delay,
          [this, state, callback = std::move(callback)] { Land(state, callback); });
}

// Does not land: the state stays TWEENING after arrival and no station event is sent, so panning
// remains off until another move sets a state.
void CameraControl::ManualMoveTo(wag::Transform& target, Callback callback) {
    m_State = CameraState::TWEENING;
    Glide(target.Position(), target.EulerAngles(), 0, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void CameraControl::MoveToSpecialLevelPosImmediately() {
    wag::SceneObject* camera = m_Camera.Get();
    wag::SceneObject* station = m_SpecialLevelPos.Get();
    if (camera && station) {
        camera->GetTransform().SetPosition(station->GetTransform().Position());
        camera->GetTransform().SetRotation(station->GetTransform().Rotation());
    }
    Land(CameraState::SPECIAL, {});
}

// Without a camera the completion runs at once, which still lands the move and calls the caller
// back.
void CameraControl::Glide(glm::vec3 position, glm::vec3 euler, float delay, std::function<void()> done) {
    wag::SceneObject* camera = m_Camera.Get();
    if (!camera) {
        if (done) done();
        return;
    }
    // Finished moves drop out here, so the list only ever holds the running ones.
    std::erase_if(m_Moves, [](const wag::TweenHandle& h) { return !h.IsActive(); });
    wag::Transform& t = camera->GetTransform();
    m_Moves.push_back(wag::Tweens::Move(t, position, MOVE_DURATION).SetDelay(delay).SetOwner(this));
    // Both tweens share delay and duration, and the completion sits on the rotation only, so a
    // move lands once and not twice.
    m_Moves.push_back(
        wag::Tweens::Rotate(t, euler, MOVE_DURATION).SetDelay(delay).OnComplete(this, std::move(done)));
}

void CameraControl::Land(CameraState state, const Callback& callback) {
    // Set before the callback, which may start the next move. Set afterwards, it would overwrite
    // that move's TWEENING and let panning begin in mid-glide.
    m_State = state;
    wag::Events::Emit("camera_station", {{"state", CameraStateName(state)}});
    if (callback) callback();
}

void CameraControl::KillTween() {
    // A completion may start the next move; that one is left running.
    std::vector<wag::TweenHandle> running;
    // The list is emptied before any completion runs. A completion that starts a move adds to
    // m_Moves, which would otherwise grow while the loop walks it.
    running.swap(m_Moves);
    for (const wag::TweenHandle& h : running)
        h.Kill(true);
}

// This tween is not kept in m_Moves, so KillTween leaves a running zoom alone.
void CameraControl::DoFieldOfView(float value) {
    if (wag::Camera* camera = m_CameraComp.Get())
        wag::Tweens::FieldOfView(*camera, value, FIELD_OF_VIEW_DURATION).SetOwner(this);
}

// --- panning in the upgrade view

void CameraControl::OnFrame() {
    AutoPan(float(wag::Time::Delta()));
    DragPan();
}

float CameraControl::LocalYaw() const {
    return m_Camera ? m_Camera->GetTransform().LocalEulerAngles().y : 0;
}

// Needs m_Camera to be set; DragPan checks that before calling. Pitch and roll are kept.
void CameraControl::SetLocalYaw(float degrees) {
    wag::Transform& t = m_Camera->GetTransform();
    const glm::vec3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, degrees, e.z});
}

void CameraControl::TurnAboutUp(float degrees) {
    wag::Transform& t = m_Camera->GetTransform();
    t.SetRotation(glm::angleAxis(glm::radians(degrees), UP) * t.Rotation());
}

void CameraControl::AutoPan(float dt) {
    if (m_State == CameraState::WAITING) {
        m_Time += dt;
        // The pause also runs out under a held finger, but the check below keeps the automatic pan
        // still until the finger lifts.
        if (m_Time >= m_WaitingTime) {
            m_State = CameraState::UPGRADE;
            m_Time = 0;
        }
    }
    if (m_State != CameraState::UPGRADE || !m_Camera || wag::Input::PointerHeld()) return;
    const float yaw = LocalYaw();
    // Turns back only when heading outwards. With a limit of 40 and yaw at 40.2 the direction
    // flips once; if the next frame is still at 40.1, it is already heading inwards and does not
    // flip again.
    if (m_CamDirection == 1 && yaw > m_MaxCamY)
        m_CamDirection = -1;
    else if (m_CamDirection == -1 && yaw < m_MinCamY)
        m_CamDirection = 1;
    TurnAboutUp(dt * m_CamAutoSpeed * float(m_CamDirection));
}

void CameraControl::DragPan() {
    // Cleared before the state check, so a finger lifted during a glide is forgotten and the next
    // touch starts from its own position.
    if (!wag::Input::PointerHeld()) m_Tracking = false;
    if (m_State != CameraState::UPGRADE && m_State != CameraState::WAITING) return;
    wag::Camera* camera = m_CameraComp.Get();
    if (!camera || !m_Camera) return;
    const glm::vec3 pointer(wag::Input::PointerPosition(), 0);
    // The first frame of a drag only records the position. Turning already here would measure from
    // a stale point and make the view jump.
    if (wag::Input::PointerDown() || (wag::Input::PointerHeld() && !m_Tracking)) {
        // A finger already down when the view became pannable starts its drag here.
        m_PrevMousePosition = pointer;
        m_Tracking = true;
    } else if (wag::Input::PointerHeld()) {
        // Both pointer positions become directions from the eye through the near plane, so the
        // turn matches the angle the finger covered, whatever the field of view.
        const glm::vec3 eye = m_Camera->GetTransform().Position();
        const glm::vec3 from =
            camera->ScreenToWorldPoint({m_PrevMousePosition.x, m_PrevMousePosition.y, camera->m_Near}) - eye;
        const glm::vec3 to = camera->ScreenToWorldPoint({pointer.x, pointer.y, camera->m_Near}) - eye;
        // The room follows the finger: the camera turns against the drag.
        TurnAboutUp(-SignedAngleAboutUp(from, to));
        // After the release the automatic pan goes on the way the drag was turning: a finger
        // moving left from 100 to 80 turns the camera right, which is direction 1.
        m_CamDirection = m_PrevMousePosition.x > pointer.x ? 1 : -1;
        const float yaw = LocalYaw();
        // A drag past the limit is pulled back onto it, 43 to 40 with a limit of 40, and the
        // direction is set inwards so the later pan leaves the edge.
        if (yaw > m_MaxCamY) {
            SetLocalYaw(m_MaxCamY);
            m_CamDirection = -1;
        } else if (yaw < m_MinCamY) {
            SetLocalYaw(m_MinCamY);
            m_CamDirection = 1;
        }
        m_PrevMousePosition = pointer;
    } else if (wag::Input::PointerUp()) {
        // Lifting the finger starts a fresh pause, so the player can look at the chosen spot
        // before the view moves again.
        m_State = CameraState::WAITING;
        m_Time = 0;
    }
}

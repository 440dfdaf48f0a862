#pragma once
// The floss. The player drags it onto a morsel stuck between the teeth; it snaps into the gap, and
// from then on every stroke of the finger to the left runs its flossing clip forward and draws the
// morsel out. When the clip has run to its end the morsel pops out and counts, and the floss is free
// to be dragged to the next one. The task is done when every morsel of the start is out.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

namespace wag {
class Camera;
class ClipPlayer;
class ClipState;
class DragMover;
} // namespace wag

class LevelExtend;
class Meat;

class FlossController : public TaskController {
public:
    int doneMeat = 0;
    int countMeat = 0;
    wag::Ref<LevelExtend> levelExtend;
    wag::Ref<wag::Camera> cam;
    wag::Ref<wag::DragMover> lean;
    wag::Ref<wag::ClipPlayer> m_Anim;
    glm::vec2 m_MousePosition{0};
    bool m_State = false; // flossing mode: set at the first snap, stays set
    float m_AnimNormalizedTime = 0;
    wag::Ref<Meat> meat; // the morsel being flossed (or the last one)
    // The close-up of the mouth this tool works in.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    static constexpr const char* CLIP = "xia rang";
    static constexpr const char* SNAP_SFX = "sfx_casing";
    static constexpr float SNAP_TIME = 0.1f;

    void UseTool(glm::vec3 pos, float time) override;
    // Snaps the floss to a morsel's gap.
    void Move(glm::vec3 pos);
    // One frame of flossing: leftward strokes run the clip, its end pops the morsel.
    void Applying();
    // The "xia rang" state of m_Anim, looked up each time (none without the clip).
    wag::ClipState* AnimState() const;
    // The clip's normalised time, 0 once it has stopped.
    float AnimTime() const;
    // From the snap until its morsel is out.
    bool Flossing() const { return m_flossing; }

protected:
    bool DoneAll() override { return doneMeat >= countMeat; }
    void OnFirstRun() override;
    void OnFrame() override;
    // A morsel touched while the floss was busy is taken as soon as it is free.
    void OnTriggerEnter(wag::Component& other) override { Take(other); }
    void OnTriggerStay(wag::Component& other) override { Take(other); }

private:
    void CountMorsels();
    void Take(wag::Component& other);
    void MorselOut();
    bool m_flossing = false;
};

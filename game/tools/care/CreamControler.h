#pragma once
// The healing cream. The tube squeezes cream onto the spot, then the gloved hand comes in and the
// player rubs: the hand paints cream on the pad where it passes. Once enough of the pad is covered
// the cream soaks in and the task is done.
#include "game/level/TaskController.h"

#include <vector>

namespace wag {
class ClipPlayer;
class DragMover;
class PaintableMesh;
} // namespace wag

class LimitScript;
class PercentageScript;

class CreamControler : public TaskController {
public:
    wag::Ref<wag::SceneObject> m_cream; // the tube, with its squeeze clip
    wag::Ref<wag::SceneObject> m_hand;  // the rubbing hand, inactive until the cream is out
    wag::Ref<wag::DragMover> lean;
    wag::Ref<LimitScript> limitScript;
    float doneCream = 0;
    float countCream = 0.133f;
    std::vector<wag::Ref<wag::PaintableMesh>> paintableGO;
    wag::Ref<wag::ClipPlayer> anim; // the hand's; its default clip is the rubbing loop
    bool isDone = false;
    // The close view of the pad; a zero field of view leaves the camera in the level's view.
    glm::vec3 m_CameraPosition{0};
    glm::vec3 m_CameraRotation{0};
    float m_CameraFov = 0;

    static constexpr const char* PAD_TAG = "DemThit";
    static constexpr const char* BIG_PAD = "Dem_thit_to";
    static constexpr const char* CREAM_POS = "CreamPos";
    static constexpr float BIG_PAD_SHARE = 0.24f;
    static constexpr float ONE_PAD_SHARE = 0.125f;
    static constexpr float MANY_PADS_SHARE = 0.133f;
    static constexpr float SQUEEZE_TIME = 0.4f;
    static constexpr float SQUEEZE_REST = 1.6f;
    static constexpr float SOAK_TIME = 1.0f;

    // The share of the pad that finishes the task, by the paintables of the level.
    static float Threshold(const std::vector<std::string_view>& paintableNames);

    void UseTool(glm::vec3 pos, float time) override;

protected:
    bool DoneAll() override { return true; }
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;

private:
    wag::Routine CreamSequence(glm::vec3 pos, float time);
    wag::Routine Finish();
    void Setup();

    bool m_setUp = false;
    // Where the root is going to, so the tube lands on the spot once the root has slid in.
    glm::vec3 m_home{0};
    bool m_homeKnown = false;
    wag::Ref<PercentageScript> m_share;
};

#pragma once
// The water sprayer. Its spray washes off every foam bubble it reaches (only those the soap showed
// count) and every bit of dirt tagged "Dirt", swatted insects included: dirt fades and falls off.
// Where the spray line crosses the muddy leg ("Chan_2_5_P3d") it paints the mud away. The task is
// done 3 s after the last counted bubble or dirt is gone.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

#include <vector>

namespace wag {
class LineHitterComponent;
}

class SprayerController : public TaskController {
public:
    wag::Ref<wag::SceneObject> m_PointA; // the spray line, for painting
    wag::Ref<wag::SceneObject> m_PointB;
    std::vector<wag::Ref<wag::SceneObject>> m_bubbles;
    wag::Ref<wag::LineHitterComponent> m_p3DHitThrough;
    wag::Ref<wag::SceneObject> m_dirtFoot;
    int m_doneDirt = 0;
    int m_doneBubble = 0;
    // Share of the leg that must be clean; 0 leaves it out of the task.
    float m_donePaint = 0;
    int m_countDirt = 0;
    int m_countBubble = 0;

    // The view the tool works in, as the level's other tools do.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    static constexpr const char* BUBBLE_TAG = "Bubble";
    static constexpr const char* DIRT_TAG = "Dirt";
    static constexpr const char* DIRTY_LEG = "Chan_2_5_P3d";
    static constexpr float PAINT_SHARE = 0.75f;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float DIRT_LIFE = 2.0f;
    static constexpr float NOTIFY_DELAY = 3.0f;

    void UseTool(glm::vec3 pos, float time) override;
    void NonuseTool(glm::vec3 pos, float time) override;

protected:
    bool DoneAll() override;
    void OnFirstRun() override;
    void OnTriggerEnter(wag::Component& other) override;

private:
    void WashDirt(wag::SceneObject& dirt);
    void WashBubble(wag::SceneObject& bubble);
    wag::Routine NotifyLater();
    wag::Routine DestroyLater(wag::Ref<wag::SceneObject> dirt);
};

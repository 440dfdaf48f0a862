#pragma once
// The comb. The player strokes it down over the tufts of matted fur: a tuft in the comb's trigger
// volume combs on while the finger moves down the screen and holds while it stays or goes up. The
// task is done when every tuft has combed out.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

#include <vector>

class GrassFur;

class CompController : public TaskController {
public:
    std::vector<wag::Ref<GrassFur>> m_GrassFurList; // tufts still matted, taken at the first run
    glm::vec3 m_MousePosition{0};                   // the pointer last frame, screen pixels
    bool m_DraggingDown = false;                    // the held finger moved down in the last frame
    // The view the comb works in.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    // Pixels the finger must move down in a frame for the stroke to count.
    static constexpr float DOWN_PIXELS = 0.00001f;

    void UseTool(glm::vec3 pos, float time) override;
    // A tuft reports it is combed out; one that is not (or no longer) listed changes nothing.
    void Done(GrassFur& fur);

protected:
    bool DoneAll() override { return m_GrassFurList.empty(); }
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerStay(wag::Component& other) override;
    void OnTriggerExit(wag::Component& other) override;
};

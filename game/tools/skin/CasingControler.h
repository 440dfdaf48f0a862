#pragma once
// The claw covers: the root's children are the covers, one per claw in the order they are put on.
// Only the current one is active and draggable; once it snaps onto a claw the next slides in.
#include "engine/core/Routine.h"
#include "game/level/TaskController.h"

#include <string>

class CasingControler : public TaskController {
public:
    static constexpr float NEXT_WAIT = 0.5f;  // after a cover is placed, before the next shows
    static constexpr float SLIDE_TIME = 0.5f; // the next cover's slide in
    static constexpr float DONE_WAIT = 1.0f;
    static constexpr float VIEW_TIME = 1.0f;

    std::string coverName = "CLAW_COVERS";
    int countCase = 0;
    int doneCase = 0;
    int index = 0;
    // The close-up the covers are put on in; a template sets it to where its paw is.
    glm::vec3 m_CameraPosition{0.269f, 1.411f, -1.67f};
    glm::vec3 m_CameraRotation{10.824f, 90.0f, 0.0f};
    float m_CameraFov = 90;
    // Where the next cover starts its slide in, from its resting place (world); content sets it so
    // the slide stays in sight in its close-up.
    glm::vec3 m_SlideFrom{-1, -1, -1};

    void UseTool(glm::vec3 pos, float time) override;
    // Switches the current cover's mover (childIndex is not read: the current one is).
    void SetLeanInChild(int childIndex, bool state);
    wag::Routine AddDoneCase();
    // The hint, with the covers' name put in.
    std::string Hint() const;

protected:
    void OnFirstRun() override;
    bool DoneAll() override { return doneCase >= countCase; }

private:
    wag::SceneObject* Cover(int i) const;
};

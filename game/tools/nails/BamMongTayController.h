#pragma once
// The clippers, under the tool root: they keep facing `center` (so the blade's cast runs along the
// player's line of sight through it), stay in their clamp box, and count the claws cut on the line.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace wag {
class Transform;
}

class BamMongTayController : public wag::Component {
public:
    static constexpr const char* HOLDER = "MongHolder";
    static constexpr float START_WAIT = 1.0f;
    static constexpr glm::vec3 UP{0, 0, -1};

    glm::vec3 center{2.2f, 2.0f, -1.673f};
    float minX = -1, maxX = 1, minY = -1, maxY = 1, minZ = -1, maxZ = 1;
    std::vector<wag::Ref<wag::SceneObject>> nailRings;
    wag::Ref<wag::SceneObject> m_NailHolder;
    float countNail = 0;
    int doneNail = 0;
    bool isAutoRotate = true;
    // The claws have been counted; until then nothing is done.
    bool counted = false;

    bool DoneAll() const { return counted && countNail <= float(doneNail); }
    void TurnOnNailRing();
    void TurnOffNailRing();
    void AddDoneNail() { ++doneNail; }
    static int countActiveChild(const std::vector<wag::Transform*>& transforms, std::string_view tag);

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    wag::Routine CoStart();
};

#pragma once
// The clippers' blade. A tap squeezes: a thin sphere cast from the blade into the scene finds what
// lies under it. A claw starts a cut: the clippers close, the claw mesh is split along the blade's
// plane and the tip falls; the same cast then reads the claw's markers to say whether the cut was on
// the line ("MongDone", counts once) or too deep ("MongHurt"). The paw itself hurts the dog.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsSystem.h"

#include <string>
#include <vector>

namespace wag {
class ClipPlayer;
struct Material;
} // namespace wag

class CatMongTayController;
class NailRingScript;

class BladeScript : public wag::Component {
public:
    static constexpr const char* CLAW_TAG = "Mong";
    static constexpr const char* DONE_TAG = "MongDone";
    static constexpr const char* HURT_TAG = "MongHurt";
    static constexpr const char* PAW_PART = "Chan_2_5";
    static constexpr float CAST_RADIUS = 0.02f;
    static constexpr float CAST_DISTANCE = 100.0f;
    static constexpr float TAP_TIME = 0.25f;
    static constexpr float CUT_PAUSE = 0.2f;

    wag::AssetRef<wag::Material> capMaterial; // the cut faces
    wag::Ref<wag::ClipPlayer> anim;           // the squeeze, on the clippers
    float timePressed = 0;
    int doneNail = 0;
    wag::Ref<NailRingScript> nail; // ring of the last claw a cut reached
    wag::Ref<CatMongTayController> bamMongTayController;
    bool isCutting = false;
    float time = 0.1f; // each half of the stroke
    // How far the stroke nudges the clippers along their local x before the cut.
    float stroke = 0.02f;
    // A cut-off tip was made to fall; cleared when a ring finishes.
    static inline bool isCutted = false;

    wag::Routine CuttingNail(wag::Ref<wag::SceneObject> victim);
    void CheckDone();
    wag::Routine ClearTip(wag::Ref<wag::SceneObject> tip);

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;

private:
    std::vector<wag::Hit> Cast() const;
    void Tap();
    void Squeeze();
    wag::SceneObject* Clippers() const;
};

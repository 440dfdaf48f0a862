#pragma once
// The tweezers, child 1 of the tweezers tool. The player drags the tool over the skin; when its
// tip lines up with a worm or a solid, the tweezers jump to it and grip it, and a drag to the left
// pulls: a worm stretches out of its hole and comes out past a threshold, a solid comes out when
// it leaves its hole. Then both are carried off screen and the tool comes back for the next one.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace wag {
class DragMover;
class StateMachine;
} // namespace wag

class WormController;

class TweezerController : public wag::Component {
public:
    static constexpr float MOVE_TIME = 0.2f;

    wag::Ref<wag::SceneObject> tweezerHolder;
    wag::Ref<wag::SceneObject> tweezerWormHolder;
    wag::Ref<wag::StateMachine> tweezerAnimCtrl;
    // Drives the pull; when the template leaves it empty, each pull takes its worm model's own.
    wag::Ref<wag::StateMachine> blend;
    glm::vec3 startPoint{0};
    wag::Ref<wag::SceneObject> Worm;
    wag::Ref<WormController> wormCtrl;
    bool isPull = false;
    glm::vec3 startPos{0};
    glm::vec3 twWormHolderStartPos{0};
    std::string wormName;
    wag::Ref<wag::SceneObject> planeTouch;
    wag::Ref<wag::DragMover> leanTouch;
    int numberOfWorm = 2;
    std::vector<wag::Ref<wag::SceneObject>> sampleWorm;
    // Worm model templates; index 1 is the model of "RedWorm".
    std::vector<wag::AssetRef<wag::Template>> wormReplacePrefab;
    std::vector<wag::Ref<wag::SceneObject>> wormReplaceList;
    wag::Ref<wag::SceneObject> wormReplace;
    float maxX = 2.2f, minX = 1.9f;
    float maxY = 2.2f, minY = 0.9f;
    float maxZ = -1.8f, minZ = -2.5f;
    bool effPhutisDone = false;
    float timeMove = 1.0f;
    float posz = 3.0f;
    bool shootTweezerDone = false;

    static constexpr const char* WORM_HOLDER = "TWormHolder";
    static constexpr const char* POS_TAG = "Pos";
    static constexpr const char* FIRST_POS = "PosSauTran";
    static constexpr const char* WORM_TAG = "Worm";
    static constexpr const char* SOLID_TAG = "Solid";
    static constexpr const char* SPHERE_TAG = "WormSphere1";
    static constexpr const char* RED_WORM = "RedWorm";
    static constexpr int SPHERE_DEPTH = 6; // a grab sphere sits this many levels below its worm
    static constexpr float BLEND_PER_UNIT = 20.0f;
    static constexpr float BLEND_OUT = 1.9f;
    static constexpr const char* OUT_STATE = "EndRutSau";
    static constexpr float WORM_OUT_DELAY = 1.0f;
    static constexpr float SOLID_OUT_DELAY = 0.5f;
    static constexpr float CLOSE_WAIT = 0.3f;
    static constexpr float FREE_WAIT = 0.5f;
    static constexpr float START_WAIT = 1.0f;

    void ShootTweezer();
    wag::Routine ResetWorm();
    wag::Routine MoveWormOutOfScene(float delayTime);
    void ResetPosition();
    void PlayHoleAnim();
    // A held solid has left its hole.
    void PullSolid(wag::SceneObject& solid);
    void CreateWormReplace();
    // The worm controller whose model stands at its own place, if any level gave one.
    WormController* FindPosWormReplaceOfWormController() const;
    bool DoneAll() const { return numberOfWorm <= 0; }

protected:
    void OnFirstRun() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    wag::Routine CoStart();
    void Aim();
    void Pull(float dx);
    // The worm model for the held worm: the second one for "RedWorm".
    wag::SceneObject* ModelFor(const std::string& name) const;
    // A hidden worm model standing where `at` stands, its start recorded.
    wag::SceneObject* MakeModel(const wag::Template& tmpl, const wag::Transform& at);
    void SetLimits(bool on);
    // The end of a carry-off: the model goes back to its start, a solid hides.
    void PutAway(wag::Ref<wag::SceneObject> model, wag::Ref<wag::SceneObject> solid);
    bool TaskReported() const;
    bool m_started = false;
    bool m_blendFromTemplate = false;
    // The next held frame only takes the finger's place: a drag that led up to the grip is no pull.
    bool m_anchor = false;
    // The way back after a carry-off, cut short when the next grip comes first.
    wag::TweenHandle m_backTweezers, m_backHolder;
};

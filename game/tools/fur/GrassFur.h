#pragma once
// A tuft of matted fur. It holds its combing clip at the start until the comb strokes it downwards;
// once the clip is 0.9 through, the tuft is combed out: it goes and tells the comb.
#include "engine/core/Component.h"

#include <string>

namespace wag {
class ClipPlayer;
class ClipState;
} // namespace wag

class CompController;

class GrassFur : public wag::Component {
public:
    std::string m_AnimName = "SingleFurAnim1";
    wag::Ref<wag::ClipPlayer> m_Anim;
    wag::Ref<CompController> m_Controller;

    static constexpr const char* TAG = "GrassFur";
    static constexpr float COMB_SPEED = 0.6f;
    static constexpr double COMBED_OUT = 0.9;

    // The combing clip runs while the comb strokes downwards, and holds otherwise.
    void Resume() { SetSpeed(COMB_SPEED); }
    void Pause() { SetSpeed(0); }
    // The clip named m_AnimName on the tuft's player; null when either is missing.
    wag::ClipState* AnimState() const;

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;

private:
    void SetSpeed(float speed);
    void CombedOut();
};

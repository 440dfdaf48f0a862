/*
 * Plays a tuft's combing clip under the comb's control and retires the tuft near the clip's end.
 * The first run starts the clip at speed 0, and from then on the comb changes the speed through
 * Resume() and Pause(). OnFrame() watches the progress, and CombedOut() hides the tuft and reports
 * it to the comb.
 */
#include "game/tools/fur/GrassFur.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/tools/fur/CompController.h"

void GrassFur::OnCreate() {
    m_Anim = GetComponent<wag::ClipPlayer>();
    if (!m_Anim)
        wag::Log::Error("GrassFur on \"" + Object().Name() + "\": no ClipPlayer beside it for its clip");
    else if (!AnimState())
        wag::Log::Error("GrassFur on \"" + Object().Name() +
                        "\": field \"m_AnimName\" names no clip of its " + "ClipPlayer (\"" + m_AnimName +
                        "\")");
}

wag::ClipState* GrassFur::AnimState() const {
    wag::ClipPlayer* player = m_Anim.Get();
    return player ? player->State(m_AnimName) : nullptr;
}

void GrassFur::OnFirstRun() {
    wag::ClipPlayer* player = m_Anim.Get();
    if (!player || !AnimState()) {
        // Nothing could ever comb it out: it must not hold the comb's task for good.
        CombedOut();
        return;
    }
    // Play() comes first and the state is then set to time 0 and speed 0, so the clip is current
    // but stands on its first frame until Resume().
    player->Play(m_AnimName);
    wag::ClipState* state = AnimState();
    state->time = 0;
    state->speed = 0;
}

void GrassFur::SetSpeed(float speed) {
    if (wag::ClipState* state = AnimState()) state->speed = speed;
}

void GrassFur::OnFrame() {
    const wag::ClipState* state = AnimState();
    if (state && state->NormalizedTime() >= COMBED_OUT) CombedOut();
}

void GrassFur::CombedOut() {
    // The comb is looked up when first needed and kept; without one the tuft still disappears.
    if (!m_Controller) m_Controller = GetEngine().FindObjectOfType<CompController>();
    Object().SetActive(false);
    if (CompController* comb = m_Controller.Get()) comb->Done(*this);
}

/*
 * Starts or stops the outline's flicker and sends a "pad_outline" event with the new setting, even
 * when no clip player or renderer is set.
 */
#include "game/tools/wrap/DecalLevel.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Events.h"
#include "engine/render/MeshRenderer.h"

void DecalLevel::FlickerPad(bool isOn) {
    wag::ClipPlayer* anim = m_GreenPawPadAnim.Get();
    if (isOn) {
        if (anim) anim->Play();
    } else {
        if (anim) anim->Stop();
        if (wag::MeshRenderer* outline = m_GreenPawPad.Get()) outline->SetEnabled(false);
    }
    wag::Events::Emit("pad_outline", {{"on", isOn}});
}

/*
 * Counts foam bubbles as the soap touches them and finishes the task, helped by a timer once
 * enough are shown. OnFirstRun counts the tagged bubbles and OnTriggerEnter reveals them, while
 * OnFrame follows the finger and runs the timer. The scrub sound is separate: it needs both a
 * pressed finger and contact with the leg.
 */
#include "game/tools/wash/SoapController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/tools/ToolKit.h"

void SoapController::OnToolCreate() {
    if (!audioSource)
        wag::Log::Error("SoapController on \"" + Object().Name() + "\": field \"audioSource\" is not set");
}

void SoapController::UseTool(glm::vec3 pos, float time) {
    ToolKit::SetTutorial(Const::TUT_4);
    TaskController::UseTool(pos, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    ToolKit::PlaySfx(BUBBLE_SFX);
}

void SoapController::OnFirstRun() {
    countBubble = int(GetEngine().FindAllWithTag(BUBBLE_TAG).size());
    if (countBubble == 0)
        wag::Log::Error("SoapController on \"" + Object().Name() +
                        "\": the level has no foam bubble (tag \"" + BUBBLE_TAG +
                        "\"), so the soap can never finish");
}

void SoapController::OnFrame() {
    switch (ToolKit::CurrentTouch()) {
    case ToolKit::Touch::Press:
        isClean = true;
        break;
    case ToolKit::Touch::Release:
        isClean = false;
        SetScrub(false);
        break;
    default:
        break;
    }
    // Without the check for 0, a level with no bubbles would pass at once, as 0 >= 0. Once set,
    // autoWin stays set.
    if (countBubble > 0 && float(doneBubble) >= AUTO_WIN_SHARE * float(countBubble)) autoWin = true;
    if (!autoWin || time_ >= AUTO_WIN_TIME) return;
    time_ += float(wag::Time::Delta());
    // Only the frame that crosses the limit gets past here; later ones already return above.
    if (time_ < AUTO_WIN_TIME) return;
    // Time is up: the bubbles still hidden stay hidden, but the task counts them as shown.
    doneBubble = countBubble;
    NotifyIfDone();
}

void SoapController::SetScrub(bool on) {
    wag::AudioSource* source = audioSource.Get();
    if (!source) return;
    const float volume = on ? 1.0f : 0.0f;
    // Contact calls this again and again, so an unchanged volume returns early and the event marks
    // real changes only.
    if (source->m_Volume == volume) return;
    source->SetVolume(volume);
    wag::Events::Emit("scrub_sound", {{"on", on}});
}

void SoapController::OnTriggerStay(wag::Component& other) {
    // Pressing alone makes no sound; it starts with the next contact while the finger is down.
    if (isClean && other.Object().Name() == LEG_NAME) SetScrub(true);
}

void SoapController::OnTriggerExit(wag::Component& other) {
    if (other.Object().Name() == LEG_NAME) SetScrub(false);
}

void SoapController::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& bubble = other.Object();
    if (!bubble.CompareTag(BUBBLE_TAG) || done) return;
    // A bubble already shown puffs to a new random size too, but is not counted again.
    wag::Tweens::Scale(bubble.GetTransform(), wag::Random::Range(PUFF_MIN, PUFF_MAX), PUFF_TIME)
        .SetOwner(this);
    auto* look = bubble.GetComponent<wag::MeshRenderer>();
    // The renderer doubles as the record of what was counted: hidden means not yet, so each reveal
    // adds exactly one.
    if (!look || look->Enabled()) return;
    look->SetEnabled(true);
    ++doneBubble;
    wag::Events::Emit("bubble_shown",
                      {{"bubble", bubble.Name()}, {"shown", doneBubble}, {"count", countBubble}});
    VibrateCo();
    NotifyIfDone();
}

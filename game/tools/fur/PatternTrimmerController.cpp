/*
 * Paints the level's pattern into the fur while the finger is held and ends the task once enough
 * is covered. The first run copies the level's settings into the brush, the particles and
 * m_furCount. After that OnFrame() switches the painting line, reads the covered share from the
 * channel counter and compares it with the goal. Missing references are logged at creation and
 * skipped at each use.
 */
#include "game/tools/fur/PatternTrimmerController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/app/Const.h"
#include "game/tools/fur/PatternTrimmerLevel.h"
#include "game/tools/skin/ChannelCounter.h"

void PatternTrimmerController::OnToolCreate() {
    const std::string where = "PatternTrimmerController on \"" + Object().Name() + "\": ";
    if (!m_PaintSphere) wag::Log::Error(where + "field \"m_PaintSphere\" is not set");
    if (!m_eff) wag::Log::Error(where + "field \"m_eff\" is not set");
    if (!m_Line) wag::Log::Error(where + "field \"m_Line\" is not set");
    if (!GetComponent<ChannelCounter>())
        wag::Log::Error(where + "no ChannelCounter beside it to measure the trim");
    // Nothing is trimmed on the way in.
    if (wag::LineHitterComponent* line = m_Line.Get()) line->SetEnabled(false);
}

void PatternTrimmerController::UseTool(glm::vec3 pos, float time) {
    TaskController::UseTool(pos, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
}

void PatternTrimmerController::OnFirstRun() {
    m_Level = GetEngine().FindObjectOfType<PatternTrimmerLevel>();
    ToolKit::SetTutorial(Const::TUT_12);
    m_channelCounter = GetComponent<ChannelCounter>();
    PatternTrimmerLevel* level = m_Level.Get();
    if (!level) {
        wag::Log::Error("PatternTrimmerController on \"" + Object().Name() +
                        "\": the level has no PatternTrimmerLevel");
        return;
    }
    m_furCount = level->furCount;
    if (wag::ParticleSystem* fx = m_eff.Get())
        fx->SetColorOverLifetime(true, wag::ParticleGradient::Constant(level->furColor));
    if (wag::PaintSphereComponent* brush = m_PaintSphere.Get())
        brush->SetBrushTexture(level->patternTexture.Get(), wag::BrushMapping::SurfaceUv);
    if (wag::SceneObject* guide = level->patternRendererGuide.Get())
        if (auto* pulse = guide->GetComponent<wag::ClipPlayer>()) pulse->Play();
}

// The order matters: the new ratio must be stored in m_furDone before DoneAll() reads it, and
// compared with the old one before it is overwritten.
void PatternTrimmerController::OnFrame() {
    PatternTrimmerLevel* level = m_Level.Get();
    const bool held = ToolKit::CurrentTouch() == ToolKit::Touch::Held;
    if (held && level)
        if (wag::SceneObject* guide = level->patternRendererGuide.Get(); guide && guide->ActiveSelf())
            guide->SetActive(false);
    if (wag::LineHitterComponent* line = m_Line.Get()) line->SetEnabled(held && !done);

    const ChannelCounter* counter = m_channelCounter.Get();
    const float r = counter ? counter->GetChannelRatio() : 0.0f;
    // From 0.20 to 0.23 the fur flies; if the next frame reads 0.23 again, the emission stops even
    // though the finger is still down.
    const bool growing = r > m_furDone;
    if (wag::ParticleSystem* fx = m_eff.Get()) fx->SetEmissionEnabled(growing);
    if (growing) VibrateCo();
    m_furDone = r;

    // The level is tested as well because without one m_furCount stays 0 and DoneAll() would hold
    // from the start. With a goal of 0.5, a ratio of exactly 0.5 is enough.
    if (level && DoneAll() && !done && m_NotifyDone) {
        if (wag::MeshRenderer* shown = level->patternRenderer.Get())
            shown->FirstMaterial().texture = level->patternTexture.Get();
        // This block can run again until done is set; m_shown keeps the event to a single one.
        if (!m_shown) wag::Events::Emit("pattern_shown", {{"share", r}});
        m_shown = true;
        NotifyIfDone();
    }
}

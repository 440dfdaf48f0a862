/*
 * Turns the result of a cut into colour, sound and shake, then removes the ring. HurtNail picks
 * the path by the `hurt` flag, so the flag has to be set before the call. Both paths recolour the
 * ring and start ChangeSizeRing, which untags the claw, clears the blade's cut flag and destroys
 * the ring. The deep cut also runs PlayHurtEffect, whose sound and picture follow through
 * DelayForOuch.
 */
#include "game/tools/nails/NailRingScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/GameController.h"
#include "game/level/Level.h"
#include "game/tools/ToolKit.h"
#include "game/tools/nails/BladeScript.h"
#include "game/tools/nails/CatMongTayController.h"
#include "game/ui/HapticManager.h"

namespace {
constexpr wag::Color GREEN{0.25f, 0.9f, 0.35f, 1};
constexpr wag::Color RED{0.95f, 0.2f, 0.2f, 1};
} // namespace

void NailRingScript::OnFirstRun() {
    material = GetComponent<wag::MeshRenderer>();
    anim = GetComponent<wag::ClipPlayer>();
    m_camera = wag::Camera::MainOf(GetEngine());
    // Taken once at the first run; ShakeCamera falls back on it when it finds no
    // CatMongTayController.
    if (wag::Camera* cam = m_camera.Get()) cameraPos = cam->Object().GetTransform().Position();
}

void NailRingScript::HurtNail() {
    if (hurt)
        DiscomfortDog();
    else
        ComfortDog();
}

void NailRingScript::ComfortDog() {
    if (wag::MeshRenderer* r = material.Get()) r->SetColor(GREEN);
    StartRoutine(ChangeSizeRing());
    ToolKit::PlaySfx("Nail Clipper Done");
}

void NailRingScript::DiscomfortDog() {
    if (wag::MeshRenderer* r = material.Get()) r->SetColor(RED);
    StartRoutine(ChangeSizeRing());
    PlayHurtEffect();
}

void NailRingScript::PlayHurtEffect() {
    // The dog's hurt reaction is the clip on the level's first child (the dog).
    if (const Level* level = GetEngine().FindObjectOfType<Level>()) {
        const auto children = level->Object().GetTransform().Children();
        if (!children.empty())
            if (auto* reaction = children.front()->Object().GetComponent<wag::ClipPlayer>()) reaction->Play();
    }
    ShakeCamera();
    HapticManager::Vibrate();
    StartRoutine(DelayForOuch());
}

void NailRingScript::ShakeCamera() {
    wag::Camera* cam = m_camera.Get();
    if (!cam) return;
    // The shake ends back in the close-up the clippers work in, wherever it caught the camera.
    glm::vec3 rest = cameraPos;
    if (const auto* tool = GetEngine().FindObjectOfType<CatMongTayController>())
        rest = tool->m_CameraPosition;
    // The callback holds a Ref and looks the camera up again, since the camera may be gone when
    // the shake ends.
    wag::Ref<wag::Camera> camera = m_camera;
    wag::Tweens::ShakePosition(cam->Object().GetTransform(), SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO,
                               SHAKE_RANDOMNESS, true)
        .OnComplete(this, [camera, rest] {
            if (wag::Camera* c = camera.Get()) c->Object().GetTransform().SetPosition(rest);
        });
}

// The ring jumps to zero scale and grows to RING_SIZE while the claw is released part-way through.
wag::Routine NailRingScript::ChangeSizeRing() {
    if (wag::ClipPlayer* a = anim.Get()) a->Stop();
    wag::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(0));
    wag::Tweens::Scale(t, RING_SIZE, GROW_TIME).SetOwner(this);
    co_await wag::WaitSeconds{UNTAG_DELAY};
    // From now the blade no longer takes this claw.
    if (wag::SceneObject* claw = Object().Parent()) claw->SetTag("Untagged");
    // The flag is static, so it is shared by all blades. It is cleared after the untagging, so
    // that this claw cannot be taken again once the flag drops.
    BladeScript::isCutted = false;
    // Waits out the rest of the growth: 0.1 s have passed, so 0.9 s remain and the ring goes as
    // the tween ends at 1 s.
    co_await wag::WaitSeconds{GROW_TIME - UNTAG_DELAY};
    GetEngine().Destroy(&Object());
}

// Starts alongside ChangeSizeRing; its 0.2 s wait ends well before the ring is destroyed at 1 s.
wag::Routine NailRingScript::DelayForOuch() {
    co_await wag::WaitSeconds{OUCH_DELAY};
    ToolKit::PlaySfx("Nail Clipper Fail");
    if (GameController* gc = GameController::instance()) gc->ShowOuch(0);
}

/*
 * Carries a check mark through its whole life: Setup pops it up, MoveToTask flies it to the task,
 * the landing step switches on the next stage and updates the finished task, and complete asks for
 * an ad and destroys the mark. The later steps run from tween ends and a routine and read the
 * members Setup filled in, so Setup stores its arguments before it starts the first tween.
 */
#include "game/level/Done.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/data/User.h"
#include "game/level/GameController.h"
#include "game/level/Task.h"
#include "game/services/ads/MaxManager.h"
#include "game/ui/AudioManager.h"

std::function<void(int)> Done::RequestInterstitial = [](int level) {
    MaxManager::ShowInterstitialAds(level, false, false, {}, false, "");
};

namespace {
void PlaySfx(const char* name) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(name, 1, true, false);
}
} // namespace

void Done::Setup(Task* target, EnableCurrentFn enableCurrent, wag::SceneObject* nextStage) {
    PlaySfx("Done task");
    m_TaskTarget = target;
    m_NextStage = nextStage;
    EnableCurrent = std::move(enableCurrent);
    wag::Tweens::Scale(GetTransform(), POP_SCALE, POP_TIME).OnComplete(this, [this] { MoveToTask(); });
}

void Done::MoveToTask() {
    // Shrinks from 8 back to 1 over the same time as the flight, so the mark lands at normal size.
    wag::Tweens::Scale(GetTransform(), 1.0f, speed);
    // UI elements are placed by their rect, so the flight runs in screen space between the pivots.
    auto* rect = GetComponent<wag::RectTransform>();
    Task* target = m_TaskTarget.Get();
    auto* targetRect = target ? target->GetComponent<wag::RectTransform>() : nullptr;
    auto land = [this] {
        PlaySfx("Tick V ok");
        if (EnableCurrent && m_NextStage) {
            EnableCurrent(m_NextStage.Get());
            if (GameController* gc = GameController::instance()) gc->UseTool();
        }
        if (Task* t = m_TaskTarget.Get()) t->Setup(false);
        StartRoutine(complete());
    };
    if (rect && targetRect) {
        // Both ends are read once here, so the flight does not follow a target that moves later.
        const glm::vec2 from = rect->ScreenPosition();
        const glm::vec2 to = targetRect->ScreenPosition();
        wag::Ref<wag::RectTransform> moving(rect);
        wag::Tweens::Value(
            0, 1, speed,
            [moving, from, to](float k) {
                if (moving) moving->SetScreenPosition(from + (to - from) * k);
            },
            this)
            .SetEase(wag::Ease::Linear)
            .OnComplete(this, land);
    } else {
        // Without a target the mark tweens to its own position, so land still runs after the usual
        // flight time.
        const glm::vec3 to = target ? target->GetTransform().Position() : GetTransform().Position();
        wag::Tweens::Move(GetTransform(), to, speed).SetEase(wag::Ease::Linear).OnComplete(this, land);
    }
}

wag::Routine Done::complete() {
    // With the default speed the ad request comes 0.3 + 0.6 + 0.34 = 1.24 seconds after Setup, and
    // the removal at 1.9.
    co_await wag::WaitSeconds{AD_DELAY};
    // Between tasks only; the ads manager's pacing decides whether one shows, and nobody waits.
    if (m_NextStage) RequestInterstitial(User::data().current_normal_level);
    co_await wag::WaitSeconds{REMOVE_DELAY};
    GetEngine().Destroy(&Object());
}

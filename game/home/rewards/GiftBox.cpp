/*
 * Runs a gift box from being shown, through a rewarded video, to its payout. ShowGift moves
 * m_State from HIDE to SHOW, OpenGift requests the video and freezes the clip, and OnGetReward
 * either resumes the clip or goes back to HIDE and starts CoOpenGift. That routine pays, sets the
 * next gift time, saves and destroys the box.
 */
#include "game/home/rewards/GiftBox.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "game/app/Const.h"
#include "game/data/User.h"
#include "game/home/HomeController.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/AudioManager.h"

namespace {
constexpr float OPEN_SECONDS = 1.5f; // the pop plays out before the coins fly
constexpr const char* OPEN_CLIP = "Open";
constexpr const char* OPEN_SFX = "balloon_burst";
} // namespace

void GiftBox::ShowGift(std::string animation) {
    if (m_State != GiftBoxState::HIDE) return;
    m_State = GiftBoxState::SHOW;
    m_CurrentAnim = std::move(animation);
    if (auto* clips = m_Animation.Get()) clips->Play(m_CurrentAnim);
    wag::Events::Emit("gift_box", {{"event", "shown"}});
}

void GiftBox::OpenGift() {
    if (m_State != GiftBoxState::SHOW) return;
    wag::Ref<GiftBox> self(this);
    const bool asked = MaxManager::ShowRewardAds(
        [self](bool confirm) {
            if (self) self->OnGetReward(confirm);
        },
        FacebookManager::PLACEMENT_GIFT_BOX);
    // The box holds still while the video plays; a free video may already have opened it.
    if (asked && !m_CurrentAnim.empty() && m_State == GiftBoxState::SHOW) SetClipSpeed(0);
}

void GiftBox::OnGetReward(bool confirm) {
    if (!confirm) {
        // The state stays SHOW, so after an unfinished video the box moves again and can be tapped
        // once more.
        SetClipSpeed(1);
        return;
    }
    if (m_State != GiftBoxState::SHOW) return; // one box pays once
    // Set before the routine starts, so a second confirmation during the 1.5 second pop is turned
    // away above.
    m_State = GiftBoxState::HIDE;
    StartRoutine(CoOpenGift());
    FacebookManager::LogGameEvent(FacebookManager::REWARD_VIDEO_WATCHED, FacebookManager::PLACEMENTS,
                                  std::string(FacebookManager::PLACEMENT_GIFT_BOX));
    User::data().RewardedWatched();
}

void GiftBox::SetClipSpeed(float speed) {
    // Acts on the clip ShowGift was given, so the speed of the Open clip is left alone.
    if (auto* clips = m_Animation.Get())
        if (wag::ClipState* state = clips->State(m_CurrentAnim)) state->speed = speed;
}

wag::Routine GiftBox::CoOpenGift() {
    if (auto* clips = m_Animation.Get()) clips->Play(OPEN_CLIP);
    if (auto* audio = AudioManager::instance()) audio->PlaySfx(OPEN_SFX);
    wag::Events::Emit("gift_box", {{"event", "opened"}});
    co_await wag::WaitSeconds{OPEN_SECONDS};
    if (auto* home = GetEngine().FindObjectOfType<HomeController>())
        home->GetReward(Const::REWARD_MONEY_PER_BALLOON);
    UserData& user = User::data();
    user.next_gift_time = DateTime::Now().AddMinutes(Const::BALLOON_RECEIVED_INTERVAL);
    User::Save();
    // Comes last, because the routine itself runs on this object.
    GetEngine().Destroy(&Object());
}

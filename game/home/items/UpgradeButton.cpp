/*
 * Sells the next upgrade for coins, or for a rewarded video when the player has fewer coins than
 * the price. Refresh and OnButtonTap each ask the virtual NextUpgradePrice, where 0 means sold
 * out, and both compare it with the player's money in the same way, so label and tap agree. A paid
 * tap goes to the virtual GetNewUpgrade; the decor and frame versions pass through GiveUpgrade,
 * which unlocks the item and then calls the base version to refresh the screen and save.
 */
#include "game/home/items/UpgradeButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/data/User.h"
#include "game/home/HomeController.h"
#include "game/home/items/ItemManager.h"
#include "game/home/rewards/CurrencyBoard.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/HapticManager.h"
#include "game/ui/LocalizedText.h"

namespace {
void Show(wag::Component* c, bool on) {
    if (c) c->Object().SetActive(on);
}
} // namespace

// A plain UpgradeButton thus counts as sold out: Refresh disables it and a tap returns at once.
int UpgradeButton::NextUpgradePrice() {
    return 0;
}

int UpgradeButton::CurrentUpgradeLevel() {
    return 1;
}

void UpgradeButton::ShowIcon(size_t sprite, float scale) {
    wag::UiImage* icon = m_Icon.Get();
    if (!icon) return;
    // An index past the end keeps the present sprite, though the scale below still changes.
    if (sprite < m_IconSprites.size()) icon->SetSprite(m_IconSprites[sprite]);
    icon->SetNativeSize();
    icon->GetTransform().SetLocalScale(glm::vec3(scale));
}

void UpgradeButton::Refresh() {
    const int price = NextUpgradePrice();
    const bool forSale = price != 0;
    if (auto* button = GetComponent<wag::Button>()) button->SetInteractable(forSale);
    Show(m_Price.Get(), forSale);
    Show(m_Icon.Get(), forSale);
    if (wag::SceneObject* max = m_MaxLevel.Get()) max->SetActive(!forSale);
    if (forSale) {
        wag::UiText* label = m_Price.Get();
        // Strictly less: with a price of 500, 499 coins show FREE and 500 coins show the price,
        // just as OnButtonTap decides.
        if (User::data().money < price) {
            if (label) label->SetText(FREE_TEXT);
            ShowIcon(1, VIDEO_ICON_SCALE);
        } else {
            if (label) label->SetText(std::to_string(price));
            ShowIcon(0, COIN_ICON_SCALE);
        }
    }
    if (wag::UiText* level = m_Level.Get())
        level->SetText(Localized::WithParam(LEVEL_FORMAT, CurrentUpgradeLevel()));
}

void UpgradeButton::OnButtonTap() {
    const int price = NextUpgradePrice();
    if (price == 0) return;
    HapticManager::Vibrate();
    UserData& user = User::data();
    if (user.money < price) {
        // The button may be gone by the time the video ends, so the callback holds a Ref and
        // checks it before giving anything.
        wag::Ref<UpgradeButton> self(this);
        MaxManager::ShowRewardAds(
            [self](bool rewarded) {
                if (!rewarded || !self) return;
                self->m_PaidWith = "video";
                self->GetNewUpgrade();
                FacebookManager::LogGameEvent(FacebookManager::REWARD_VIDEO_WATCHED,
                                              FacebookManager::PLACEMENTS,
                                              std::string(FacebookManager::PLACEMENT_UPGRADE));
                User::data().RewardedWatched();
            },
            FacebookManager::PLACEMENT_UPGRADE);
        return;
    }
    // Coins come off before GetNewUpgrade, whose base step redraws the counter and saves, so both
    // see the reduced sum.
    user.money -= price;
    m_PaidWith = "coins";
    GetNewUpgrade();
}

void UpgradeButton::GetNewUpgrade() {
    wag::Engine& engine = GetEngine();
    if (CurrencyBoard* board = engine.FindObjectOfType<CurrencyBoard>()) board->RefreshUI();
    if (HomeController* home = engine.FindObjectOfType<HomeController>()) home->RefreshUpgradeButtons();
    User::Save();
}

namespace {
// The shared steps of a bought decoration or frame, the id just unlocked named in the event.
template <class Manager>
void GiveUpgrade(UpgradeButton& button, const char* kind, int id, void (UserData::*unlock)(int),
                 const char* analyticsKey, const std::string& paidWith) {
    if (id == 0) return;
    if (Manager* manager = button.GetEngine().FindObjectOfType<Manager>()) manager->GetNewItem(id);
    (User::data().*unlock)(id);
    // The qualified name skips virtual dispatch. A plain GetNewUpgrade() would re-enter the
    // derived override and unlock one item after another until no id is left. The call follows the
    // unlock, so the refreshed buttons and the save include the new item.
    button.UpgradeButton::GetNewUpgrade();
    FacebookManager::LogCustomLevelEvent(analyticsKey, id, 1);
    wag::Events::Emit("upgrade_bought", {{"item", kind}, {"id", id}, {"paid", paidWith}});
}
} // namespace

int UpgradeDecorButton::NextUpgradePrice() {
    return User::data().NextDecorPrice();
}

int UpgradeDecorButton::CurrentUpgradeLevel() {
    return User::data().CurrentDecorLevel();
}

void UpgradeDecorButton::GetNewUpgrade() {
    GiveUpgrade<DecorManager>(*this, "decor", User::data().NextDecorId(), &UserData::UnlockDecor,
                              FacebookManager::UPGRADE_DECOR, m_PaidWith);
}

int UpgradeFrameButton::NextUpgradePrice() {
    return User::data().NextFramePrice();
}

int UpgradeFrameButton::CurrentUpgradeLevel() {
    return User::data().CurrentFrameLevel();
}

void UpgradeFrameButton::GetNewUpgrade() {
    GiveUpgrade<FrameManager>(*this, "frame", User::data().NextFrameId(), &UserData::UnlockFrame,
                              FacebookManager::UPGRADE_FRAME, m_PaidWith);
}

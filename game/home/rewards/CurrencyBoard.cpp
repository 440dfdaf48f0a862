#include "game/home/rewards/CurrencyBoard.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/data/User.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"

#include <charconv>
#include <optional>
#include <string>

namespace {
constexpr const char* MONEY_SFX = "get_money";
constexpr int SPREAD = 250; // coins burst out to x, y in [-SPREAD, SPREAD) around the start
constexpr float SPREAD_SECONDS = 0.2f;
constexpr float MIN_WAIT = 0.1f, MAX_WAIT = 0.3f; // so the coins leave one by one
constexpr float FLIGHT_SECONDS = 0.5f;
} // namespace

int CurrencyBoard::CoinsFor(int amount) {
    return amount < MAX_COINS * COINS_PER_SPRITE ? amount / COINS_PER_SPRITE : MAX_COINS;
}

void CurrencyBoard::OnFirstRun() {
    Setup();
}

void CurrencyBoard::OnDestroy() {
    for (const auto& coin : m_flying)
        if (wag::SceneObject* c = coin.Get()) GetEngine().Destroy(c);
    m_flying.clear();
}

void CurrencyBoard::GetCurrency(wag::Transform& parent, int amount) {
    UserData& user = User::data();
    user.money += amount;
    if (auto* audio = AudioManager::instance()) audio->PlaySfx(MONEY_SFX);
    HapticManager::Vibrate();
    User::Save();
    wag::Events::Emit("coins", {{"amount", amount}, {"total", user.money}});

    // A shower during another one restarts the count: the coins of both count against the new total.
    currencyCount = 0;
    currencyTotal = CoinsFor(amount);
    auto prefab = m_CurrencyPrefab.Get();
    if (!prefab) return;
    for (int i = 0; i < currencyTotal; ++i)
        if (wag::SceneObject* coin = wag::Templates::Instantiate(*prefab, &parent.Object())) Fly(*coin);
}

void CurrencyBoard::Fly(wag::SceneObject& coin) {
    const glm::vec2 spread(float(wag::Random::RangeInt(-SPREAD, SPREAD)),
                           float(wag::Random::RangeInt(-SPREAD, SPREAD)));
    const float wait = wag::Random::Range(MIN_WAIT, MAX_WAIT);
    wag::Ref<wag::SceneObject> coinRef(&coin);
    std::erase_if(m_flying, [](const wag::Ref<wag::SceneObject>& c) { return !c; });
    m_flying.push_back(coinRef);
    auto arrive = [this, coinRef] {
        if (wag::SceneObject* arrived = coinRef.Get()) OnCoinArrived(*arrived);
    };
    auto* rect = coin.GetComponent<wag::RectTransform>();
    if (!rect) {
        // A coin outside the interface flies by its transform.
        wag::Tweens::MoveLocal(coin.GetTransform(), glm::vec3(spread, 0), SPREAD_SECONDS)
            .OnComplete(this, [this, coinRef, wait, arrive] {
                if (wag::SceneObject* c = coinRef.Get())
                    wag::Tweens::Move(c->GetTransform(), GetTransform().Position(), FLIGHT_SECONDS)
                        .SetDelay(wait)
                        .OnComplete(this, arrive);
            });
        return;
    }
    // Interface coins are placed by their rect: the burst runs in the parent's units, the flight on
    // screen, so the coin lands on the counter wherever the two sit in the canvas.
    wag::Ref<wag::RectTransform> moving(rect);
    const glm::vec2 from = rect->LocalPosition();
    wag::Tweens::Value(
        0, 1, SPREAD_SECONDS,
        [moving, from, spread](float k) {
            if (moving) moving->SetLocalPosition(from + (spread - from) * k);
        },
        this)
        .OnComplete(this, [this, moving, wait, arrive] {
            if (!moving) return;
            wag::Tweens::Value(
                0, 1, FLIGHT_SECONDS,
                [this, moving, start = std::optional<glm::vec2>()](float k) mutable {
                    if (!moving) return;
                    // The start is read when the coin sets off, after its wait.
                    if (!start) start = moving->ScreenPosition();
                    moving->SetScreenPosition(*start + (CounterScreenPosition() - *start) * k);
                },
                this)
                .SetDelay(wait)
                .OnComplete(this, arrive);
        });
}

glm::vec2 CurrencyBoard::CounterScreenPosition() const {
    if (auto* rect = GetComponent<wag::RectTransform>()) return rect->ScreenPosition();
    return wag::RectTransform::FrameOf(Object()).ToScreen(glm::vec2(0));
}

void CurrencyBoard::OnCoinArrived(wag::SceneObject& coin) {
    ++currencyCount;
    if (currencyCount < currencyTotal)
        AddOne();
    else
        RefreshUI();
    GetEngine().Destroy(&coin);
}

void CurrencyBoard::Setup() {
    if (auto* text = m_Text.Get()) text->SetText(std::to_string(User::data().money));
}

void CurrencyBoard::AddOne() {
    auto* text = m_Text.Get();
    if (!text) return;
    const std::string& shown = text->Text();
    int value = 0; // a label that is no number counts from 0
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    text->SetText(std::to_string(value + 1));
}

void CurrencyBoard::RefreshUI() {
    Setup();
    if (auto* bump = m_Animation.Get()) {
        bump->Stop();
        bump->Play();
    }
}

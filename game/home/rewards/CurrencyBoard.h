#pragma once
// The coin counter. A payout adds the coins at once and sends a shower of coin sprites at the
// counter; the label counts up one per arriving coin and the last one sets the true total.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace wag {
class ClipPlayer;
class Template;
class UiText;
} // namespace wag

class CurrencyBoard : public wag::Component {
public:
    static constexpr int MAX_COINS = 80;        // coins in one shower, at most
    static constexpr int COINS_PER_SPRITE = 10; // below MAX_COINS * 10: one coin sprite per ten

    wag::Ref<wag::UiText> m_Text;
    wag::Ref<wag::ClipPlayer> m_Animation; // the bump, its default clip
    wag::AssetRef<wag::Template> m_CurrencyPrefab;
    int currencyCount = 0;
    int currencyTotal = 0;

    void GetCurrency(wag::Transform& parent, int amount); // adds, saves, coin shower
    void RefreshUI();
    void Setup();
    void AddOne();

    static int CoinsFor(int amount);

protected:
    void OnFirstRun() override;
    void OnDestroy() override;

private:
    void Fly(wag::SceneObject& coin);
    void OnCoinArrived(wag::SceneObject& coin);
    glm::vec2 CounterScreenPosition() const;

    // Coins flying now: they go with the counter, which owns their flights.
    std::vector<wag::Ref<wag::SceneObject>> m_flying;
};

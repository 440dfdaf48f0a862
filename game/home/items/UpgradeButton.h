#pragma once
// A button of the upgrade panel that sells the next decoration or frame: for coins, or for a rewarded
// video when the player is short of them.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace wag {
class UiImage;
class UiText;
} // namespace wag

class UpgradeButton : public wag::Component {
public:
    static constexpr const char* LEVEL_FORMAT = "{0}";
    static constexpr const char* FREE_TEXT = "FREE";
    static constexpr float COIN_ICON_SCALE = 0.7f;
    static constexpr float VIDEO_ICON_SCALE = 0.41f;

    wag::Ref<wag::UiImage> m_Background;
    wag::Ref<wag::UiText> m_Level;
    wag::Ref<wag::UiText> m_Price;
    wag::Ref<wag::SceneObject> m_MaxLevel;
    wag::Ref<wag::UiImage> m_Icon;
    std::vector<wag::AssetRef<wag::Sprite>> m_IconSprites; // [0] beside a coin price, [1] the video offer

    virtual int NextUpgradePrice(); // 0 once everything is bought
    virtual int CurrentUpgradeLevel();
    virtual void GetNewUpgrade();
    void Refresh();
    void OnButtonTap();

protected:
    // How the upgrade being given was paid for ("coins" or "video").
    std::string m_PaidWith = "coins";

private:
    void ShowIcon(size_t sprite, float scale);
};

class UpgradeDecorButton : public UpgradeButton {
public:
    int NextUpgradePrice() override;
    int CurrentUpgradeLevel() override;
    void GetNewUpgrade() override;
};

class UpgradeFrameButton : public UpgradeButton {
public:
    int NextUpgradePrice() override;
    int CurrentUpgradeLevel() override;
    void GetNewUpgrade() override;
};

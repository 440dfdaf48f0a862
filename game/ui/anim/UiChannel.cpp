/*
 * Components note their tweens by channel in m_tweens; StopChannel reaches every such component on
 * an object, the caller included, and has each kill its entries for that channel.
 */
#include "game/ui/anim/UiChannel.h"

#include "engine/core/Component.h"

#include <algorithm>

void UiChannelTweens::StopTweens(UiChannel channel) {
    // Taken out first: a kill may run code that tracks new tweens.
    std::vector<wag::TweenHandle> stopping;
    std::erase_if(m_tweens, [&](const std::pair<UiChannel, wag::TweenHandle>& t) {
        if (t.first != channel) return false;
        stopping.push_back(t.second);
        return true;
    });
    for (const wag::TweenHandle& tween : stopping)
        tween.Kill();
}

void UiChannelTweens::Track(UiChannel channel, wag::TweenHandle tween) {
    // Finished tweens are pruned whenever a new one comes in, so a pulse repeated for minutes does
    // not grow the list.
    std::erase_if(m_tweens,
                  [](const std::pair<UiChannel, wag::TweenHandle>& t) { return !t.second.IsActive(); });
    m_tweens.emplace_back(channel, std::move(tween));
}

void StopChannel(const wag::SceneObject& element, UiChannel channel) {
    for (UiChannelTweens* user : element.GetComponents<UiChannelTweens>())
        user->StopTweens(channel);
}

#pragma once
// The three values the kit tweens on a UI element: its canvas-group alpha, its anchored position
// and its local scale. Before a kit behaviour moves one of them it stops every other kit tween on
// that same value of the element (a hide halfway, a shake, a punch), and only those: a fade never
// stops a move, and a move never stops a scale.
#include "engine/tween/Tweens.h"

#include <utility>
#include <vector>

namespace wag {
class SceneObject;
}

enum class UiChannel { ALPHA, POSITION, SCALE };

// Mixed into the kit components that tween a value of their own object.
class UiChannelTweens {
public:
    virtual ~UiChannelTweens() = default;
    // Ends this component's tweens of that value quietly (no completions).
    virtual void StopTweens(UiChannel channel);

protected:
    // Remembers a tween just made, so a later stop of its channel ends it.
    void Track(UiChannel channel, wag::TweenHandle tween);

private:
    std::vector<std::pair<UiChannel, wag::TweenHandle>> m_tweens;
};

// Stops the kit tweens of every component on the element for that value.
void StopChannel(const wag::SceneObject& element, UiChannel channel);

#pragma once
// A share of one colour channel over some paint counters, as a tool reads its progress: how much of
// a surface has been rubbed, trimmed or painted. Add it to a tool and point it at the surfaces'
// "PaintChannelCounter"s, or leave the list empty to count every one in the scene.
#include "engine/core/Component.h"

#include <vector>

namespace wag {
class ChannelCounterComponent;
}

class ChannelCounter : public wag::Component {
public:
    // The counters to add up; empty: every channel counter in the scene.
    std::vector<wag::Ref<wag::ChannelCounterComponent>> counters;
    int channel = 0; // 0 red, 1 green, 2 blue, 3 alpha; any other counts nothing set
    // Count the texels that do not have the channel set.
    bool inverse = false;

    std::vector<wag::Ref<wag::ChannelCounterComponent>>& Counters() { return counters; }
    int Channel() const { return channel; }
    void SetChannel(int value) { channel = value; }
    bool Inverse() const { return inverse; }
    void SetInverse(bool value) { inverse = value; }

    // 0..1: set texels (or unset ones, with `inverse`) over all texels counted; 0 when none are.
    float GetChannelRatio() const;
};

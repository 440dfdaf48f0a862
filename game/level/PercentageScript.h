#pragma once
// The share of a painted colour channel over some paintables, as a task's progress.
#include "engine/core/Component.h"

#include <vector>

namespace wag {
class ChannelCounterComponent;
}

class PercentageScript : public wag::Component {
public:
    int m_Channel = 0; // 0 red, 1 green, 2 blue, 3 alpha
    // None: every counter in the scene.
    std::vector<wag::Ref<wag::ChannelCounterComponent>> m_Counters;

    // 0..1; 0 when nothing is counted or the channel is not 0..3.
    float GetRatio() const;
};

#include "game/tools/skin/ChannelCounter.h"

#include "engine/paint/ChannelCounterComponent.h"

float ChannelCounter::GetChannelRatio() const {
    std::vector<wag::ChannelCounterComponent*> list;
    list.reserve(counters.size());
    for (const auto& c : counters)
        list.push_back(c.Get()); // a counter that is gone counts as nothing
    return wag::ChannelCounterComponent::Ratio(GetEngine(), list, channel, inverse);
}

/*
 * Validates the channel, then asks the counters for their combined ratio.
 */
#include "game/level/PercentageScript.h"

#include "engine/paint/ChannelCounterComponent.h"

float PercentageScript::GetRatio() const {
    if (m_Channel < 0 || m_Channel > 3) return 0;
    // Gone counters stay in as null, so the list does not turn empty, which would mean every
    // counter.
    std::vector<wag::ChannelCounterComponent*> counters;
    for (const auto& c : m_Counters)
        counters.push_back(c.Get()); // a gone counter counts as nothing
    return wag::ChannelCounterComponent::Ratio(GetEngine(), counters, m_Channel, false);
}

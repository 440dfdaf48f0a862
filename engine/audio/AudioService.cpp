#include "engine/audio/AudioService.h"

#include "engine/core/Engine.h"

namespace wag {

void AudioService::OnLateFrame(Engine& engine) {
    if (AudioDevice::IsOpen()) AudioDevice::Update(engine.GetClock().realDelta);
}

} // namespace wag

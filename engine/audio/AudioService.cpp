/*
 * Puts off opening a real device by a counted number of frames and advances the voices late in
 * each frame while the device is open.
 */
#include "engine/audio/AudioService.h"

#include "engine/core/Engine.h"

namespace wag {

AudioMode AudioService::Open(AudioMode mode) {
    if (mode == AudioMode::Silent) return AudioDevice::Open(mode);
    AudioDevice::PlanOpen(mode);
    m_framesBeforeOpen = FRAMES_BEFORE_REAL_OPEN;
    return mode;
}

void AudioService::OnFrameStart(Engine&) {
    if (!AudioDevice::IsOpenPlanned()) return;
    // From a count of 1, the first frame start only lowers it to 0 and the second opens the
    // device.
    if (m_framesBeforeOpen > 0) {
        --m_framesBeforeOpen;
        return;
    }
    AudioDevice::OpenAsPlanned();
}

void AudioService::OnLateFrame(Engine& engine) {
    if (AudioDevice::IsOpen()) AudioDevice::Update(engine.GetClock().realDelta);
}

} // namespace wag

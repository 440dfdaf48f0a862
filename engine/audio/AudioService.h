#pragma once
// The audio device as an engine service: the app opens it (Real in the window app; Silent, the
// default, headless) and it advances every voice once per frame on real time.
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace wag {

class AudioService final : public EngineSystem {
public:
    // Frames that run before a real device opens: the first frame is presented without waiting
    // for the mixer library, its codecs and the sound card. Anything that needs the device sooner
    // (a clip, a sound) opens it then.
    static constexpr int FRAMES_BEFORE_REAL_OPEN = 1;

    int FrameOrder() const override { return SystemOrder::AUDIO; }
    // Silent opens at once and returns the mode in effect. Real is planned (see
    // FRAMES_BEFORE_REAL_OPEN) and returned as asked; AudioDevice::Mode tells what it became.
    AudioMode Open(AudioMode mode);
    void OnFrameStart(Engine& engine) override;
    void OnLateFrame(Engine& engine) override;

private:
    int m_framesBeforeOpen = 0;
};

} // namespace wag

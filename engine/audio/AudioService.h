#pragma once
// The audio device as an engine service: the app opens it (Real in the window app; Silent, the
// default, headless) and it advances every voice once per frame on real time.
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace wag {

class AudioService final : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::AUDIO; }
    // Returns the mode in effect (Real may fall back to Silent).
    AudioMode Open(AudioMode mode) { return AudioDevice::Open(mode); }
    void OnLateFrame(Engine& engine) override;
};

} // namespace wag

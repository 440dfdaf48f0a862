// Smoke tests through SDL_mixer itself: the disk driver writes the mix to a file, so we can see that a
// clip really sounded; an unknown driver shows the fall-back to the dummy one.
#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace wag {
namespace {

// Waits for the mixer to finish; the bound only keeps a broken build from hanging.
void WaitUntilQuiet(const AudioVoice& voice) {
    for (int i = 0; i < 500 && voice.IsPlaying(); ++i) {
        SDL_Delay(10);
        AudioDevice::Update(0.01);
    }
}

class RealDevice : public ::testing::Test {
protected:
    void TearDown() override {
        AudioDevice::Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    test::TempDir m_dir;
};

TEST_F(RealDevice, ClipPlaysIntoTheMix) {
    const std::string out = m_dir.File("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ASSERT_EQ(AudioDevice::Open(AudioMode::Real), AudioMode::Real);
    EXPECT_EQ(AudioDevice::DriverName(), "disk");

    test::WriteSineWav(m_dir.Path() / "beep.wav", 0.2, 22050, 0.5);
    auto clip = AudioDevice::LoadClip(m_dir.File("beep.wav"));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.2, 0.01); // converted to the device rate
    test::EventRecorder played("sound_played");
    AudioVoice voice;
    voice.SetClip(clip);
    voice.SetPitch(2.0f);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    WaitUntilQuiet(voice);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(played.Events().size(), 1u);
    AudioDevice::Close();

    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    int peak = 0;
    for (int16_t v : samples)
        peak = std::max(peak, std::abs(int(v)));
    // Half-scale sine at full voice volume: the peak is near 16384; silence would be 0.
    EXPECT_GT(peak, 12000);
    EXPECT_LT(peak, 20000);
}

TEST_F(RealDevice, FallsBackToTheDummyDriverAndStillPlays) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    ASSERT_EQ(AudioDevice::Open(AudioMode::Real), AudioMode::Real);
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    EXPECT_TRUE(log.HasMessage("dummy"));
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "no-such-driver");

    test::WriteSineWav(m_dir.Path() / "tone.wav", 2.0);
    auto clip = AudioDevice::LoadClip(m_dir.File("tone.wav"));
    ASSERT_TRUE(clip);
    AudioVoice voice;
    voice.SetPitch(0.5f);
    voice.PlayOneShot(clip);
    voice.PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Pause();
    EXPECT_FALSE(voice.IsPlaying());
    voice.Resume();
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.SoundCount(), 0);
    EXPECT_FALSE(log.HasError());
}

} // namespace
} // namespace wag

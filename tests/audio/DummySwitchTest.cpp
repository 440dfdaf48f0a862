// A sound driver that starts but whose device cannot open (no sound card): the device goes over to the
// dummy driver without Open waiting for the failed driver to shut down, and everything that needs
// the device still finds it working.
#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace wag {
namespace {

class DummySwitch : public ::testing::Test {
protected:
    // ALSA starts on any Linux box; a device name that does not exist makes the open fail after it.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        setenv("AUDIODEV", "wagwell-no-such-device", 1);
    }
    void TearDown() override {
        AudioDevice::Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("AUDIODEV");
    }
    // Opens real on the failing device; false where ALSA itself is missing here, so that there is no
    // driver to switch from.
    static bool OpenFailingDevice(const LogCapture& log) {
        EXPECT_EQ(AudioDevice::Open(AudioMode::Real), AudioMode::Real);
        if (log.HasMessage("no audio driver starts")) return false;
        EXPECT_TRUE(log.HasMessage("cannot open the default audio device"));
        return true;
    }
    test::TempDir m_dir;
};

TEST_F(DummySwitch, OpenReturnsBeforeTheSwitchAndTheFirstUseWaitsForIt) {
    LogCapture log;
    if (!OpenFailingDevice(log)) GTEST_SKIP() << "no ALSA driver here";
    EXPECT_TRUE(AudioDevice::OpenInProgress());

    test::WriteSineWav(m_dir.Path() / "tone.wav", 0.1);
    auto clip = AudioDevice::LoadClip(m_dir.File("tone.wav"));
    ASSERT_TRUE(clip);
    EXPECT_FALSE(AudioDevice::OpenInProgress());
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    EXPECT_EQ(AudioDevice::Mode(), AudioMode::Real);
    EXPECT_NEAR(clip->Length(), 0.1, 0.01); // decoded by the mixer, not guessed
    AudioVoice voice;
    voice.PlayOneShot(clip);
    EXPECT_TRUE(voice.IsPlaying());
    for (int i = 0; i < 500 && voice.IsPlaying(); ++i) {
        SDL_Delay(10);
        AudioDevice::Update(0.01);
    }
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "alsa");
    EXPECT_FALSE(log.HasError());
}

TEST_F(DummySwitch, TheFrameUpdateTakesTheSwitchInQuietlyOnceItIsDone) {
    LogCapture log;
    if (!OpenFailingDevice(log)) GTEST_SKIP() << "no ALSA driver here";
    const size_t linesAtOpen = log.Entries().size();
    // Only Update runs, as in the first frames of the app; the bound keeps a broken build from hanging.
    for (int i = 0; i < 500 && AudioDevice::OpenInProgress(); ++i) {
        SDL_Delay(10);
        AudioDevice::Update(0.01);
    }
    EXPECT_FALSE(AudioDevice::OpenInProgress());
    // A session log gets no line for when the worker happened to finish.
    EXPECT_EQ(log.Entries().size(), linesAtOpen);
}

TEST_F(DummySwitch, ClosingOrReopeningWhileTheSwitchRunsIsSafe) {
    struct Case {
        const char* name;
        AudioMode reopen;
        const char* driver;
    };
    const Case cases[] = {{"closed, then real again", AudioMode::Real, "dummy"},
                          {"closed, then silent", AudioMode::Silent, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        if (!OpenFailingDevice(log)) GTEST_SKIP() << "no ALSA driver here";
        AudioDevice::Close();
        EXPECT_FALSE(AudioDevice::IsOpen());
        EXPECT_FALSE(AudioDevice::OpenInProgress());
        EXPECT_EQ(AudioDevice::Open(c.reopen), c.reopen);
        EXPECT_EQ(AudioDevice::DriverName(), c.driver);
        test::WriteSineWav(m_dir.Path() / "tone.wav", 0.1);
        EXPECT_TRUE(AudioDevice::LoadClip(m_dir.File("tone.wav")));
        AudioDevice::Close();
        EXPECT_FALSE(log.HasError());
    }
}

} // namespace
} // namespace wag

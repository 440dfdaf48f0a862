// Voice bookkeeping in silent mode: the clock only moves through AudioDevice::Update, so every end,
// pause and pitch is exact and needs no sound card.
#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// The device is static state shared by the tests, so each one opens it afresh in silent mode and
// closes it again.
class SilentPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AudioDevice::Open(AudioMode::Silent), AudioMode::Silent);
        // 0.5 s is 30 frames of FRAME, the number the tests below count on.
        test::WriteSineWav(m_dir.Path() / "half.wav", 0.5);
        m_clip = AudioDevice::LoadClip(m_dir.File("half.wav"));
        ASSERT_TRUE(m_clip);
    }
    void TearDown() override {
        // Put back here because a fatal assertion can leave a test while the volume is still 0.5.
        AudioDevice::SetMasterVolume(1.0f);
        AudioDevice::Close();
    }
    // Runs frames of 1/60 s, the way the game loop calls it.
    static void Run(double seconds) {
        // Rounded, since a quotient a hair under a whole number would lose a frame if truncated:
        // 0.2 s must give 12.
        for (int i = 0, n = int(std::lround(seconds / FRAME)); i < n; ++i)
            AudioDevice::Update(FRAME);
    }

    // Declared before the clip, so the folder is deleted last, after the clip pointer is gone.
    test::TempDir m_dir;
    std::shared_ptr<AudioClip> m_clip;
};

TEST_F(SilentPlayback, OneShotEndsAfterItsLengthWhileLoopKeepsGoing) {
    AudioVoice shot, loop;
    shot.PlayOneShot(m_clip);
    loop.SetClip(m_clip);
    loop.SetLoop(true);
    loop.Play();

    // 29 frames, one short of the end.
    Run(0.5 - FRAME);
    EXPECT_TRUE(shot.IsPlaying());
    Run(FRAME); // exactly 30 frames: the float sum lands a hair under 0.5
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_EQ(shot.SoundCount(), 0);

    // Twenty clip lengths, so a loop that did not wrap its time would fail the check against
    // Length.
    Run(10.0);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_LT(loop.Time(), m_clip->Length());
}

TEST_F(SilentPlayback, PitchScalesHowLongAClipPlays) {
    struct Case {
        float pitch;
        double seconds;
    };
    // Out-of-range pitches clamp to 0.5..2.
    for (const Case c :
         {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}, Case{8.0f, 0.25}, Case{0.1f, 1.0}}) {
        SCOPED_TRACE(c.pitch);
        AudioVoice voice;
        voice.SetClip(m_clip);
        voice.SetPitch(c.pitch);
        voice.Play();
        // At pitch 2 the clip lasts 15 frames: still playing after 14, over after the next. Pitch
        // 8 must give the same, and 0.1 the 60 frames of pitch 0.5.
        Run(c.seconds - FRAME);
        EXPECT_TRUE(voice.IsPlaying());
        Run(FRAME);
        EXPECT_FALSE(voice.IsPlaying());
    }
}

TEST_F(SilentPlayback, PauseHoldsTheClockAndResumeGoesOn) {
    AudioVoice voice;
    voice.SetClip(m_clip);
    voice.Play();
    voice.PlayOneShot(m_clip);
    Run(0.2);
    voice.Pause();
    // Ten times the clip's length: a clock that ran on through the pause would end both sounds.
    Run(5.0);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(voice.IsPaused());
    // Paused sounds still count, though IsPlaying is false.
    EXPECT_EQ(voice.SoundCount(), 2);
    EXPECT_NEAR(voice.Time(), 0.2, 1e-6);

    voice.Resume();
    EXPECT_TRUE(voice.IsPlaying());
    // 12 frames before the pause and 18 after it make the clip's 30.
    Run(0.3);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.SoundCount(), 0);
}

TEST_F(SilentPlayback, PlayReplacesTheClipSoundButOneShotsOverlapAndStopEndsAll) {
    AudioVoice voice;
    voice.SetClip(m_clip);
    voice.Play();
    Run(0.4);
    voice.Play(); // restarts from the beginning
    EXPECT_EQ(voice.SoundCount(), 1);
    EXPECT_NEAR(voice.Time(), 0.0, 1e-9);

    // More one-shots than the first channel pool holds: the pool grows.
    const int many = AudioDevice::ChannelCount() + 5;
    // The bound was fixed before the loop, because ChannelCount rises as the pool grows.
    for (int i = 0; i < many; ++i)
        voice.PlayOneShot(m_clip, 0.5f);
    // The extra one is the clip sound from Play, which one-shots leave running.
    EXPECT_EQ(voice.SoundCount(), many + 1);
    EXPECT_GE(AudioDevice::ChannelCount(), many + 1);

    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.SoundCount(), 0);
}

TEST_F(SilentPlayback, EverySoundRaisesItsEventWithTheLevelItPlaysAt) {
    // Created before the first Play, as it only hears events raised while it exists.
    test::EventRecorder played("sound_played");
    AudioDevice::SetMasterVolume(0.5f);
    AudioVoice voice;
    voice.SetClip(m_clip);
    voice.SetVolume(0.8f);
    voice.SetLoop(true);
    voice.Play();
    voice.PlayOneShot(m_clip, 0.5f);
    // Master 0.5 times voice 0.8. The one-shot's own 0.5 lowers only its event, to 0.2.
    EXPECT_FLOAT_EQ(voice.OutputVolume(), 0.4f);

    ASSERT_EQ(played.Events().size(), 2u);
    // Json compares doubles exactly, so a float 0.4f merely widened to double would not match 0.4.
    EXPECT_EQ(played.Events()[0], (Json{{"clip", m_clip->Path()}, {"volume", 0.4}, {"loop", true}}));
    EXPECT_EQ(played.Events()[1], (Json{{"clip", m_clip->Path()}, {"volume", 0.2}, {"loop", false}}));

    // Master volume reaches voices already playing; levels stay in 0..1.
    AudioDevice::SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioDevice::MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(voice.OutputVolume(), 0.8f);

    // Nothing to play, nothing reported.
    AudioVoice empty;
    empty.Play();
    empty.PlayOneShot(nullptr);
    // Still the two from before: neither the volume change nor the empty voice added one.
    EXPECT_EQ(played.Events().size(), 2u);
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(SilentPlayback, UnloadingAClipEndsItsSounds) {
    AudioVoice voice;
    voice.SetClip(m_clip);
    voice.SetLoop(true);
    voice.Play();
    AudioDevice::UnloadClip(m_clip->Path());
    // The test's own pointer keeps the clip object alive, so it can still be asked after the
    // unload.
    EXPECT_FALSE(m_clip->Loaded());
    EXPECT_FALSE(voice.IsPlaying());
    AudioDevice::Update(FRAME);
    // The count is checked only after an Update, while IsPlaying must be false straight after the
    // unload.
    EXPECT_EQ(voice.SoundCount(), 0);
    voice.Play(); // an unloaded clip stays silent
    EXPECT_FALSE(voice.IsPlaying());
}

} // namespace
} // namespace wag

// The AudioSource component in silent mode, with clips found by resource path and the voices
// advanced by the engine's frames.
#include "engine/audio/AudioSource.h"
#include "TestSounds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

// Gives each test a temporary resource root holding one half-second clip, an audio device in
// silent mode and a headless engine. Make builds a source on that clip, and Run steps the engine
// so that playing sounds move on and end. Root and device are reached through static calls, so
// TearDown closes the one and restores the other for later tests.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = Resources::Root();
        std::filesystem::create_directories(m_dir.Path() / "Sounds");
        test::WriteSineWav(m_dir.Path() / "Sounds" / "pop.wav", 0.5);
        Resources::SetRoot(m_dir.Path());
        RegisterAudioTypes();
        ASSERT_EQ(AudioDevice::Open(AudioMode::Silent), AudioMode::Silent);
    }
    void TearDown() override {
        // The engine is a member, so it and its sources are destroyed only after this, when the
        // device is already closed.
        AudioDevice::Close();
        Resources::SetRoot(m_oldRoot);
    }
    AudioSource* Make(bool playOnEnable = false) {
        SceneObject* o = m_engine.CreateObject("Speaker");
        // Kept inactive while the fields are set: activation is what starts a play-on-enable
        // source, and it has to find the clip and the flag in place.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->m_Clip = AssetRef<AudioClip>("Sounds/pop");
        s->m_PlayOnEnable = playOnEnable;
        o->SetActive(true);
        return s;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            m_engine.RunFrame();
    }

    test::TempDir m_dir;
    std::filesystem::path m_oldRoot;
    Engine m_engine{{.deterministic = true, .headless = true}};
};

TEST_F(AudioSourceTest, PlaysRaiseEventsAndEndAfterTheClipUnlessLooping) {
    // Must listen before Make, since the sound starts inside it, at SetActive(true).
    test::EventRecorder played("sound_played");
    AudioSource* s = Make(true);
    ASSERT_EQ(played.Events().size(), 1u) << "play on enable";
    EXPECT_TRUE(s->IsPlaying());
    Run(31); // just over half a second
    EXPECT_FALSE(s->IsPlaying());

    s->m_Loop = true;
    s->m_Volume = 0.5f;
    s->Play();
    ASSERT_EQ(played.Events().size(), 2u);
    EXPECT_EQ(played.Events()[1]["loop"], true);
    EXPECT_DOUBLE_EQ(played.Events()[1]["volume"].get<double>(), 0.5);
    // About a second and a half, three times the clip's length, so only looping explains a source
    // that still plays.
    Run(90);
    EXPECT_TRUE(s->IsPlaying());
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScaleTheVolume) {
    test::EventRecorder played("sound_played");
    AudioSource* s = Make();
    EXPECT_TRUE(played.Events().empty());
    s->m_Volume = 0.8f;
    s->PlayOneShot(s->m_Clip, 0.5f);
    s->PlayOneShot(s->m_Clip, 1.0f);
    ASSERT_EQ(played.Events().size(), 2u);
    // The source's volume times the shot's: 0.8 * 0.5 = 0.4. The tolerance is for the float
    // arithmetic.
    EXPECT_NEAR(played.Events()[0]["volume"].get<double>(), 0.4, 1e-6);
    // No frame has run since the two shots, so neither has ended and both still count.
    EXPECT_EQ(s->Voice().SoundCount(), 2);
    s->Object().SetActive(false);
    EXPECT_FALSE(s->IsPlaying()) << "a disabled source falls silent";
}

TEST_F(AudioSourceTest, MissingClipIsAnErrorNamingThePathAndPlaysNothing) {
    LogCapture log;
    test::EventRecorder played("sound_played");
    // Not built through Make: the object has no clip until the next line, so the error can only
    // come from Play.
    auto* s = m_engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->m_Clip = AssetRef<AudioClip>("Sounds/none");
    s->Play();
    EXPECT_TRUE(log.HasError("audioclip not found Sounds/none"));
    EXPECT_TRUE(played.Events().empty());
    EXPECT_FALSE(s->IsPlaying());
}

} // namespace
} // namespace wag

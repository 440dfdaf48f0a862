// The audio manager's rules on made-up clips: volumes from the store, the music channel's reuse and
// replacement, the shared effect and voice cache, missing and broken files, one manager per run.
#include "SoundFixture.h"

#include "engine/scene/SceneManager.h"

#include <fstream>
#include <functional>
#include <map>

using namespace wag;
using namespace wag::test;

namespace {

using Steps = std::function<void(AudioManager&)>;

struct VolumeCase {
    const char* what;
    std::map<std::string, float> stored;
    float bgm, sfx, voice;
    std::vector<std::string> played;
};

class Volumes : public SoundFixture {};

TEST_F(Volumes, ReadFromTheStoreOncePerRunWithFullLevelByDefault) {
    const VolumeCase cases[] = {
        {"nothing stored", {}, 1, 1, 1, {"bgm:bgm@1 loop", "sfx:pop@1", "voice:hello@1", "sfx:ding@0.5"}},
        // A one-shot is scaled by the channel level and again by its own: an effect at 0.5 sounds at 0.25.
        {"all stored",
         {{"BGM_VOLUME", 0.5f}, {"SFX_VOLUME", 0.5f}, {"VOICE_VOLUME", 0.2f}},
         0.5f,
         0.5f,
         0.2f,
         {"bgm:bgm@0.5 loop", "sfx:pop@0.25", "voice:hello@0.04", "sfx:ding@0.125"}},
        {"only effects muted",
         {{"SFX_VOLUME", 0.0f}},
         1,
         0,
         1,
         {"bgm:bgm@1 loop", "sfx:pop@0", "voice:hello@1", "sfx:ding@0"}},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is filled before StartRun because the levels are read once per run; a manager
        // from the previous case would keep the old ones.
        Store::DeleteAll();
        for (const auto& [key, value] : c.stored)
            Store::SetFloat(key, value);
        StartRun();
        AudioManager& m = Manager();
        m.PlayBgm("bgm", 1);
        m.PlaySfx("pop");
        m.PlayVoice("hello");
        // In the second case the level counts twice and the call's own scale once: 0.5 x 0.5 x 0.5
        // = 0.125. Played rounds to three decimals, so 0.2 x 0.2 shows as 0.04.
        m.PlaySfx(LoadAudioClipResource("Sounds/Sfx/ding"), 0.5f);
        EXPECT_EQ(Played(), c.played);
        // Read once: what the store says later does not reach this run.
        for (const char* key : {"BGM_VOLUME", "SFX_VOLUME", "VOICE_VOLUME"})
            Store::SetFloat(key, 0.77f);
        EXPECT_FLOAT_EQ(AudioManager::BgmVolume(), c.bgm);
        EXPECT_FLOAT_EQ(AudioManager::SfxVolume(), c.sfx);
        EXPECT_FLOAT_EQ(AudioManager::VoiceVolume(), c.voice);
    }
}

TEST_F(Volumes, MusicLevelAppliesAtOnceTheOthersFromTheNextSound) {
    AudioManager& m = Manager();
    m.PlayBgm("bgm", 0.5f);
    m.PlaySfx("pop");
    // Nothing is played between these calls and the next checks, so they show what each setter
    // does by itself: music is recomputed as 0.5 x 0.4 = 0.2, the effect channel stays at 1.
    AudioManager::SetBgmVolume(0.4f);
    AudioManager::SetSfxVolume(0.5f);
    EXPECT_FLOAT_EQ(m.m_BgmSource->Voice().Volume(), 0.2f) << "the last PlayBgm's scale times the new level";
    EXPECT_FLOAT_EQ(AudioManager::bgmVolumeScale(), 0.5f);
    EXPECT_FLOAT_EQ(m.m_SfxSource->Voice().Volume(), 1.0f) << "effects wait for the next play";
    m.PlaySfx("pop");
    EXPECT_FLOAT_EQ(m.m_SfxSource->Voice().Volume(), 0.5f);
}

struct RestartCase {
    const char* what;
    bool save;
    std::vector<std::string> played;
};

TEST_F(Volumes, SavedMutedMusicStaysMutedAfterARestart) {
    const RestartCase cases[] = {
        {"saved", true, {"bgm:bgm@0 loop"}},
        {"never saved", false, {"bgm:bgm@1 loop"}},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.what);
        Store::DeleteAll();
        // The cleared store is written to disk as well. Without this the muted level saved by the
        // first case would come back in Restart, and the second case would play at 0.
        Store::Save();
        StartRun();
        Manager().PlayBgm("bgm", 1);
        AudioManager::SetBgmVolume(0);
        if (c.save) AudioManager::Save();
        Restart();
        // Throws away the first run's start of the music, so the check below sees only the sound
        // after the restart. Muted music still starts, at volume 0.
        Played();
        Manager().PlayBgm("bgm", 1);
        EXPECT_EQ(Played(), c.played);
        // Save writes all three, the unread ones at their defaults.
        EXPECT_EQ(Store::HasKey("SFX_VOLUME"), c.save);
        EXPECT_EQ(Store::HasKey("VOICE_VOLUME"), c.save);
        // No level of -1 is stored here, so the fallback tells a missing key from a saved default
        // of 1.
        EXPECT_FLOAT_EQ(Store::GetFloat("SFX_VOLUME", -1), c.save ? 1.0f : -1.0f);
    }
}

// What the music channel is left with after the steps. The last two flags differ: one asks whether
// the first clip is still loaded, the other whether the channel still holds that same clip object.
struct MusicCase {
    const char* what;
    Steps steps;
    std::vector<std::string> played;
    const char* heldName; // nullptr: the channel holds no clip
    bool playing;
    bool firstClipStillLoaded;
    bool firstClipStillHeld;
};

class Music : public SoundFixture {};

TEST_F(Music, TheChannelKeepsReplacesOrDropsItsOneClip) {
    const MusicCase cases[] = {
        {"the playing name only changes the volume",
         [](AudioManager& m) { m.PlayBgm("bgm", 0.5f); },
         {"bgm:bgm@1 loop"},
         "bgm",
         true,
         true,
         true},
        {"the held name restarts a stopped channel without a reload",
         [](AudioManager& m) {
             // The stop keeps the clip, so the same name finds it on the channel: the sound starts
             // a second time, but on the same clip object.
             m.StopBgm(false);
             m.PlayBgm("bgm", 1);
         },
         {"bgm:bgm@1 loop", "bgm:bgm@1 loop"},
         "bgm",
         true,
         true,
         true},
        {"names differ in case: the old one is unloaded and the new one starts",
         [](AudioManager& m) { m.PlayBgm("BGM", 1); },
         {"bgm:bgm@1 loop", "bgm:BGM@1 loop"},
         "BGM",
         true,
         false,
         false},
        {"a missing name leaves the channel without a clip",
         [](AudioManager& m) { m.PlayBgm("none", 1); },
         {"bgm:bgm@1 loop"},
         nullptr,
         false,
         false,
         false},
        {"stop without clearing keeps the clip",
         [](AudioManager& m) { m.StopBgm(false); },
         {"bgm:bgm@1 loop"},
         "bgm",
         false,
         true,
         true},
        {"stop and clear unloads it",
         [](AudioManager& m) { m.StopBgm(true); },
         {"bgm:bgm@1 loop"},
         nullptr,
         false,
         false,
         false},
        {"pause holds it, resume goes on",
         [](AudioManager& m) {
             // Pausing sets the manager's flag and the source's state together. The resume logs no
             // new sound, and the time check in the loop shows that playback goes on from where it
             // was.
             m.pauseBgm(true);
             EXPECT_TRUE(m.m_PauseBgm);
             EXPECT_TRUE(m.m_BgmSource->IsPaused());
             m.pauseBgm(false);
         },
         {"bgm:bgm@1 loop"},
         "bgm",
         true,
         true,
         true},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        AudioManager& m = Manager();
        m.PlayBgm("bgm", 1);
        // The test keeps its own handle, so the clip can still be asked whether it is loaded after
        // the channel has dropped it.
        const AudioManager::Clip first = m.m_BgmSource->Clip();
        ASSERT_TRUE(first);
        // Moves playback off zero; otherwise a restart would leave the same time as no restart and
        // the check below would prove nothing.
        Frames(30);
        const double before = m.m_BgmSource->Voice().Time();
        c.steps(m);
        EXPECT_EQ(Played(), c.played);
        const AudioManager::Clip held = m.m_BgmSource->Clip();
        if (c.heldName) {
            ASSERT_TRUE(held);
            EXPECT_EQ(held->Name(), c.heldName);
        } else {
            EXPECT_FALSE(held);
        }
        EXPECT_EQ(m.m_BgmSource->IsPlaying(), c.playing);
        EXPECT_EQ(first->Loaded(), c.firstClipStillLoaded);
        EXPECT_EQ(held == first, c.firstClipStillHeld);
        // One logged start and a channel still playing mean that the first start is still the
        // running one, as in the same-name and pause cases. The steps run no frames, so the time
        // must be unchanged.
        if (c.played.size() == 1 && c.playing) {
            EXPECT_NEAR(m.m_BgmSource->Voice().Time(), before, 1e-9) << "not restarted";
        }
        AudioDevice::Close();
        ASSERT_EQ(AudioDevice::Open(AudioMode::Silent), AudioMode::Silent);
    }
}

TEST_F(Music, TheVolumeFollowsTheLastScale) {
    AudioManager& m = Manager();
    m.PlayBgm("bgm", 1);
    m.PlayBgm("bgm", 0.25f);
    EXPECT_FLOAT_EQ(m.m_BgmSource->Voice().Volume(), 0.25f);
    m.PlayBgm("BGM", 0.5f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"bgm:bgm@1 loop", "bgm:BGM@0.5 loop"}));
}

struct EffectCase {
    const char* what;
    Steps steps;
    std::vector<std::string> played;
    std::vector<std::string> clipFiles; // "clip" of each play, as the log shows it
    std::function<void(AudioManager&)> check;
};

class Effects : public SoundFixture {};

TEST_F(Effects, OneShotsLoopsVoicesAndTheSharedCache) {
    const EffectCase cases[] = {
        {"one-shots overlap",
         [](AudioManager& m) {
             m.PlaySfx("pop");
             m.PlaySfx("ding");
         },
         {"sfx:pop@1", "sfx:ding@1"},
         {"Sounds/Sfx/pop.wav", "Sounds/Sfx/ding.wav"},
         [](AudioManager& m) { EXPECT_EQ(m.m_SfxSource->Voice().SoundCount(), 2); }},
        {"a continuous effect replaces the one before",
         [](AudioManager& m) {
             // The third argument turns the one-shot off and the fourth sets the loop. Such a play
             // takes over the channel: one sound is left, its clip is ding, and the loop flag of
             // pop does not carry over.
             m.PlaySfx("pop", 1, false, true);
             m.PlaySfx("ding", 1, false, false);
         },
         {"sfx:pop@1 loop", "sfx:ding@1"},
         {"Sounds/Sfx/pop.wav", "Sounds/Sfx/ding.wav"},
         [](AudioManager& m) {
             EXPECT_EQ(m.m_SfxSource->Voice().SoundCount(), 1);
             EXPECT_EQ(m.m_SfxSource->Clip()->Name(), "ding");
             EXPECT_FALSE(m.m_SfxSource->m_Loop);
         }},
        {"an effect first: the voice of that name plays the effect's clip",
         [](AudioManager& m) {
             // The cache is keyed by name alone, whatever the folder, and the first load wins. The
             // effect lasts 0.3 s and the voice 0.6 s, so the length tells which clip got in.
             m.PlaySfx("shared");
             m.PlayVoice("shared");
         },
         {"sfx:shared@1", "voice:shared@1"},
         {"Sounds/Sfx/shared.wav", "Sounds/Sfx/shared.wav"},
         [](AudioManager& m) { EXPECT_NEAR(m.GetLength("shared"), 0.3, 1e-3); }},
        {"a voice first: the effect of that name plays the voice's clip",
         [](AudioManager& m) {
             m.PlayVoice("shared");
             m.PlaySfx("shared");
         },
         {"voice:shared@1", "sfx:shared@1"},
         {"Sounds/Voice/shared.wav", "Sounds/Voice/shared.wav"},
         [](AudioManager& m) { EXPECT_NEAR(m.GetLength("shared"), 0.6, 1e-3); }},
        {"a voice not one-shot becomes the channel's clip",
         [](AudioManager& m) {
             // The pitch is set before the clip is on the channel and still applies to it. Without
             // one-shot the scale counts once, so 0.5 sounds at 0.5 and not at 0.25.
             m.SetVoicePitch(1.5f);
             m.PlayVoice("hello", 0.5f, false);
         },
         {"voice:hello@0.5"},
         {"Sounds/Voice/hello.wav"},
         [](AudioManager& m) {
             EXPECT_EQ(m.voiceSource()->Clip()->Name(), "hello");
             EXPECT_FLOAT_EQ(m.voiceSource()->Voice().Pitch(), 1.5f);
         }},
        {"a voice clip object plays once and gives its length",
         [](AudioManager& m) {
             // The return value is the clip's length in seconds, and 0 for a null clip, which logs
             // no sound. As a one-shot, the scale counts twice: 0.5 x 0.5 = 0.25.
             EXPECT_NEAR(m.PlayVoice(LoadAudioClipResource("Sounds/Voice/hello"), 0.5f), 0.4, 1e-3);
             EXPECT_EQ(m.PlayVoice(AudioManager::Clip(), 1), 0.0f);
         },
         {"voice:hello@0.25"},
         {"Sounds/Voice/hello.wav"},
         [](AudioManager& m) { EXPECT_TRUE(m.m_AudioDict.empty()) << "clip objects skip the cache"; }},
        {"a clip array plays one at the scale and leaves the channel level",
         [](AudioManager& m) {
             // The named play sets the channel to 0.5 and scales the shot by 0.5 again, giving
             // 0.25. The array play leaves the channel alone and only scales the shot: 0.5 x 0.8 =
             // 0.4.
             m.PlaySfx("pop", 0.5f);
             m.PlaySfx(std::vector<AudioManager::Clip>{LoadAudioClipResource("Sounds/Sfx/ding")}, 0.8f);
         },
         {"sfx:pop@0.25", "sfx:ding@0.4"},
         {"Sounds/Sfx/pop.wav", "Sounds/Sfx/ding.wav"},
         [](AudioManager& m) { EXPECT_FLOAT_EQ(m.m_SfxSource->Voice().Volume(), 0.5f); }},
        {"empty arrays play nothing",
         [](AudioManager& m) {
             m.PlaySfx(std::vector<std::string>{});
             m.PlaySfx(std::vector<AudioManager::Clip>{});
         },
         {},
         {},
         [](AudioManager& m) { EXPECT_TRUE(m.m_AudioDict.empty()); }},
        {"lengths come from the cache only",
         [](AudioManager& m) {
             // GetLength does not load: an unknown name gives 0, and CacheSfx is enough to give it
             // a length, though nothing has been played. CacheClip does not replace an entry, so
             // pop stays at 0.25 s and does not become hello's 0.4 s.
             EXPECT_EQ(m.GetLength("pop"), 0.0f) << "never played";
             m.CacheSfx(std::vector<std::string>{"pop", "Done task"});
             m.CacheClip(LoadAudioClipResource("Sounds/Voice/hello"), "pop"); // already there: kept
         },
         {},
         {},
         [](AudioManager& m) {
             EXPECT_NEAR(m.GetLength("pop"), 0.25, 1e-3);
             EXPECT_NEAR(m.GetLength("Done task"), 0.75, 1e-3);
         }},
        {"the button tap is the manager's tap effect",
         [](AudioManager& m) { m.PlayButtonTapSfx(); },
         {"sfx:sfx_button_tap@1"},
         {"Sounds/Sfx/sfx_button_tap.wav"},
         [](AudioManager& m) {
             m.StopSfx();
             EXPECT_FALSE(m.m_SfxSource->IsPlaying());
         }},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        AudioManager& m = Manager();
        // Marks where this case starts in the event list, which runs on through the whole test.
        // Played keeps a mark of its own and moves it, so this one has to be taken before the
        // steps.
        const size_t first = m_played.Events().size();
        c.steps(m);
        EXPECT_EQ(Played(), c.played);
        std::vector<std::string> files;
        for (size_t i = first; i < m_played.Events().size(); ++i)
            files.push_back(m_played.Events()[i]["clip"].get<std::string>());
        EXPECT_EQ(files, c.clipFiles);
        c.check(m);
    }
}

TEST_F(Effects, ANameArrayPicksEveryNameAndNothingElse) {
    AudioManager& m = Manager();
    const std::vector<std::string> names = {"pop", "ding", "Done task"};
    std::map<std::string, int> count;
    // 60 even picks from three names give about 20 each, so asking for more than 5 leaves a wide
    // margin. The count of three names shows that nothing outside the array was played.
    for (int i = 0; i < 60; ++i)
        m.PlaySfx(names, 1);
    for (const Json& e : m_played.Events())
        ++count[e["name"].get<std::string>()];
    EXPECT_EQ(count.size(), 3u);
    for (const std::string& n : names)
        EXPECT_GT(count[n], 5) << n;
}

// Whether an entry is cached and whether its clip is loaded are separate things: clearing can drop
// the entry and leave the clip loaded for whoever still holds it.
struct ClearCase {
    const char* what;
    Steps clear;
    bool popCached, popLoaded, dingCached;
};

TEST_F(Effects, ClearingDropsEntriesAndUnloadsWhenAsked) {
    const ClearCase cases[] = {
        {"one name, unloaded", [](AudioManager& m) { m.ClearCacheClip("pop", true); }, false, false, true},
        {"one name, kept loaded", [](AudioManager& m) { m.ClearCacheClip("pop", false); }, false, true, true},
        {"a name not cached", [](AudioManager& m) { m.ClearCacheClip("Done task", true); }, true, true, true},
        {"everything", [](AudioManager& m) { m.ClearCacheClip(); }, false, false, false},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        AudioManager& m = Manager();
        m.CacheSfx(std::vector<std::string>{"pop", "ding"});
        const AudioManager::Clip pop = m.m_AudioDict.at("pop");
        c.clear(m);
        EXPECT_EQ(m.m_AudioDict.contains("pop"), c.popCached);
        EXPECT_EQ(pop->Loaded(), c.popLoaded);
        EXPECT_EQ(m.m_AudioDict.contains("ding"), c.dingCached);
        // A dropped name loads afresh on its next play.
        m.PlaySfx("pop");
        EXPECT_EQ(Played(), (std::vector<std::string>{"sfx:pop@1"}));
        AudioDevice::Close();
        ASSERT_EQ(AudioDevice::Open(AudioMode::Silent), AudioMode::Silent);
    }
}

struct FailureCase {
    const char* what;
    const char* junkFile; // written with bytes that are no sound; nullptr: no file at all
    Steps play;
    const char* error;
    const char* emptyEntry; // the name left cached without a clip, if any
};

class Failures : public SoundFixture {};

TEST_F(Failures, AMissingOrBrokenClipLogsOneErrorAndPlaysNothing) {
    const FailureCase cases[] = {
        {"missing effect, played twice", nullptr,
         [](AudioManager& m) {
             // The failed load is cached as an empty entry. The second play finds it and stays
             // quiet, which is why two plays give one error.
             m.PlaySfx("nothing");
             m.PlaySfx("nothing", 1, false, true);
         },
         "audioclip not found Sounds/Sfx/nothing", "nothing"},
        {"missing voice", nullptr,
         [](AudioManager& m) {
             m.PlayVoice("nobody");
             m.PlayVoice("nobody", 1, false);
         },
         "audioclip not found Sounds/Voice/nobody", "nobody"},
        {"missing music", nullptr, [](AudioManager& m) { m.PlayBgm("silence", 1); },
         "audioclip not found Sounds/Bgm/silence", nullptr},
        {"effect file that is no sound", "Sfx/junk.wav",
         [](AudioManager& m) {
             m.PlaySfx("junk");
             m.PlaySfx("junk");
         },
         "Sounds/Sfx/junk", "junk"},
        {"music file that is no sound", "Bgm/junk.wav", [](AudioManager& m) { m.PlayBgm("junk", 1); },
         "Sounds/Bgm/junk", nullptr},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement, before the run below tries to load it.
        if (c.junkFile)
            std::ofstream(m_dir.Path() / "Sounds" / c.junkFile, std::ios::binary) << "not a sound at all";
        StartRun();
        AudioManager& m = Manager();
        // Starts after the manager is made, so the count covers the plays only.
        LogCapture log;
        c.play(m);
        EXPECT_EQ(log.ErrorCount(), 1u);
        EXPECT_TRUE(log.HasError(c.error)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_TRUE(Played().empty());
        if (c.emptyEntry) {
            ASSERT_TRUE(m.m_AudioDict.contains(c.emptyEntry));
            EXPECT_FALSE(m.m_AudioDict.at(c.emptyEntry));
            EXPECT_EQ(m.GetLength(c.emptyEntry), 0.0f);
        } else {
            EXPECT_FALSE(m.m_BgmSource->Clip());
        }
    }
}

class Lifecycle : public SoundFixture {};

TEST_F(Lifecycle, ALaterManagerRemovesItsOwnObjectAndTheMusicGoesOn) {
    AudioManager& first = Manager();
    first.PlayBgm("bgm", 1);
    Played();
    Frames(30);
    auto t = Templates::Load(AudioManager::TEMPLATE_PATH);
    ASSERT_TRUE(t);
    // The reference turns empty when its object is destroyed. It is already empty here, without a
    // frame being run, so the second manager goes during Instantiate.
    const ObjectRef second(Templates::Instantiate(*t));
    EXPECT_FALSE(second) << "gone at once";
    EXPECT_EQ(AudioManager::instance(), &first);
    Frames(30);
    EXPECT_TRUE(first.m_BgmSource->IsPlaying());
    // 30 frames before and 30 after, at 60 a second, make 1.0 s. The bgm clip lasts 2 s, so the
    // loop has not wrapped round.
    EXPECT_NEAR(first.m_BgmSource->Voice().Time(), 1.0, 1e-6) << "not restarted";
    EXPECT_TRUE(Played().empty());
}

TEST_F(Lifecycle, TheManagerOutlivesSceneLoadsEvenOfScenesWithTheirOwn) {
    std::filesystem::create_directories(m_dir.Path() / "Scenes");
    // Next brings a manager of its own, which has to give way to the first; Empty has none, so the
    // first has to survive without a replacement.
    std::ofstream(m_dir.Path() / "Scenes" / "Next.json")
        << R"({"objects": [{"name": "Next"}, {"name": "AudioManager", "template": "AudioManager"}]})";
    std::ofstream(m_dir.Path() / "Scenes" / "Empty.json") << R"({"objects": [{"name": "Empty"}]})";
    AudioManager& first = Manager();
    first.PlayBgm("bgm", 1);
    first.PlaySfx("pop");
    Played();
    for (const char* scene : {"Next", "Empty"}) {
        SCOPED_TRACE(scene);
        SceneManager::Of(*m_engine).Load(scene, LoadMode::Single);
        Frames(2);
        ASSERT_TRUE(m_engine->FindByName(scene));
        ASSERT_EQ(AudioManager::instance(), &first);
        EXPECT_EQ(m_engine->FindObjectsOfType<AudioManager>().size(), 1u);
        EXPECT_TRUE(first.m_BgmSource->IsPlaying());
        EXPECT_TRUE(first.m_AudioDict.contains("pop")) << "the cache lives for the run";
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(Lifecycle, EachRunStartsWithoutAManager) {
    Manager();
    ASSERT_TRUE(AudioManager::instance());
    // StartRun destroys the old engine before it makes the new one. The static instance must be
    // cleared with it, or the next run would find a pointer to a destroyed manager.
    StartRun();
    EXPECT_EQ(AudioManager::instance(), nullptr);
}

} // namespace

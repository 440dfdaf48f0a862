// How the audio device lives around its sources: brought up by the first one when the app opened
// none, and outlived by the prototypes the type registry keeps until the process ends.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <cstdlib>
#include <gtest/gtest.h>

// A template that names an AudioSource makes the registry keep a prototype of it, destroyed at exit
// after the device's own state is gone. Leaving must still be clean.
TEST(AudioDeviceLifetimeDeathTest, ASourceKeptInStaticTablesLeavesCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            wag::RegisterAudioTypes();
            wag::AudioDevice::Open(wag::AudioMode::Silent);
            (void)wag::TypeRegistry::Find("AudioSource")->Prototype();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The headless runner opens no device; its first source brings up the silent one without a log
// line, so a recorded window session and its headless replay print the same log.
TEST(AudioDeviceLifetime, AFirstSourceOpensTheSilentDeviceQuietly) {
    wag::AudioDevice::Close();
    wag::RegisterAudioTypes();
    wag::LogCapture log;
    {
        wag::Engine engine({.deterministic = true, .headless = true});
        engine.CreateObject("Speaker")->AddComponent<wag::AudioSource>();
        EXPECT_TRUE(wag::AudioDevice::IsOpen());
        EXPECT_EQ(wag::AudioDevice::Mode(), wag::AudioMode::Silent);
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
    wag::AudioDevice::Close();
}

// Clip loading and the cache, in silent mode where lengths come from the file headers.
#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>

namespace wag {
namespace {

// Opens the device in silent mode around each test and gives it a temporary directory for sound
// files. The tests load clips by path through AudioDevice and check the length, the cache and the
// errors logged, while the last one reads WAV lengths directly, without a device.
class ClipLoading : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::Open(AudioMode::Silent); }
    void TearDown() override { AudioDevice::Close(); }
    void WriteBytes(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a test loads it.
        std::ofstream(m_dir.Path() / name, std::ios::binary) << bytes;
    }
    test::TempDir m_dir;
};

TEST_F(ClipLoading, LoadsOncePerPathAndFindsTheExtension) {
    test::WriteSineWav(m_dir.Path() / "Nail Clipper.wav", 0.75, 8000);
    const std::string bare = m_dir.File("Nail Clipper");
    auto clip = AudioDevice::LoadClip(bare);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Path(), bare);
    EXPECT_EQ(clip->Name(), "Nail Clipper");
    EXPECT_NEAR(clip->Length(), 0.75, 1e-9);
    EXPECT_TRUE(clip->LengthKnown());
    EXPECT_EQ(AudioDevice::LoadClip(bare), clip);

    AudioDevice::UnloadClip(bare);
    EXPECT_FALSE(AudioDevice::IsCached(bare));
    // The variable clip still holds the first object, so the comparison below can tell a fresh
    // load from a cached one.
    auto again = AudioDevice::LoadClip(bare);
    ASSERT_TRUE(again);
    EXPECT_NE(again, clip);
}

TEST_F(ClipLoading, OggInSilentModeCountsAsOneSecond) {
    WriteBytes("Bubble.ogg", "OggS not really decoded here");
    auto clip = AudioDevice::LoadClip(m_dir.File("Bubble"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Bubble");
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    // Marks the one second above as assumed, not read from the file.
    EXPECT_FALSE(clip->LengthKnown());
}

TEST_F(ClipLoading, MissingOrBrokenClipLogsAnErrorNamingIt) {
    // The explicit 16 keeps the zero bytes; without it the string would end after five. The header
    // is followed by no complete chunk.
    WriteBytes("broken.wav", std::string("RIFF\x04\0\0\0WAVEjunk", 16));
    for (const std::string name : {"no such sound", "broken.wav"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the first error cannot pass for the second.
        LogCapture log;
        const std::string path = m_dir.File(name);
        EXPECT_EQ(AudioDevice::LoadClip(path), nullptr);
        EXPECT_TRUE(log.HasError(path));
        EXPECT_FALSE(AudioDevice::IsCached(path));
    }
}

TEST(WavLength, ReadsTheDataChunkAgainstTheByteRate) {
    test::TempDir dir;
    test::WriteSineWav(dir.Path() / "a.wav", 0.5, 44100);
    EXPECT_NEAR(*ReadWavLength(dir.File("a.wav")), 0.5, 1e-9);
    EXPECT_FALSE(ReadWavLength(dir.File("absent.wav")));
    // A file cut short still reports what it holds.
    std::filesystem::resize_file(dir.Path() / "a.wav",
                                 std::filesystem::file_size(dir.Path() / "a.wav") - 22050);
    // The cut takes 22050 bytes off the end and leaves the header as it was. At 88200 bytes a
    // second that is 0.25 s less, so the length must come from the bytes present.
    EXPECT_NEAR(*ReadWavLength(dir.File("a.wav")), 0.25, 1e-9);
}

} // namespace
} // namespace wag

/*
 * Checks the settings in force once the game has started, and how the asset lookups answer known
 * and unknown ids. The settings test runs once per pair of device memory and stored volume, and
 * its fixture boots the app and waits until Home becomes active. The lookup test skips the boot
 * and needs only the registered types and an engine.
 */
#include "ScreenFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/app/Const.h"
#include "game/app/Static.h"

using namespace wag;
using namespace wag::test;

namespace {
// Boots with a given device memory and stored volume, up to the first frame of Home.
class Boot_ : public ScreenFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The memory override must be in place before the base class boots the app. The volume is
    // written afterwards, because the base class resets the store, but still before the first
    // frame runs.
    void SetUp() override {
        Device::SetOverrides({.memoryMB = GetParam().first});
        ScreenFixture::SetUp();
        Store::SetInt("GAME_VOLUME", GetParam().second);
        ASSERT_TRUE(RunUntil([&] { return Saw("Home:active"); }));
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        // The override is static and would otherwise carry over into later tests.
        Device::ClearOverrides();
    }
};
} // namespace

TEST_P(Boot_, QualityTierFollowsMemoryAndVolumeFollowsTheStore) {
    const auto [memory, volume] = GetParam();
    EXPECT_EQ(engine.QualityLevel(), memory < 2048 ? 1 : 0);
    EXPECT_EQ(AudioDevice::MasterVolume(), float(volume));
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Lumo::View::Manager::SceneFadeInDuration(), 0.7f);
    EXPECT_EQ(Lumo::View::Manager::ShieldColor(), Color(1, 1, 1, 0.35f));
}
// 2047 and 2048 sit on either side of the tier limit, giving levels 1 and 0; the last pair covers
// a stored volume of zero.
INSTANTIATE_TEST_SUITE_P(MemoryAndVolume, Boot_,
                         ::testing::Values(std::pair{2047, 1}, std::pair{2048, 1}, std::pair{4096, 0}));

TEST(StaticLoaders, MissingTemplatesLogTheirMessageAndYieldNone) {
    RegisterAllTypes();
    Engine e({.deterministic = true, .headless = true});
    struct Case {
        std::function<bool()> load;
        const char* message;
    };
    const Case cases[] = {
        {[] { return !Static::GetToolPrefab(999); }, "Tool model not exist 999"},
        {[] { return !Static::GetDecorPrefab(998); }, "Decor model not exist 998"},
        {[] { return !Static::GetFramePrefab(997); }, "Frame model not exist 997"},
        {[] { return !Static::GetPetPrefab(996); }, "Pet model not exist 996"},
        {[] { return !Static::GetSpecialLevelPrefab(995); }, "Special Level model not exist 995"},
        {[] { return !Static::GetAudioClip("bark"); }, "Pet Sfx clip not exist bark"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier lookup cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_TRUE(c.load()) << c.message;
        EXPECT_TRUE(log.HasError(c.message)) << c.message;
    }
    // A known id must load, which shows that the empty results above come from the ids and not
    // from a lookup that fails every time.
    EXPECT_TRUE(Static::GetPetPrefab(1)) << "the shipped dog";
    // Every day of the level table has a template to play (a missing one: tests/level).
    LogCapture log;
    // Levels count from 1 and the last one is included.
    for (int level = 1; level <= Const::MAX_NORMAL_LEVEL; ++level)
        EXPECT_TRUE(Static::GetNormalLevelPrefab(level)) << "level " << level;
    EXPECT_EQ(log.ErrorCount(), 0u);
    // The number follows the path prefix as it is, without zero padding or a file extension.
    EXPECT_EQ(Static::PathFor(Static::GAME_LEVELS_PATH, 12), "Level/Level 12");
}

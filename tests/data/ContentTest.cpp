// The shipped tables: complete, consistent and loadable without a single error.
#include "engine/core/Log.h"
#include "game/app/Const.h"
#include "game/data/DataTables.h"
#include "tests/data/DataTestSupport.h"

#include <set>

namespace {

// Points the resources root at the shipped folder and clears the loaded tables around each test,
// so that no rows from another test's fixture are seen.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousRoot = wag::Resources::Root();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        datatest::ResetAll();
    }
    void TearDown() override {
        // The log is captured for the whole test, so an error logged while a table loads fails the
        // test that touched it, even if its own checks pass. The check comes before the reset and
        // the change of root, so it covers only the test itself.
        EXPECT_EQ(m_log.ErrorCount(), 0u) << (m_log.Entries().empty() ? "" : m_log.Entries().front().text);
        datatest::ResetAll();
        wag::Resources::SetRoot(m_previousRoot);
    }
    wag::LogCapture m_log;
    std::filesystem::path m_previousRoot;
};

TEST_F(ContentTest, EveryTablePassesTheBootCheck) {
    DataTables::LoadAll(); // the tear-down checks that nothing was refused
    EXPECT_FALSE(Tools::data().empty() || Decors::data().empty() || Frames::data().empty() ||
                 NormalLevels::data().empty() || SpecialLevels::data().empty() || Partners::data().empty());
}

TEST_F(ContentTest, EverySlotHasAFreeToolAndRewardToolsExist) {
    UserData user;
    for (int slot = 1; slot <= 18; ++slot) {
        int basic = user.GetBasicToolForSlot(slot);
        // 0 stands for no tool, so the loop stops here before asking whether tool 0 is free.
        ASSERT_NE(basic, 0) << "slot " << slot;
        EXPECT_TRUE(Tools::IsFreeTool(basic)) << "the first tool of slot " << slot << " must be free";
    }
    EXPECT_TRUE(Tools::IsFreeTool(1)) << "the starting tool";
    EXPECT_GE(Tools::reward().size(), 1u);
    for (const auto& tool : Tools::data()) {
        EXPECT_GE(tool.slotId, 1);
        EXPECT_LE(tool.slotId, 18);
        EXPECT_FALSE(tool.name.empty()) << "tool " << tool.id;
    }
    // Only the sizes are compared: with no overlap between the two groups, each tool is either
    // free or a reward.
    EXPECT_EQ(Tools::free().size() + Tools::reward().size(), Tools::data().size());
}

TEST_F(ContentTest, NormalLevelsCoverEveryTemplateWithValidReferences) {
    // The row count together with the lookup of each id below rules out gaps, duplicates and stray
    // ids.
    ASSERT_EQ(NormalLevels::rawData().size(), size_t(Const::MAX_NORMAL_LEVEL));
    std::set<int> given;
    int tips = 0, specials = 0;
    for (int id = 1; id <= Const::MAX_NORMAL_LEVEL; ++id) {
        const NormalLevelData* level = NormalLevels::data().Find(id);
        ASSERT_NE(level, nullptr) << "level " << id;
        EXPECT_GT(level->pet_model, 0);
        EXPECT_GT(level->reward, 0);
        EXPECT_GE(level->prefab_id, 0);
        EXPECT_LE(level->prefab_id, Const::MAX_NORMAL_LEVEL);
        // 0 means the level hands over nothing. The set remembers the tools given so far, and
        // insert reports false for one that was already there.
        if (level->receive_tool != 0) {
            EXPECT_TRUE(Tools::data().Has(level->receive_tool)) << "level " << id;
            EXPECT_TRUE(given.insert(level->receive_tool).second) << "tool given twice at level " << id;
        }
        // HasTip and IsSpecialLevelNext count as 0 or 1 here, so the sums are numbers of levels.
        tips += NormalLevels::HasTip(id);
        specials += NormalLevels::IsSpecialLevelNext(id);
    }
    // Every free tool but the starter is handed over by some level.
    for (const auto& tool : Tools::free()) {
        // Tool 1 is the one the player starts with, so no level has to give it.
        if (tool.id != 1) {
            EXPECT_TRUE(given.contains(tool.id)) << "free tool " << tool.id << " is never given";
        }
    }
    EXPECT_GT(tips, 0);
    EXPECT_GT(specials, 0);
    EXPECT_EQ(NormalLevels::PrefabId(1), 1) << "prefab_id 0 means the level's own template";
    EXPECT_NE(NormalLevels::PrefabId(Const::MAX_NORMAL_LEVEL), Const::MAX_NORMAL_LEVEL)
        << "some share templates";
    // The last row leads smoothly into what the levels past the table pay.
    EXPECT_LE(NormalLevels::Reward(Const::MAX_NORMAL_LEVEL), Const::MAX_NORMAL_LEVEL_REWARD);
}

TEST_F(ContentTest, SpecialLevelsHaveTheirTexts) {
    // As with the normal levels, a matching count and a hit for each id mean the ids run from 1
    // without a gap.
    ASSERT_EQ(SpecialLevels::rawData().size(), size_t(Const::MAX_SPECIAL_LEVEL));
    for (int id = 1; id <= Const::MAX_SPECIAL_LEVEL; ++id) {
        const SpecialLevelData* level = SpecialLevels::data().Find(id);
        ASSERT_NE(level, nullptr) << "special level " << id;
        EXPECT_GT(level->pet_model, 0);
        EXPECT_GT(level->reward, 0);
        EXPECT_FALSE(level->asking_text.empty() || level->play_text.empty() || level->level_title.empty());
    }
}

TEST_F(ContentTest, RewardsAndPricesRise) {
    // Compares neighbours in the order of the rows, and strictly, so two equal prices fail. An
    // empty table would pass without one comparison, which is why decorations and frames are
    // checked for rows first.
    auto rising = [](const auto& rows, auto value, const char* what) {
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GT(value(rows[i]), value(rows[i - 1])) << what << " row " << i + 1;
    };
    ASSERT_FALSE(Decors::rawData().empty());
    ASSERT_FALSE(Frames::rawData().empty());
    rising(
        Decors::rawData(), [](const DecorData& d) { return d.price; }, "decoration price");
    rising(
        Frames::rawData(), [](const FrameData& f) { return f.price; }, "frame price");
    rising(
        SpecialLevels::rawData(), [](const SpecialLevelData& s) { return s.reward; }, "special reward");
    const auto& levels = NormalLevels::rawData();
    // Normal levels may pay the same as the one before, so only a drop fails here; the comparison
    // of last with first then rules out a table that is flat throughout.
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_GE(levels[i].reward, levels[i - 1].reward);
    EXPECT_GT(levels.back().reward, levels.front().reward);
}

TEST_F(ContentTest, PartnersHaveNamesAndSecurePolicyAddresses) {
    ASSERT_FALSE(Partners::data().empty());
    for (const auto& partner : Partners::data()) {
        EXPECT_FALSE(partner.name.empty());
        EXPECT_TRUE(partner.privacy_url.starts_with("https://")) << partner.privacy_url;
    }
}

} // namespace

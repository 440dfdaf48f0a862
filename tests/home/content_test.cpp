// A table row that names a model the content lacks: the loader says which one, once, and the home
// room goes on without it to the end of its chain.
#include "HomeFixture.h"

#include "engine/resources/JsonText.h"
#include "game/level/GameController.h"

using namespace wag;
using namespace wag::test;

namespace {

// A row breaks the content in one of two ways: table, row and member rewrite one record, or
// removed deletes a file. An empty string in table or removed switches that step off. level, type
// and scene make up the data home is opened with, and taps are the buttons that lead from there to
// the start panel.
struct Missing {
    const char* name;
    std::string table;   // the data table changed ("" for none)
    int row;             // its record's id
    const char* member;  // set to a model id that has no template
    std::string removed; // a content file taken away ("" for none)
    int level;
    LevelType type;
    SceneType scene;
    std::vector<std::string> taps;
    // Without the "error " prefix, which the test puts in front when it compares.
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Missing; failures then print the row's name instead of raw bytes.
void PrintTo(const Missing& m, std::ostream* os) {
    *os << m.name;
}

class MissingModel : public HomeFixture, public ::testing::WithParamInterface<Missing> {};

// The content is broken before Boot, so the game comes up on the changed files. The test then
// walks the whole chain and starts a level, which shows that the error did not stop the room.
TEST_P(MissingModel, IsNamedOnceAndTheRoomGoesOn) {
    const Missing& m = GetParam();
    if (!m.table.empty()) {
        std::string why;
        std::ifstream in(res / ("Data/" + m.table + ".json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto rows = JsonText::Parse(text, why);
        ASSERT_TRUE(rows) << why;
        // Edits the parsed rows in place. If no record had this id, the table would go back
        // unchanged and the error check at the end would fail.
        for (auto& r : *rows)
            if (r["id"] == m.row) r[m.member] = 99;
        Write("Data/" + m.table + ".json", rows->dump());
    }
    // A path that does not exist is no failure for remove; it would show only as the expected
    // error not coming.
    if (!m.removed.empty()) std::filesystem::remove(res / m.removed);
    Boot();
    // A special row's level does not count normal levels, so the player's own counter stays at 1
    // there.
    User::data().current_normal_level = m.type == LevelType::NORMAL ? m.level : 1;
    // Drops what booting wrote, leaving the lines of the room opened next.
    journal.clear();
    Open(HomeSceneData(LevelData(m.level, m.type), m.scene));
    for (const std::string& tap : m.taps)
        Tap(tap);
    ASSERT_TRUE(WaitFor("StartUI shown", 1800)) << ::testing::PrintToString(journal);
    // Not every row's chain brings an ad, so it is closed only if one was shown.
    if (Saw("ad_shown interstitial")) Tap("AdClose");
    Tap("Start");
    ASSERT_TRUE(RunUntil([] { return GameController::instance() != nullptr; }));
    // Compares the whole list: a repeated report or any other error fails as well.
    EXPECT_EQ(Errors(), std::vector<std::string>{"error " + m.error});
}

// The 99 in the expected texts is the id the test writes into the table, while the 2 is that of
// the removed tool file. The row names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Home, MissingModel,
                         ::testing::Values(Missing{"ThePatient",
                                                   "NormalLevel",
                                                   4,
                                                   "pet_model",
                                                   "",
                                                   4,
                                                   LevelType::NORMAL,
                                                   SceneType::START,
                                                   {},
                                                   "Pet model not exist 99"},
                                           Missing{"TheHealedPatient",
                                                   "NormalLevel",
                                                   7,
                                                   "pet_model",
                                                   "",
                                                   7,
                                                   LevelType::NORMAL,
                                                   SceneType::COMPLETED,
                                                   {"Next"},
                                                   "Pet model not exist 99"},
                                           Missing{"TheSpecialGuest",
                                                   "SpecialLevel",
                                                   1,
                                                   "pet_model",
                                                   "",
                                                   1,
                                                   LevelType::SPECIAL,
                                                   SceneType::COMPLETED,
                                                   {"Next", "QuitUpgrade"},
                                                   "Pet model not exist 99"},
                                           Missing{"TheOfferedTool",
                                                   "",
                                                   0,
                                                   "",
                                                   "Home/Tools/Tool 2.json",
                                                   1,
                                                   LevelType::NORMAL,
                                                   SceneType::COMPLETED,
                                                   {"Next", "LoseTool"},
                                                   "Tool model not exist 2"}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

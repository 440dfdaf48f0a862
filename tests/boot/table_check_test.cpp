// The boot path's table check: after the first frame (whose splash needs no table), still before the
// boot scene's own start-up, each bad file named.
#include "apps/common/Boot.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/data/DataTestSupport.h"

#include <fstream>

namespace {

// Stands in for the boot scene's controller: notes how many errors were out when it started.
class BootWatcher : public wag::Component {
public:
    static inline const wag::LogCapture* log = nullptr;
    static inline std::optional<size_t> errorsAtFirstRun;

protected:
    void OnFirstRun() override { errorsAtFirstRun = log->ErrorCount(); }
};

class BootTableCheck : public datatest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        BootWatcher::log = &m_log;
        BootWatcher::errorsAtFirstRun.reset();
        std::filesystem::create_directories(m_dir / "res" / "Scenes");
        std::ofstream(m_dir / "res" / "Scenes" / "Splash.json")
            << R"({"objects": [{"name": "Main", "components": [{"type": "BootWatcher"}]}]})";
    }
    void TearDown() override {
        BootWatcher::log = nullptr;
        ScratchTest::TearDown();
    }
    void Boot() {
        wag::AppOptions o;
        o.dataDir = m_dir / "data";
        o.resources = m_dir / "res";
        o.scene = "Splash";
        wag::Boot(m_engine, o);
        wag::TypeRegistry::Register<BootWatcher>("BootWatcher");
    }

    wag::LogCapture m_log;
    wag::Engine m_engine{{.deterministic = true, .headless = true}};
};

TEST_F(BootTableCheck, EveryBadTableIsNamedAfterTheFirstFrameBeforeTheBootSceneStarts) {
    // Two broken, the rest missing: all seven are told.
    WriteTable("Tools", R"([{"id": 1, "name": "A", "slotId": "one", "require_video": 0}])");
    WriteTable("Frames", R"([{"id": 1, "slotId": 1)");
    Boot();
    m_engine.RunFrame();
    ASSERT_NE(m_engine.FindByName("Main"), nullptr) << "the first frame shows the boot scene";
    EXPECT_EQ(m_log.ErrorCount(), 0u) << "the first frame reads no table: " << m_log.Entries().front().text;

    m_engine.RunFrame();
    for (const char* file :
         {"Data/Tools.json", "Data/Decors.json", "Data/Frames.json", "Data/NormalLevel.json",
          "Data/SpecialLevel.json", "Data/Partner.json", "Data/Localization.json"})
        EXPECT_TRUE(m_log.HasError(file)) << file;
    ASSERT_TRUE(BootWatcher::errorsAtFirstRun.has_value()) << "the boot scene started in the second frame";
    EXPECT_EQ(*BootWatcher::errorsAtFirstRun, m_log.ErrorCount())
        << "the check came before the scene's start";
}

} // namespace

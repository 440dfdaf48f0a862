// The three managers as the services template places them: the first of each lives through scene
// loads, a later copy (the boot scene opened again) removes its own object at once. And the pause
// notification they listen to.
#include "AnalyticsFixture.h"

#include "apps/common/Boot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/services/analytics/FirebaseManager.h"

using namespace analyticstest;

class ManagersTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        wag::RegisterAllTypes();
        m_services = wag::Templates::Load("Services");
        ASSERT_TRUE(m_services);
    }
    // What opening a new main scene does to the scene the managers were made in.
    void LoadNewScene(const char* name) {
        wag::Scene* old = m_engine->ActiveScene();
        m_engine->SetActiveScene(&m_engine->CreateScene(name));
        if (old) m_engine->UnloadScene(*old);
        Frames(1);
    }
    std::shared_ptr<const wag::Template> m_services;
};

TEST_F(ManagersTest, TheFirstOfEachSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    LoadNewScene("Main");
    wag::Templates::Instantiate(*m_services);
    FacebookManager* facebook = FacebookManager::instance();
    AdjustManager* adjust = AdjustManager::instance();
    FirebaseManager* firebase = FirebaseManager::instance();
    ASSERT_TRUE(facebook && adjust && firebase);
    EXPECT_FALSE(firebase->ready);

    struct Copy {
        const char* type;
        std::function<size_t()> count;
        std::function<bool()> same;
    };
    const Copy copies[] = {
        {"FacebookManager", [&] { return m_engine->FindObjectsOfType<FacebookManager>().size(); },
         [&] { return FacebookManager::instance() == facebook; }},
        {"AdjustManager", [&] { return m_engine->FindObjectsOfType<AdjustManager>().size(); },
         [&] { return AdjustManager::instance() == adjust; }},
        {"FirebaseManager", [&] { return m_engine->FindObjectsOfType<FirebaseManager>().size(); },
         [&] { return FirebaseManager::instance() == firebase; }},
    };
    for (const char* scene : {"Home", "Main"}) {
        SCOPED_TRACE(scene);
        LoadNewScene(scene);
        // The boot scene again: its copies go at once, before any frame runs.
        if (std::string(scene) == "Main") wag::Templates::Instantiate(*m_services);
        for (const Copy& c : copies) {
            SCOPED_TRACE(c.type);
            EXPECT_EQ(c.count(), 1u);
            EXPECT_TRUE(c.same());
        }
    }
    ASSERT_EQ(FacebookManager::instance(), facebook);
    EXPECT_EQ(facebook->Object().GetScene(), &m_engine->PersistentScene());
}

TEST_F(ManagersTest, ACopyOfTheAttributionManagerNeverTakesTheLiveOnesPlace) {
    LoadNewScene("Main");
    wag::Templates::Instantiate(*m_services);
    AdjustManager* live = AdjustManager::instance();
    wag::Templates::Instantiate(*m_services); // its copy goes, and with it nothing of the live one's
    Frames(1);
    ASSERT_EQ(AdjustManager::instance(), live);
    SetNow(FIRST_OPEN + std::chrono::days(4));
    wag::AppFocus::NotifyPause(false); // swallowed by the live one
    wag::AppFocus::NotifyPause(true);
    wag::AppFocus::NotifyPause(false);
    EXPECT_EQ(sent, std::vector<std::string>{std::string("attribution:") + AdjustManager::D3_RETAINED});
    // The milestone hooks still reach the live manager.
    sent.clear();
    User::data().reward_video_watched = 4;
    User::data().RewardedWatched();
    EXPECT_EQ(sent.size(), 1u);
}

TEST(AppFocus, ListenersHearEachChangeOnceAndCanLeaveWhileHearing) {
    wag::AppFocus::ResetForTests();
    std::vector<std::string> heard;
    int second = 0;
    const int first = wag::AppFocus::AddPauseListener([&](bool paused) {
        heard.push_back(std::string("a:") + (paused ? "pause" : "resume"));
        if (paused) wag::AppFocus::RemovePauseListener(second); // leaves before its turn
    });
    second = wag::AppFocus::AddPauseListener(
        [&](bool paused) { heard.push_back(std::string("b:") + (paused ? "pause" : "resume")); });
    struct Step {
        bool paused;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {false, {"a:resume", "b:resume"}}, // the launch's resume is heard
        {false, {}},                       // focus and foreground for the same return
        {true, {"a:pause"}},
        {true, {}},
        {false, {"a:resume"}},
    };
    for (const Step& s : steps) {
        heard.clear();
        wag::AppFocus::NotifyPause(s.paused);
        EXPECT_EQ(heard, s.expected);
    }
    wag::AppFocus::RemovePauseListener(first);
    wag::AppFocus::NotifyPause(true);
    EXPECT_EQ(heard, std::vector<std::string>{"a:resume"});
    wag::AppFocus::ResetForTests();
}

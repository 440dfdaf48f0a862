#include "TempContent.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

TEST(Scenes, LoadCompletesNextFrameSingleReplacesAdditiveStacks) {
    TempContent content;
    content.Write("Scenes/Home.json", R"({"objects": [{"name": "HomeRoot"}, {"name": "Second"}]})");
    content.Write("Scenes/Popup.json", R"({"objects": [{"name": "PopupRoot"}]})");
    Engine e({.deterministic = true, .headless = true});
    auto& sm = SceneManager::Of(e);
    std::vector<std::string> loaded;
    sm.AddLoadedListener([&](Scene& s, LoadMode m) {
        loaded.push_back(s.Name() + (m == LoadMode::Single ? ":single" : ":additive"));
    });
    SceneObject* kept = e.CreateObject("Manager");
    e.KeepAcrossLoads(kept);
    SceneObject* old = e.CreateObject("OldThing");

    sm.Load("Home", LoadMode::Single);
    EXPECT_EQ(e.FindByName("HomeRoot"), nullptr) << "not before the next frame";
    e.RunFrame();
    ASSERT_EQ(loaded, (std::vector<std::string>{"Home:single"}));
    Scene* home = e.FindSceneByName("Home");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->RootObjects().size(), 2u);
    EXPECT_EQ(home->RootObjects()[0]->Name(), "HomeRoot");
    EXPECT_EQ(e.ActiveScene(), home);
    EXPECT_EQ(e.FindByName("OldThing"), nullptr);
    (void)old;
    EXPECT_EQ(e.FindByName("Manager"), kept);

    sm.Load("Popup", LoadMode::Additive);
    e.RunFrame();
    EXPECT_TRUE(e.FindByName("PopupRoot"));
    EXPECT_TRUE(e.FindByName("HomeRoot"));
    EXPECT_EQ(e.ActiveScene(), home);
    sm.UnloadAsync(*e.FindSceneByName("Popup"));
    EXPECT_EQ(e.FindByName("PopupRoot"), nullptr);
    e.RunFrame();
    EXPECT_EQ(e.FindSceneByName("Popup"), nullptr);

    LogCapture log;
    sm.Load("Nowhere", LoadMode::Single);
    e.RunFrame();
    EXPECT_TRUE(log.HasError("Nowhere"));
    EXPECT_TRUE(e.FindByName("HomeRoot")) << "a failed load leaves the scene as it was";
}

/*
 * Drives SceneManager through loads and unloads and checks which objects, scenes and active scene
 * remain. Load only files a request and Engine::RunFrame carries it out, so the tests run a frame
 * before looking at results. A name such as Home is read from Scenes/Home.json, which holds either
 * a list under "objects" or a plain template. Templates::InstantiateScene fills a given scene
 * without the manager.
 */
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
    // A single load clears out the old objects; this call is what lets Manager survive while
    // OldThing goes.
    e.KeepAcrossLoads(kept);
    SceneObject* old = e.CreateObject("OldThing");

    sm.Load("Home", LoadMode::Single);
    EXPECT_EQ(e.FindByName("HomeRoot"), nullptr) << "not before the next frame";
    e.RunFrame();
    // The exact list also shows that the listener ran once.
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
    // Takes effect in two steps: its objects can no longer be found right after the call, and the
    // scene itself is gone after the next frame.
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

TEST(Scenes, APlainTemplateLoadsAsASceneWithItsRootAsTheOnlyRootObject) {
    TempContent content;
    content.Write("Scenes/Home.json", R"({"objects": [{"name": "HomeRoot"}]})");
    content.Write("Scenes/Popup.json", R"({"name": "PopupRoot", "children": [{"name": "Panel"}]})");
    Engine e({.deterministic = true, .headless = true});
    auto& sm = SceneManager::Of(e);
    sm.Load("Home", LoadMode::Single);
    e.RunFrame();
    Scene* home = e.FindSceneByName("Home");
    ASSERT_TRUE(home);

    // Additive: the popup's objects land in its own scene though Home stays the active one.
    sm.Load("Popup", LoadMode::Additive);
    e.RunFrame();
    // The scene takes its name from the file, Popup, and the root object from the template's own
    // name, PopupRoot.
    Scene* popup = e.FindSceneByName("Popup");
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->RootObjects().size(), 1u);
    SceneObject* root = popup->RootObjects()[0];
    EXPECT_EQ(root->Name(), "PopupRoot");
    ASSERT_TRUE(root->FindChild("Panel"));
    EXPECT_EQ(root->FindChild("Panel")->GetScene(), popup);
    ASSERT_EQ(home->RootObjects().size(), 1u);
    EXPECT_EQ(home->RootObjects()[0]->Name(), "HomeRoot");
    EXPECT_EQ(e.ActiveScene(), home);

    // Straight into a scene that is not the active one: the same, and the active scene is left alone.
    Scene& side = e.CreateScene("Side");
    auto t = Templates::Load("Scenes/Popup");
    ASSERT_TRUE(t);
    // Takes its target as an argument, so the result does not hang on which scene is active.
    auto roots = Templates::InstantiateScene(*t, side);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetScene(), &side);
    EXPECT_EQ(side.RootObjects().size(), 1u);
    EXPECT_EQ(e.ActiveScene(), home);
    EXPECT_EQ(home->RootObjects().size(), 1u);

    // A scene file is not a template: it neither instantiates as one nor nests in one.
    content.Write("Holder.json", R"({"name": "Holder", "children": [{"template": "Scenes/Home"}]})");
    LogCapture log;
    // Loading the scene file works and gives a template object; the refusal comes from
    // Instantiate, which returns null.
    EXPECT_EQ(Templates::Instantiate(*Templates::Load("Scenes/Home")), nullptr);
    EXPECT_TRUE(log.HasError("a scene cannot be instantiated as a template"));
    // Nested templates are resolved while loading, so here the load itself fails, and the message
    // names both the holder's file and the scene.
    EXPECT_FALSE(Templates::Load("Holder"));
    EXPECT_TRUE(log.HasError("Holder.json: Holder: \"Scenes/Home\" is a scene, not a template"));
}

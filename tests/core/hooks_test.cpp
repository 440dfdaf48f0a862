#include "Recorder.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
std::vector<std::string> RunFrames(Engine& e, Journal& j, int frames) {
    for (int i = 0; i < frames; ++i)
        e.RunFrame();
    return j.lines;
}
} // namespace

TEST(Hooks, OrderOverALifeIsPinned) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("A");
    o->AddComponent<Recorder>(j, "a"); // created between frames: first run in frame 1
    e.RunFrame();                      // frame 1: 1/60 s -> no physics step yet
    e.RunFrame();                      // frame 2: 2/60 s -> one step (0.02)
    o->SetActive(false);
    o->SetActive(true);
    e.Destroy(o);
    e.RunFrame();
    const std::vector<std::string> expected = {
        "a:create@0", "a:enable@0",  "a:first@1",  "a:frame@1",   "a:step@2",
        "a:frame@2",  "a:disable@2", "a:enable@2", "a:disable@2", "a:destroy@2",
    };
    EXPECT_EQ(j.lines, expected);
}

TEST(Hooks, ObjectCreatedDuringAFrameFirstRunsNextFrame) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* spawner = e.CreateObject("spawner")->AddComponent<Recorder>(j, "s");
    spawner->onFrame = [&](Recorder& r) {
        if (r.GetEngine().GetClock().frame == 1)
            r.GetEngine().CreateObject("child")->AddComponent<Recorder>(j, "c");
    };
    RunFrames(e, j, 2);
    EXPECT_TRUE(j.Has("c:create@1"));
    EXPECT_TRUE(j.Has("c:enable@1"));
    EXPECT_FALSE(j.Has("c:frame@1"));
    EXPECT_TRUE(j.Has("c:first@2"));
    EXPECT_TRUE(j.Has("c:frame@2"));
}

TEST(Hooks, InactiveObjectGetsNoHooksUntilActivated) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* parent = e.CreateObject("P");
    parent->SetActive(false);
    SceneObject* child = e.CreateObject("C", parent);
    child->AddComponent<Recorder>(j, "c");
    RunFrames(e, j, 3);
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    RunFrames(e, j, 1);
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"c:create@3", "c:enable@3", "c:first@4", "c:step@4", "c:frame@4"}));
}

TEST(Hooks, DisabledComponentDefersFirstRunUntilEnabled) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* r = e.CreateObject("A")->AddComponent<Recorder>(j, "a");
    r->SetEnabled(false);
    RunFrames(e, j, 2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create@0", "a:enable@0", "a:disable@0"}));
    r->SetEnabled(true);
    RunFrames(e, j, 1);
    EXPECT_TRUE(j.Has("a:first@3"));
}

TEST(Hooks, HeldHooksFireOnceWholeTreeIsBuilt) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* root;
    {
        Engine::HookHold hold(e);
        root = e.CreateObject("root");
        auto* r = root->AddComponent<Recorder>(j, "root");
        r->onCreate = [&](Recorder&) { j.Add(root->FindChild("kid") ? "kid visible" : "kid missing"); };
        e.CreateObject("kid", root)->AddComponent<Recorder>(j, "kid");
        EXPECT_TRUE(j.lines.empty());
    }
    e.ActivateTree(*root);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"root:create@0", "kid visible", "root:enable@0",
                                                 "kid:create@0", "kid:enable@0"}));
}

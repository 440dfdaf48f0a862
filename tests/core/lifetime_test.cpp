#include "Recorder.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

TEST(Lifetime, HandlesReadNullAtOnceAndMemoryLivesUntilFrameEnd) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(j, "a");
    ObjectRef ho(o);
    Ref<Recorder> hr(r);
    SceneObject* child = e.CreateObject("kid", o);
    ObjectRef hc(child);
    e.Destroy(o);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_EQ(e.FindByName("A", true), nullptr);
    EXPECT_EQ(o->Name(), "A") << "still in memory during the frame";
    e.RunFrame();
    EXPECT_FALSE(ho);
    // A new object may reuse the slot; the old handle must not see it.
    SceneObject* fresh = e.CreateObject("B");
    EXPECT_FALSE(ho);
    EXPECT_EQ(ObjectRef(fresh).Get(), fresh);
}

TEST(Lifetime, DestroyDuringIterationSkipsTheRestOfTheFrame) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* killer = e.CreateObject("K")->AddComponent<Recorder>(j, "k");
    auto* victim = e.CreateObject("V")->AddComponent<Recorder>(j, "v");
    killer->onFrame = [&](Recorder& r) {
        r.GetEngine().Destroy(&victim->Object());
        r.GetEngine().Destroy(&r.Object()); // itself too
    };
    e.RunFrame();
    e.RunFrame();
    EXPECT_TRUE(j.Has("v:first@1"));
    EXPECT_FALSE(j.Has("v:frame@1"));
    EXPECT_TRUE(j.Has("v:destroy@1"));
    EXPECT_TRUE(j.Has("k:destroy@1"));
    EXPECT_FALSE(j.Has("k:frame@2"));
}

TEST(Lifetime, DestroyingAComponentKeepsTheObject) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(j, "a");
    e.Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    e.RunFrame();
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(e.FindByName("A"), o);
}

TEST(Lifetime, SearchesSeeActiveObjectsUnlessAsked) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* a = e.CreateObject("Worm");
    a->SetTag("Worm");
    SceneObject* b = e.CreateObject("Worm", a);
    b->SetTag("Worm");
    b->AddComponent<Recorder>(j, "b");
    SceneObject* c = e.CreateObject("Hidden");
    c->SetTag("Worm");
    c->SetActive(false);
    EXPECT_EQ(e.FindAllWithTag("Worm").size(), 2u);
    EXPECT_EQ(e.FindAllWithTag("Worm", true).size(), 3u);
    EXPECT_EQ(e.FindByName("Hidden"), nullptr);
    EXPECT_EQ(e.FindByName("Hidden", true), c);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    a->SetActive(false);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<Recorder>(true), nullptr);
}

TEST(Lifetime, KeptObjectsSurviveUnloadingTheirScene) {
    Engine e({.deterministic = true, .headless = true});
    Scene& s = e.CreateScene("Level");
    e.SetActiveScene(&s);
    SceneObject* keep = e.CreateObject("Manager");
    SceneObject* lose = e.CreateObject("Prop");
    e.KeepAcrossLoads(keep);
    e.UnloadScene(s);
    e.RunFrame();
    EXPECT_EQ(e.FindByName("Manager"), keep);
    EXPECT_EQ(e.FindByName("Prop"), nullptr);
    (void)lose;
    EXPECT_TRUE(keep->GetScene()->IsPersistent());
}

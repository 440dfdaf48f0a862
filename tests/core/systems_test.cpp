/*
 * Checks how an Engine orders the EngineSystem objects added to it and how it calls them phase by
 * phase within one frame. The test systems write a line to a shared Journal for the phases they
 * override, so after one RunFrame the journal shows both phase order and system order. The tests
 * own the systems and hand the engine raw pointers, so each test takes its systems out before they
 * are destroyed.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// Writes each frame phase it is called for.
class Probe final : public EngineSystem {
public:
    Probe(Journal& j, std::string name, int order) : m_journal(j), m_name(std::move(name)), m_order(order) {}
    int FrameOrder() const override { return m_order; }
    void OnFrameStart(Engine&) override { m_journal.Add("start " + m_name); }
    void OnPhysicsStep(Engine&, double) override { m_journal.Add("step " + m_name); }
    void OnLateFrame(Engine&) override { m_journal.Add("late " + m_name); }
    void OnAnimate(Engine&) override { m_journal.Add("animate " + m_name); }
    void OnRender(Engine&) override { m_journal.Add("render " + m_name); }

private:
    Journal& m_journal;
    std::string m_name;
    int m_order;
};
// Declares no FrameOrder, so it gets the default place. The journal pointer has to be set before
// the first frame, since OnFrameStart dereferences it.
struct Plain final : EngineSystem {
    Journal* journal = nullptr;
    std::string name;
    void OnFrameStart(Engine&) override { journal->Add("start " + name); }
};
} // namespace

// Systems run in their declared place in every phase, whatever order they were first used in.
TEST(Systems, RunInTheirDeclaredPlaceInEveryPhase) {
    Journal j;
    // Not headless, because the render phase is left out in a headless engine, as the expected
    // lines of the next test show.
    Engine e({.deterministic = true, .headless = false});
    const std::vector<std::pair<std::string, int>> declared = {
        {"input", SystemOrder::INPUT},         {"scene", SystemOrder::SCENE_LOADS},
        {"physics", SystemOrder::PHYSICS},     {"tweens", SystemOrder::TWEENS},
        {"particles", SystemOrder::PARTICLES}, {"paint", SystemOrder::PAINT},
        {"animation", SystemOrder::ANIMATION}, {"ui", SystemOrder::UI},
        {"render", SystemOrder::RENDER},       {"audio", SystemOrder::AUDIO},
    };
    std::vector<std::unique_ptr<EngineSystem>> systems;
    for (const int i : {5, 9, 0, 7, 2, 8, 1, 6, 4, 3}) { // a scrambled first use
        // The vector may move its unique_ptrs as it grows, but the probes themselves stay put, so
        // the engine's pointers remain valid.
        systems.push_back(std::make_unique<Probe>(j, declared[i].first, declared[i].second));
        e.AddSystem(systems.back().get());
    }
    // Two that declare nothing: after the engine's own, in the order added.
    for (const char* name : {"game b", "game a"}) {
        auto p = std::make_unique<Plain>();
        p->journal = &j;
        p->name = name;
        e.AddSystem(p.get());
        systems.push_back(std::move(p));
    }
    e.RunFrame(Clock::FIXED_STEP); // one physics step
    std::vector<std::string> expected;
    for (const char* phase : {"start", "step", "late", "animate", "render"}) {
        for (auto& [name, order] : declared)
            expected.push_back(std::string(phase) + " " + name);
        // Plain overrides the start phase alone, so the journal holds 5 x 10 + 2 = 52 lines.
        if (std::string(phase) == "start") {
            expected.push_back("start game b");
            expected.push_back("start game a");
        }
    }
    EXPECT_EQ(j.lines, expected);
    for (auto& s : systems)
        e.RemoveSystem(s.get());
}

TEST(Systems, OneFirstUsedMidPhaseJoinsFromTheNextPhase) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    Probe audio(j, "audio", SystemOrder::AUDIO);
    Probe input(j, "input", SystemOrder::INPUT);
    // Uses the input system for the first time in its late phase; input sorts before it.
    struct Joiner final : EngineSystem {
        Journal* journal = nullptr;
        Engine* engine = nullptr;
        EngineSystem* late = nullptr;
        int FrameOrder() const override { return SystemOrder::TWEENS; }
        // Adding input here puts it ahead of the joiner while the late phase is still going
        // through the systems. Audio must still get its one late call, and input must wait for the
        // animate phase, where it comes before audio.
        void OnLateFrame(Engine&) override {
            journal->Add("late joiner");
            engine->AddSystem(late);
        }
    } joiner;
    joiner.journal = &j;
    joiner.engine = &e;
    joiner.late = &input;
    e.AddSystem(&audio);
    e.AddSystem(&joiner);
    e.RunFrame(0); // no physics step
    EXPECT_EQ(j.lines, (std::vector<std::string>{"start audio", "late joiner", "late audio", "animate input",
                                                 "animate audio"}));
    e.RemoveSystem(&joiner);
    e.RemoveSystem(&input);
    e.RemoveSystem(&audio);
}

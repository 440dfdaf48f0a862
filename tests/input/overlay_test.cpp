// A layer over every scene (a full-screen ad) takes the pointer reads while it is up, including
// those of the frame in which it goes away: the tap that closes it is not also a tap beneath.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

struct Reads {
    bool down, up;
};

class Overlay : public ::testing::Test {
protected:
    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;
    InputSystem& system = engine.Service<InputSystem>();
    void SetUp() override { system.SetSource(&input); }
    // One frame's input: a press and its release, as a quick click delivers them.
    Reads Click(const std::function<void()>& duringFrame = {}) {
        input.Press({10, 10});
        system.OnFrameStart(engine);
        if (duringFrame) duringFrame();
        const bool down = system.PointerDown();
        input.Release();
        system.OnFrameStart(engine);
        return {down, system.PointerUp()};
    }
};

TEST_F(Overlay, TakesThePointerWhileUpAndInTheFrameItGoes) {
    const Reads bare = Click();
    EXPECT_TRUE(bare.down && bare.up);

    const int ad = system.AddOverlay();
    const Reads covered = Click();
    EXPECT_FALSE(covered.down || covered.up);

    // The press of the frame the overlay is removed in stays the overlay's.
    input.Press({10, 10});
    system.OnFrameStart(engine);
    system.RemoveOverlay(ad);
    EXPECT_FALSE(system.PointerDown()) << "the closing tap reached the game";
    input.Release();
    system.OnFrameStart(engine);
    EXPECT_TRUE(system.PointerUp()) << "input after the overlay is the game's again";
    EXPECT_TRUE(Click().down);
}

TEST_F(Overlay, TheNewestOverlayGetsTheBackKey) {
    const int first = system.AddOverlay(), second = system.AddOverlay();
    input.Back();
    system.OnFrameStart(engine);
    EXPECT_TRUE(system.BackTakenBy(second));
    EXPECT_FALSE(system.BackTakenBy(first));
    EXPECT_FALSE(system.BackPressed());
}

} // namespace
} // namespace wag

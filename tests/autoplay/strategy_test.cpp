// The grabbing tools' play on a bare stage: a camera, a tool and two ticks. A tool that follows the
// finger is brought onto the nearest tick; a target that never grips, or that the tool cannot reach
// (it stays where it is however the finger drags), is left for the other one.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/Strategy.h"
#include "engine/input/DragMover.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace wag;

TEST(GrabStrategy, LinesTheToolUpWithATickAndLeavesOneThatDoesNotGrip) {
    struct Case {
        const char* name;
        bool followsFinger; // with a drag mover, as the real tools have
    };
    for (const Case c : {Case{"a tool that follows the finger", true}, Case{"a tool held back", false}}) {
        SCOPED_TRACE(c.name);
        Engine e({.deterministic = true, .headless = true});
        SceneObject* eye = e.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        SceneObject* tool = e.CreateObject("Pliers");
        tool->GetTransform().SetPosition({0, -0.3f, 2});
        if (c.followsFinger) tool->AddComponent<DragMover>();
        SceneObject* near = e.CreateObject("Near");
        near->SetTag("VeCho");
        near->GetTransform().SetPosition({0.2f, -0.1f, 2});
        SceneObject* far = e.CreateObject("Far");
        far->SetTag("VeCho");
        far->GetTransform().SetPosition({-0.5f, 0.4f, 2});

        ScriptedInput input;
        e.Service<InputSystem>().SetSource(&input);
        GesturePlayer player(input);
        SceneView view(e);
        const auto strategy = Strategies::Named("Pliers")->make();
        auto screen = [&](SceneObject* o) { return glm::vec2(*view.Project(o->GetTransform().Position())); };
        // Which tick each aiming glide heads for, and which the tool reached, in order.
        std::vector<std::string> headedFor, reached;
        auto note = [](std::vector<std::string>& list, const char* what) {
            if (list.empty() || list.back() != what) list.push_back(what);
        };
        for (int frame = 0; frame < 60 * 12; ++frame) {
            if (!player.Busy())
                if (auto g = strategy->Next(view, *tool, {player.Pressed(), input.LastPosition()})) {
                    for (const PointerStep& step : g->Steps())
                        if (step.kind == PointerStep::Glide) {
                            // The finger's way, carried over to where it takes the tool.
                            const glm::vec2 to = screen(tool) + step.to - input.LastPosition();
                            note(headedFor, glm::distance(to, screen(near)) < glm::distance(to, screen(far))
                                                ? "near"
                                                : "far");
                        }
                    player.Play(std::move(*g));
                }
            player.Frame(1.0 / 60);
            e.RunFrame();
            if (glm::distance(screen(tool), screen(near)) < 3) note(reached, "near");
            if (glm::distance(screen(tool), screen(far)) < 3) note(reached, "far");
        }
        ASSERT_GE(headedFor.size(), 2u);
        EXPECT_EQ(headedFor[0], "near");
        EXPECT_EQ(headedFor[1], "far");
        if (c.followsFinger) {
            ASSERT_GE(reached.size(), 2u);
            EXPECT_EQ(reached[0], "near");
            EXPECT_EQ(reached[1], "far");
        } else {
            EXPECT_TRUE(reached.empty());
        }
    }
}

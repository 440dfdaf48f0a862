// Gestures into the scripted input, frame by frame: a press and a release take a frame each, a
// glide moves the finger a step a frame and lands on its target, the pace stays a person's, and a
// finger left down stays down into the next gesture.
#include "apps/autoplay/GesturePlayer.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace wag;

namespace {

// What reaches the game each frame, as "press 10 20", "move 15 20", "release 15 20" (joined by
// "; " within a frame, "-" for a frame without input).
std::vector<std::string> Frames(const std::function<void(GesturePlayer&)>& plan, double frameSeconds,
                                int frames) {
    ScriptedInput input;
    GesturePlayer player(input);
    plan(player);
    std::vector<std::string> out;
    for (int f = 0; f < frames; ++f) {
        player.Frame(frameSeconds);
        std::vector<InputEvent> events;
        input.Poll(events);
        std::string line;
        for (const InputEvent& e : events) {
            const char* kind = e.kind == InputEvent::PointerPress     ? "press"
                               : e.kind == InputEvent::PointerRelease ? "release"
                               : e.kind == InputEvent::PointerMove    ? "move"
                                                                      : "back";
            line += (line.empty() ? "" : "; ") + std::string(kind) + " " +
                    std::to_string(std::lround(e.position.x)) + " " +
                    std::to_string(std::lround(e.position.y));
        }
        out.push_back(line.empty() ? "-" : line);
    }
    return out;
}

// Frames of glide moves from `from` to `to` in `steps` equal steps along x.
std::vector<std::string> MovesX(int from, int to, int steps, int y) {
    std::vector<std::string> out;
    for (int i = 1; i <= steps; ++i)
        out.push_back("move " + std::to_string(from + (to - from) * i / steps) + " " + std::to_string(y));
    return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

constexpr double FRAME = 1.0 / 60;

} // namespace

TEST(GesturePlayer, TurnsGesturesIntoFrameByFrameInput) {
    struct Case {
        const char* name;
        std::function<void(GesturePlayer&)> plan;
        double frameSeconds;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"a tap: press, a pause of 0.08 s (five frames), release",
         [](GesturePlayer& p) {
             p.Play(Gesture().Tap({10, 20}));
         },
         FRAME,
         {"press 10 20", "-", "-", "-", "-", "-", "release 10 20", "-"}},
        {"a glide of 0.2 s is twelve steps that land on the target",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({0, 5}).Glide({120, 5}, 0.2).Release());
         },
         FRAME, Join({{"press 0 5"}, MovesX(0, 120, 12, 5), {"release 120 5", "-"}})},
        {"a glide asked faster than a person moves takes 0.2 s",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({0, 5}).Glide({120, 5}, 0.01).Release());
         },
         FRAME, Join({{"press 0 5"}, MovesX(0, 120, 12, 5), {"release 120 5"}})},
        {"a glide asked slower than a person moves takes 0.6 s",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({0, 5}).Glide({360, 5}, 4).Release());
         },
         FRAME, Join({{"press 0 5"}, MovesX(0, 360, 36, 5), {"release 360 5"}})},
        {"slower frames take fewer, longer steps in the same time",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({0, 5}).Glide({120, 5}, 0.2).Release());
         },
         2 * FRAME, Join({{"press 0 5"}, MovesX(0, 120, 6, 5), {"release 120 5", "-"}})},
        {"a glide starts where the finger is, also from a gesture before",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({30, 5}));
             p.Frame(FRAME); // the press goes out in a frame of its own, before this gesture starts
             p.Play(Gesture().Glide({150, 5}, 0.2));
         },
         FRAME, Join({{"press 30 5; move 40 5"}, MovesX(40, 150, 11, 5), {"-"}})},
        {"a new gesture keeps a finger that is down, down",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({7, 8}));
             p.Frame(FRAME);
             p.Play(Gesture().Hold(0.05));
         },
         FRAME,
         {"press 7 8", "-", "-", "-"}},
        {"cancelling lifts a finger that is down",
         [](GesturePlayer& p) {
             p.Play(Gesture().Press({7, 8}).Hold(1));
             p.Frame(FRAME);
             p.Cancel();
         },
         FRAME,
         {"press 7 8", "release 7 8", "-"}},
        {"cancelling with the finger up sends nothing",
         [](GesturePlayer& p) {
             p.Play(Gesture().Hold(1));
             p.Cancel();
         },
         FRAME,
         {"-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Frames(c.plan, c.frameSeconds, int(c.frames.size())), c.frames);
    }
}

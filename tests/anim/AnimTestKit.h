#pragma once
// Shared bits of the animation tests: a deterministic engine, inline clips, and a component whose
// operations count how often animation events called them.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <string>

namespace wag::test {

class EventProbe : public Component {
public:
    int pings = 0;
    int pongs = 0;
    int* pingsOut = nullptr; // outlives the probe
    void Ping() {
        ++pings;
        if (pingsOut) ++*pingsOut;
    }
    void Pong() { ++pongs; }
    // Takes its whole object away in the middle of the event list.
    void Vanish() { GetEngine().Destroy(&Object()); }
};

inline std::shared_ptr<AnimationClip> ClipFrom(const std::string& json) {
    auto clip = AnimationClip::FromText(json, "inline.anim.json");
    EXPECT_TRUE(clip) << json;
    return clip;
}

// A clip that moves the object's local x from `from` to `to` over `length` seconds.
inline std::string SlideJson(float from, float to, float length = 1, const std::string& wrap = "once") {
    return R"({"wrap": ")" + wrap +
           R"(", "curves": [{"property": "position", "keys": [{"time": 0, "value": [)" +
           std::to_string(from) + R"(, 0, 0]}, {"time": )" + std::to_string(length) + R"(, "value": [)" +
           std::to_string(to) + ", 0, 0]}]}]}";
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationComponents();
        TypeRegistry::Register<EventProbe>("EventProbe")
            .Operation("Ping", &EventProbe::Ping)
            .Operation("Pong", &EventProbe::Pong)
            .Operation("Vanish", &EventProbe::Vanish);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    float X(SceneObject* o) const { return o->GetTransform().LocalPosition().x; }

    Engine engine{{.deterministic = true, .headless = true}};
};

} // namespace wag::test

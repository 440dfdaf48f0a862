// Ready-made tweens of other modules' values: camera field of view, light intensity and colour,
// canvas-group alpha and slider value. Each must land on its end and end quietly with its component.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

namespace wag {
namespace {

// One driven value per row, read as a vec4 so colours and numbers share the table.
struct Target {
    const char* name;
    std::function<Component*(SceneObject&)> add;
    std::function<TweenHandle(Component&)> tween; // to `end` over one second
    std::function<glm::vec4(Component&)> read;
    glm::vec4 start, end;
};

const Color LIGHT_END{0.2f, 0.4f, 0.6f, 0.8f};

const Target TARGETS[] = {
    {"camera field of view", [](SceneObject& o) -> Component* { return o.AddComponent<Camera>(); },
     [](Component& c) { return Tweens::FieldOfView(static_cast<Camera&>(c), 30.0f, 1.0f); },
     [](Component& c) { return glm::vec4(static_cast<Camera&>(c).m_FieldOfView); }, glm::vec4(60.0f),
     glm::vec4(30.0f)},
    {"light intensity", [](SceneObject& o) -> Component* { return o.AddComponent<Light>(); },
     [](Component& c) { return Tweens::Intensity(static_cast<Light&>(c), 3.0f, 1.0f); },
     [](Component& c) { return glm::vec4(static_cast<Light&>(c).Intensity()); }, glm::vec4(1.0f),
     glm::vec4(3.0f)},
    {"light colour", [](SceneObject& o) -> Component* { return o.AddComponent<Light>(); },
     [](Component& c) { return Tweens::Color(static_cast<Light&>(c), LIGHT_END, 1.0f); },
     [](Component& c) { return static_cast<Light&>(c).m_Color.Vec(); }, glm::vec4(1.0f), LIGHT_END.Vec()},
    {"canvas group alpha", [](SceneObject& o) -> Component* { return o.AddComponent<CanvasGroup>(); },
     [](Component& c) { return Tweens::Alpha(static_cast<CanvasGroup&>(c), 0.0f, 1.0f); },
     [](Component& c) { return glm::vec4(static_cast<CanvasGroup&>(c).Alpha()); }, glm::vec4(1.0f),
     glm::vec4(0.0f)},
    {"slider value",
     [](SceneObject& o) -> Component* {
         auto* s = o.AddComponent<Slider>();
         s->m_MaxValue = 10.0f;
         return s;
     },
     [](Component& c) { return Tweens::Value(static_cast<Slider&>(c), 8.0f, 1.0f); },
     [](Component& c) { return glm::vec4(static_cast<Slider&>(c).Value()); }, glm::vec4(0.0f),
     glm::vec4(8.0f)},
};

bool Near(glm::vec4 a, glm::vec4 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

struct World {
    Engine e{{.deterministic = true, .headless = true}};
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.RunFrame();
    }
    size_t Active() { return e.Service<TweenSystem>().Runner().ActiveCount(); }
};

TEST(TypedTweens, EachRunsToItsEndOnTheWayThereAndCompletesOnce) {
    for (const Target& t : TARGETS) {
        SCOPED_TRACE(t.name);
        World w;
        Component& c = *t.add(*w.e.CreateObject("thing"));
        ASSERT_TRUE(Near(t.read(c), t.start));
        int done = 0;
        t.tween(c).SetEase(Ease::Linear).OnComplete([&] { ++done; });
        w.Frames(30);
        EXPECT_TRUE(Near(t.read(c), (t.start + t.end) * 0.5f));
        w.Frames(31);
        EXPECT_TRUE(Near(t.read(c), t.end));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(w.Active(), 0u);
    }
}

TEST(TypedTweens, EachEndsQuietlyWithItsComponentOrObject) {
    enum class End { Component, Object, Kill };
    for (const Target& t : TARGETS) {
        for (End end : {End::Component, End::Object, End::Kill}) {
            SCOPED_TRACE(std::string(t.name) + (end == End::Component ? ", component destroyed"
                                                : end == End::Object  ? ", object destroyed"
                                                                      : ", object's tweens killed"));
            World w;
            SceneObject* o = w.e.CreateObject("thing");
            Component& c = *t.add(*o);
            int done = 0;
            TweenHandle h = t.tween(c).OnComplete([&] { ++done; });
            // Started after it, so it reads the value after each of its updates, up to the frame
            // the component is freed in.
            glm::vec4 seen{0};
            bool watching = true;
            TweenDesc watch;
            watch.duration = 100.0f;
            watch.apply = [&](float) { seen = t.read(c); };
            watch.alive = [&] { return watching; };
            Tweens::Start(std::move(watch), nullptr);
            w.Frames(15);
            const glm::vec4 at = seen;
            EXPECT_TRUE(Near(at, t.read(c)));
            EXPECT_FALSE(Near(at, t.start));
            if (end == End::Kill) {
                EXPECT_EQ(Tweens::Kill(*o), 1);
            } else if (end == End::Component) {
                w.e.Destroy(&c);
            } else {
                w.e.Destroy(o);
            }
            w.Frames(1);
            EXPECT_TRUE(Near(seen, at));
            watching = false;
            w.Frames(60); // freed by now: ASan reports any late write
            if (end == End::Kill) {
                EXPECT_TRUE(Near(t.read(c), at));
            }
            EXPECT_FALSE(h.IsActive());
            EXPECT_EQ(done, 0);
            EXPECT_EQ(w.Active(), 0u);
        }
    }
}

} // namespace
} // namespace wag

namespace wag {
namespace {

// Through SetValue, as a finger would: kept in range, and listeners hear each step.
TEST(TypedTweens, SliderValueIsClampedAndHeardAllTheWay) {
    World w;
    auto* slider = w.e.CreateObject("bar")->AddComponent<Slider>();
    slider->m_MaxValue = 10.0f;
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });
    Tweens::Value(*slider, 20.0f, 0.5f).SetEase(Ease::Linear);
    w.Frames(40);
    EXPECT_EQ(slider->Value(), 10.0f);
    ASSERT_EQ(heard.size(), 15u); // halfway to 20 it reaches the top and stops changing
    EXPECT_NEAR(heard.front(), 20.0f / 30.0f, 1e-4f);
    EXPECT_EQ(heard.back(), 10.0f);
}

} // namespace
} // namespace wag

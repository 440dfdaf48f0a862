// The claw covers' slide in, in level 20's close-up: the next cover waits above the hint bubble and
// comes in from where it starts its slide, on screen for most of the way.
#include "ToolFixture.h"

#include "engine/render/Camera.h"
#include "game/tools/skin/CasingControler.h"

using namespace tooltest;

namespace {

// The hint bubble takes the lowest fifth of the screen, above the banner.
constexpr float BUBBLE_TOP = 0.78f;

class CoverSlide : public ToolFixture {
protected:
    void Start(Json fields = Json()) {
        StartRun();
        SceneText s;
        s.Add(NailPawOf(20));
        Json node = {{"template", "Game/Tools/Tool 3"}, {"name", "Tool"}};
        if (!fields.is_null()) {
            fields["type"] = "CasingControler";
            node["components"] = Json::array({fields});
        }
        s.Add(node);
        Build(s);
        Seconds(1.2); // the close-up
    }
    CasingControler& Own() { return *static_cast<CasingControler*>(tool.Get()); }
    wag::SceneObject* Cover(int n) { return engine->FindByName("Cover " + std::to_string(n), true); }
    static glm::vec2 Share(glm::vec3 world) {
        const wag::Camera* camera = wag::Camera::Main();
        const glm::vec4 rect = camera->PixelRect();
        return (Screen(world) - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w);
    }
    static bool InSight(glm::vec3 world) {
        const glm::vec2 at = Share(world);
        return at.x > 0 && at.x < 1 && at.y > 0 && at.y < BUBBLE_TOP;
    }
    // Puts the first cover on, then follows the second from when it shows until it rests.
    std::vector<glm::vec3> SecondCoversWay() {
        Press(Screen(Cover(1)->GetTransform().Position()));
        Glide(Screen(WorldOf("Claw 1/Seat")), 12);
        Release();
        std::vector<glm::vec3> way;
        RunUntil([&] { return Cover(2)->ActiveInHierarchy(); }, 2);
        for (int i = 0; i < int(CasingControler::SLIDE_TIME / FRAME) + 2; ++i) {
            way.push_back(Cover(2)->GetTransform().Position());
            Frames(1);
        }
        return way;
    }
};

TEST_F(CoverSlide, TheNextCoverComesInWhereThePlayerSeesIt) {
    Start();
    ASSERT_TRUE(Cover(1)->ActiveInHierarchy());
    const glm::vec3 rest = Cover(2)->GetTransform().Position();
    EXPECT_TRUE(InSight(rest)) << "a waiting cover sits above the hint bubble, on screen";
    const std::vector<glm::vec3> way = SecondCoversWay();
    ASSERT_FALSE(way.empty());
    EXPECT_LT(glm::distance(way.front(), rest + Own().m_SlideFrom), glm::length(Own().m_SlideFrom) * 0.2f)
        << "it starts its slide where the tool says";
    EXPECT_LT(glm::distance(way.back(), rest), 1e-4f) << "and ends it where it waited";
    const auto seen = std::count_if(way.begin(), way.end(), InSight);
    EXPECT_GT(seen, long(way.size()) * 2 / 3) << "in sight for most of its way";
}

// Where a cover starts its slide follows the tool's content.
TEST_F(CoverSlide, TheSlideStartsWhereTheContentSays) {
    const glm::vec3 cases[] = {{0.1f, 0, 0}, {0, 0.05f, 0.02f}};
    for (const glm::vec3& from : cases) {
        SCOPED_TRACE(from.x);
        Start({{"m_SlideFrom", Vec(from)}});
        const glm::vec3 rest = Cover(2)->GetTransform().Position();
        const std::vector<glm::vec3> way = SecondCoversWay();
        ASSERT_FALSE(way.empty());
        EXPECT_LT(glm::distance(way.front(), rest + from), glm::length(from) * 0.2f);
        EXPECT_LT(glm::distance(way.back(), rest), 1e-4f);
    }
}

} // namespace

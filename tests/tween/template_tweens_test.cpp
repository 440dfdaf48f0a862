// Tweens set up in templates: TweenMove and TweenPath play when enabled, land, and run their
// completion actions once; they stop quietly with their object; bad timing fails at load.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenTypes.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>

namespace wag {
namespace {

// What a completion action reaches.
struct Landing : Component {
    int lands = 0;
    void Land() { ++lands; }
};

class TemplateTweens : public ::testing::Test {
protected:
    TemplateTweens() {
        // An object before the first registration: type prototypes go before the handle registry.
        e.Destroy(e.CreateObject("First"));
        RegisterTweenTypes();
        TypeRegistry::Register<Landing>("TweenTestLanding").Operation("Land", &Landing::Land);
    }
    // A root at (0, 0, 5) with a "Logic" child to land on and a "Mover" at local (1, 0, 0).
    static std::string Scene(const std::string& moverComponent) {
        return R"({"name": "Root", "position": [0, 0, 5], "children": [
            {"name": "Logic", "components": [{"type": "TweenTestLanding"}]},
            {"name": "Mover", "position": [1, 0, 0], "components": [)" +
               moverComponent + "]}]}";
    }
    static std::string Lands() { return R"("m_OnComplete": [{"target": "../Logic", "operation": "Land"}])"; }
    SceneObject* Make(const std::string& mover) {
        auto t = Templates::FromText(Scene(mover), "tween scene");
        if (!t) return nullptr;
        root = Templates::Instantiate(*t);
        return root;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.RunFrame();
    }
    SceneObject& Mover() { return *root->FindChild("Mover"); }
    int LandCount() { return root->FindChild("Logic")->GetComponent<Landing>()->lands; }

    Engine e{{.deterministic = true, .headless = true}};
    SceneObject* root = nullptr;
};

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(TemplateTweens, PlayOnEnableLandOnTheirEndAndRunTheActionsOnce) {
    struct Case {
        const char* name;
        std::string component;
        int frames;      // until it lands
        glm::vec3 end;   // world position it lands on
        glm::vec3 early; // world position one frame before the end, to show it still moves
    };
    const Case cases[] = {
        {"move, world",
         R"({"type": "TweenMove", "m_End": [1, 2, 5], "m_Duration": 0.5, "m_Ease": "linear", )" + Lands() +
             "}",
         30,
         {1, 2, 5},
         {1, 2.0f * 29 / 30, 5}},
        {"move, local, delayed",
         R"({"type": "TweenMove", "m_End": [1, 2, 0], "m_Local": true, "m_Duration": 0.5,
             "m_Delay": 0.5, "m_Ease": "Linear", )" +
             Lands() + "}",
         60,
         {1, 2, 5},
         {1, 2.0f * 29 / 30, 5}},
        {"move, yoyo twice, back where it began",
         R"({"type": "TweenMove", "m_End": [1, 2, 5], "m_Duration": 0.5,
             "m_Loops": 2, "m_LoopMode": "Yoyo", "m_Ease": "linear", )" +
             Lands() + "}",
         60,
         {1, 0, 5},
         {1, 2.0f / 30, 5}},
        {"path, world",
         R"({"type": "TweenPath", "m_Points": [[1, 1, 5], [2, 1, 5]], "m_Duration": 0.5,
             "m_Ease": "linear", )" +
             Lands() + "}",
         30,
         {2, 1, 5},
         {2.0f - 2.0f / 30, 1, 5}},
        {"path, local",
         R"({"type": "TweenPath", "m_Points": [[1, 1, 0], [2, 1, 0]], "m_Local": true,
             "m_Duration": 0.5, "m_Ease": "linear", )" +
             Lands() + "}",
         30,
         {2, 1, 5},
         {2.0f - 2.0f / 30, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Make(c.component));
        Frames(c.frames - 1);
        EXPECT_TRUE(Near(Mover().GetTransform().Position(), c.early));
        EXPECT_EQ(LandCount(), 0);
        Frames(1);
        EXPECT_TRUE(Near(Mover().GetTransform().Position(), c.end));
        EXPECT_EQ(LandCount(), 1);
        Frames(60);
        EXPECT_EQ(LandCount(), 1);
        EXPECT_FALSE(Mover().GetComponent<TweenPlayer>()->IsPlaying());
        e.Destroy(root);
        Frames(1);
    }
}

// Played by hand (an action or code), stopped, completed, or cut short by its object.
TEST_F(TemplateTweens, PlayStopCompleteAndTheObjectGoingAway) {
    enum class Then { Nothing, Stop, Complete, Deactivate };
    struct Case {
        const char* name;
        Then then;
        int lands;
        bool atEnd;
    };
    const Case cases[] = {
        {"runs to the end", Then::Nothing, 1, true},
        {"stopped", Then::Stop, 0, false},
        {"completed early", Then::Complete, 1, true},
        {"object switched off", Then::Deactivate, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            Make(R"({"type": "TweenMove", "m_End": [1, 2, 5], "m_Duration": 1, "m_PlayOnEnable": false, )" +
                 Lands() + "}"));
        auto* player = Mover().GetComponent<TweenPlayer>();
        Frames(30);
        EXPECT_TRUE(Near(Mover().GetTransform().Position(), {1, 0, 5})); // waits to be played
        // As a button's or another tween's action would.
        EXPECT_TRUE((Action{&Mover(), "Play"}).Run());
        Frames(30);
        const glm::vec3 mid = Mover().GetTransform().Position();
        EXPECT_GT(mid.y, 0.0f);
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::Stop:
            EXPECT_TRUE(player->CallOperation("Stop"));
            break;
        case Then::Complete:
            EXPECT_TRUE(player->CallOperation("Complete"));
            break;
        case Then::Deactivate:
            Mover().SetActive(false);
            break;
        }
        Frames(60);
        EXPECT_EQ(LandCount(), c.lands);
        EXPECT_TRUE(Near(Mover().GetTransform().Position(), c.atEnd ? glm::vec3(1, 2, 5) : mid));
        e.Destroy(root);
        Frames(1);
    }
    // Gone mid-way, the mover or just its player (also one played by code while switched off, so no
    // disable hook stops it): the actions never run, and nothing touches the freed player (ASan).
    for (int gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone == 0   ? "mover destroyed"
                     : gone == 1 ? "player destroyed"
                                 : "switched-off player destroyed");
        LogCapture log;
        ASSERT_TRUE(Make(R"({"type": "TweenMove", "m_End": [1, 2, 5], "m_Duration": 1, )" + Lands() + "}"));
        auto* player = Mover().GetComponent<TweenPlayer>();
        if (gone == 2) {
            player->SetEnabled(false);
            player->Play();
        }
        Frames(30);
        EXPECT_GT(Mover().GetTransform().Position().y, 0.0f);
        if (gone == 0)
            e.Destroy(&Mover());
        else
            e.Destroy(player);
        Frames(60);
        EXPECT_EQ(LandCount(), 0);
        EXPECT_FALSE(log.HasError()); // no action tried from what is left of the player
        EXPECT_EQ(e.Service<TweenSystem>().Runner().ActiveCount(), 0u);
        e.Destroy(root);
        Frames(1);
    }
}

TEST_F(TemplateTweens, BadTimingOrShapeFailsAtLoadNamingTheFileAndField) {
    struct Case {
        const char* name;
        std::string component;
        const char* mentions;
    };
    const Case cases[] = {
        {"negative duration", R"({"type": "TweenMove", "m_Duration": -1})", "TweenMove.m_Duration"},
        {"negative delay", R"({"type": "TweenPath", "m_Points": [[0, 0, 0]], "m_Delay": -0.5})",
         "TweenPath.m_Delay"},
        {"zero loops", R"({"type": "TweenMove", "m_Loops": 0})", "TweenMove.m_Loops"},
        {"loops below -1", R"({"type": "TweenMove", "m_Loops": -2})", "TweenMove.m_Loops"},
        {"no points", R"({"type": "TweenPath", "m_Points": []})", "TweenPath.m_Points"},
        {"unknown ease", R"({"type": "TweenMove", "m_Ease": "wobbly"})", "TweenMove.m_Ease"},
        {"action without the operation",
         R"({"type": "TweenMove", "m_OnComplete": [{"target": "../Logic", "operation": "Fly"}]})",
         "TweenMove.m_OnComplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Make(c.component));
        EXPECT_TRUE(log.HasError(std::string("tween scene: Root/Mover: ") + c.mentions));
    }
    // Good values of the same fields load.
    LogCapture log;
    EXPECT_TRUE(Make(R"({"type": "TweenPath", "m_Points": [[0, 0, 0]], "m_Duration": 0, "m_Delay": 0,
        "m_Loops": -1, "m_Ease": "OutBack", "m_PathKind": "CatmullRom"})"));
    EXPECT_FALSE(log.HasError());
}

} // namespace
} // namespace wag

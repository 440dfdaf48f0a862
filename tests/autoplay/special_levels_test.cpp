// Every special level can be finished by the autoplayer's strategies, by pointer input alone: each
// is opened as the home screen's offer opens it, and its tools are played in the order its task bar
// shows, with what the game puts over the screen answered on the way.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/Overlays.h"
#include "apps/autoplay/Settling.h"
#include "apps/autoplay/Strategy.h"
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/app/Const.h"
#include "game/app/SceneData.h"
#include "game/data/User.h"
#include "game/level/GameController.h"
#include "game/level/Level.h"
#include "game/level/LevelExtend.h"
#include "game/level/TaskController.h"
#include "game/view/Manager.h"
#include "tests/apps/AppTestSupport.h"
#include "tests/core/RunUntil.h"

using namespace wag;

namespace {

struct Played {
    std::vector<int> slots; // of the tasks finished, in order
    std::string failure;
};

// Plays the level scene now loading until the home screen comes back or `limit` seconds of game
// time pass.
Played PlayLevel(Engine& engine, ScriptedInput& input, double limit) {
    Played out;
    SceneView view(engine);
    GesturePlayer pointer(input);
    Settling settling;
    bool entered = false, home = false; // the level came, then the home screen again
    const int listener = Events::AddListener([&](std::string_view kind, const Json& f) {
        if (entered && kind == "screen" && f.value("scene", "") == "Home" && f.value("event", "") == "shown")
            home = true;
    });
    Ref<TaskController> held;
    std::unique_ptr<Strategy> strategy;
    int slot = 0;
    const double until = view.GameTime() + limit;
    while (!home && view.GameTime() < until) {
        GameController* game = GameController::instance();
        entered = entered || game;
        TaskController* inHand = game ? game->tool.Get() : nullptr;
        if (strategy && inHand != held.Get()) {
            out.slots.push_back(slot);
            strategy.reset();
            pointer.Cancel();
        }
        if (!strategy && inHand) {
            held = inHand;
            const LevelExtend* extend = game->level()->GetComponent<LevelExtend>();
            const size_t k = out.slots.size();
            slot = extend && k < extend->toolList.size() ? int(extend->toolList[k]) : 0;
            const StrategyEntry* entry = Strategies::ForSlot(slot);
            if (!entry) {
                out.failure = "no strategy plays tool slot " + std::to_string(slot);
                break;
            }
            strategy = entry->make();
        }
        if (Overlays::Covered(view)) {
            if (!pointer.Busy() && settling.Settled(view, Overlays::ButtonToAnswer(view))) {
                pointer.Play(Gesture().Tap(*view.OnScreen(*Overlays::ButtonToAnswer(view))).Hold(0.2));
                settling.Reset();
            }
        } else if (strategy && !pointer.Busy()) {
            if (auto g = strategy->Next(view, held->Object(), {pointer.Pressed(), input.LastPosition()}))
                pointer.Play(std::move(*g));
        }
        pointer.Frame(engine.GetClock().realDelta);
        engine.RunFrame();
    }
    Events::RemoveListener(listener);
    if (!home && out.failure.empty())
        out.failure = "not finished within " + std::to_string(int(limit)) + " s of game time, " +
                      std::to_string(out.slots.size()) + " tasks done";
    return out;
}

// The tool slots the special level's template lists, in order.
std::vector<int> SlotsOf(int special) {
    const Json t = Json::parse(apptest::ReadText(std::string(WAGWELL_RESOURCES_DIR) + "/SpecialLevel/Level " +
                                                 std::to_string(special) + ".json"),
                               nullptr, false);
    std::vector<int> out;
    for (const Json& c : t.value("components", Json::array()))
        if (c.value("type", "") == "LevelExtend")
            for (const Json& s : c["toolList"])
                out.push_back(s == "CHOPSTICKS" ? 13 : s == "TONGS" ? 14 : -1);
    return out;
}

bool HomeOnTop() {
    const auto* top = Lumo::View::Manager::TopController();
    return top && top->SceneName() == "Home";
}

} // namespace

TEST(SpecialLevels, EachIsFinishedByTheAutoplayersStrategies) {
    apptest::Scratch dir;
    Lumo::View::Manager::ResetForTests();
    User::ResetForTests();
    wag::Store::ResetForTests();
    std::vector<std::string> errors;
    Log::Sink previous = Log::SetSink([&](const LogEntry& entry) {
        // The level's own complaints (a missing template, a tool that is not one).
        if (entry.level == LogLevel::Error && entry.text.find("evel") != std::string::npos)
            errors.push_back(entry.text);
    });
    {
        Engine engine({.deterministic = true, .headless = true});
        ScriptedInput input;
        engine.Service<InputSystem>().SetSource(&input);
        AppOptions o;
        o.dataDir = dir / "data";
        o.resources = WAGWELL_RESOURCES_DIR;
        Boot(engine, o);
        ASSERT_TRUE(test::RunFramesUntil(engine, HomeOnTop, 1200));
        for (int special = 1; special <= Const::MAX_SPECIAL_LEVEL; ++special) {
            SCOPED_TRACE("special level " + std::to_string(special));
            const std::vector<int> slots = SlotsOf(special);
            ASSERT_FALSE(slots.empty());
            Lumo::View::Manager::Load("Game", LevelData(special, LevelType::SPECIAL));
            const Played played = PlayLevel(engine, input, 180);
            EXPECT_EQ(played.failure, "");
            EXPECT_EQ(played.slots, slots);
            // The next one opens from the home screen, as a player comes to it.
            ASSERT_TRUE(test::RunFramesUntil(engine, HomeOnTop, 1200));
        }
    }
    Log::SetSink(std::move(previous));
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    Lumo::View::Manager::ResetForTests();
    User::ResetForTests();
    wag::Store::ResetForTests();
}

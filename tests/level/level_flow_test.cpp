// The level scene from the task bar's side: building the level, the hand-off between tools, the
// completion sequence and the way home.
#include "LevelFixture.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/app/Static.h"
#include "game/data/NormalLevels.h"
#include "game/data/SpecialLevels.h"
#include "game/level/LevelExtend.h"
#include "game/ui/Localizes.h"

#include <algorithm>

using namespace wag;
using namespace wag::test;

namespace {

// Opens levels built from fake tools and reads the result from the journal, whose entries are a
// name, an '@' and a time in frames. The helpers find the tool in use through CurrentTool() on
// each call, because it changes as tasks complete.
class LevelFlow : public LevelFixture {
public:
    // Level 4 with three test tools, opened as the player's current level.
    void OpenThreeTools(int counter = 4) {
        WriteLevel("Level/Level 4", 4, {"Test/Tool A", "Test/Tool B", "Test/Tool C"});
        Boot();
        // The counter must be set after Boot and before the next line, because a LevelData made
        // from a type alone reads the player's counter at that moment. A counter of 60 still plays
        // level 4.
        User::data().current_normal_level = counter;
        Open(LevelData(LevelType::NORMAL));
        ASSERT_NE(CurrentTool(), nullptr);
    }
    // Finishes the tool in use and runs until the next one is in (or `limit` seconds).
    void FinishAndWaitForNext(double limit = 3) {
        FakeTool* t = CurrentTool();
        ASSERT_NE(t, nullptr);
        t->Finish();
        // The limit turns into frames at 60 a second, so 3 s is 180 frames. Waiting for a tool
        // other than t matters because the finished one goes on sliding out for seconds after the
        // next has come in.
        RunUntil([&] { return CurrentTool() && CurrentTool() != t; }, int(limit * 60));
    }
    // Matches only at the start of an entry, since each one ends in '@' and its time and so never
    // equals the bare name. A short prefix also counts longer names: "ad 6" would count "ad 60".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : journal.lines)
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
    float SliderValue() { return Game().slider->Value(); }
};

} // namespace

// However a second report arrives, one task is completed once: one check mark, one next tool.
TEST_F(LevelFlow, ACompletionIsTakenOnceHoweverOftenItIsReported) {
    // reportAgain runs after the first Finish(), and may let time pass before it reports the same
    // task again.
    struct Case {
        const char* name;
        std::function<void(LevelFlow&, FakeTool&)> reportAgain;
    };
    // The delays follow the completion timeline: the check mark appears 0.5 s after the report and
    // the next tool comes in no earlier than 0.8 s, so 0.7 s falls between the two and 2 s falls
    // after the next tool's entry.
    const Case cases[] = {
        {"the tool asks again in the same frame", [](LevelFlow&, FakeTool& t) { t.NotifyIfDone(); }},
        {"the tool asks again while its check mark flies",
         [](LevelFlow& f, FakeTool& t) {
             f.Seconds(0.7);
             t.NotifyIfDone();
         }},
        {"the tool asks again on its way out, with the next tool in",
         [](LevelFlow& f, FakeTool& t) {
             f.Seconds(2);
             t.NotifyIfDone();
         }},
        {"the controller is told twice", [](LevelFlow& f, FakeTool&) { f.Game().OnCompleteTask(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so each needs a fresh game. TearDown comes first because gtest
        // has already run SetUp before the body.
        TearDown();
        SetUp();
        OpenThreeTools();
        FakeTool* first = CurrentTool();
        Mark();
        first->Finish();
        c.reportAgain(*this, *first);
        // Leaves time for a wrongly accepted second report to show itself: it would sound 0.5 s
        // after it was made and bring C in at 0.8 s plus the check mark's flight.
        Seconds(4);
        EXPECT_EQ(Count("sound Done task"), 1);
        EXPECT_EQ(Count("B in"), 1);
        EXPECT_EQ(Count("C in"), 0);
        EXPECT_EQ(Icon(0).m_Img->CurrentSprite(), Game().Done_Sprite.Get())
            << "the first icon shows the tick";
        EXPECT_FALSE(Icon(1)._finnised);
        // The first of three tasks has a share of 0, so a bar at 0.5 would mean that a second task
        // had been counted.
        EXPECT_FLOAT_EQ(SliderValue(), 0.0f);
    }
}

TEST_F(LevelFlow, ProgressBarMovesOverThreeSecondsToEachTasksShare) {
    OpenThreeTools();
    // The level leaves 2 s after its last report; a slow fade keeps it in sight until the bar is full.
    Lumo::View::Manager::SetSceneFadeOutDuration(2.5f);
    // With three tasks the shares are 0/2, 1/2 and 2/2: the first completion leaves the bar empty
    // and the last one fills it.
    const float expected[] = {0.0f, 0.5f, 1.0f};
    for (int task = 0; task < 3; ++task) {
        SCOPED_TRACE(task);
        CurrentTool()->Finish();
        // The bar starts 0.5 s after the report and takes 3 s, so it should arrive at 3.5 s. This
        // look at 3.0 s finds it still moving.
        Seconds(0.5 + 2.5); // under way: not there yet unless it stays at 0
        // The first task moves the bar from 0 to 0, so there is no value strictly between to look
        // for.
        if (task > 0) {
            EXPECT_GT(SliderValue(), expected[task - 1]);
            EXPECT_LT(SliderValue(), expected[task]);
        }
        // Now 3.6 s after the report, 0.1 s past the bar's arrival.
        Seconds(0.6);
        EXPECT_FLOAT_EQ(SliderValue(), expected[task]);
    }
}

// Between tasks an interstitial is asked for at the player's counter; never after the last.
TEST_F(LevelFlow, InterstitialIsAskedForBetweenTasksOnly) {
    // A counter that differs from the level id shows which of the two the ad is asked for with:
    // "ad 60" is the counter, "ad 4" would be the level.
    OpenThreeTools(60); // plays level 4
    std::vector<std::string> asked;
    for (int task = 0; task < 3; ++task) {
        Mark();
        // Emptied for each task so that an ad found below belongs to the task just finished.
        journal.lines.clear();
        CurrentTool()->Finish();
        // Long enough for the ad, due 1.14 s plus the flight after the report, and for the next
        // tool to be in before the loop finishes it.
        Seconds(2.5);
        for (const auto& l : journal.lines)
            if (l.rfind("ad ", 0) == 0)
                asked.push_back(std::to_string(task) + ": " + l.substr(0, l.find('@')));
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"0: ad 60", "1: ad 60"}));
}

// The title counts the player's levels; the template comes from the wrapped level id.
TEST_F(LevelFlow, TitleAndTemplateFollowThePlayersCounter) {
    struct Case {
        int counter;
        int specialCounter;
        std::function<std::any()> data; // made after boot: a level made from a type reads the player
        int levelId;
        std::function<std::string()> title;
    };
    // Row by row: 60 wraps to level 4 but still titles the day 60; an empty std::any falls back to
    // the player's normal level; an explicit id 3 is played while the title keeps to the counter,
    // 7; and special counter 13 wraps to level 3, whose title comes from the special levels table.
    const Case cases[] = {
        {60, 1, [] { return std::any(LevelData(LevelType::NORMAL)); }, 4,
         [] { return std::string("DAY 60"); }},
        {4, 1, [] { return std::any{}; }, 4, [] { return std::string("DAY 4"); }},
        {7, 1, [] { return std::any(LevelData(3, LevelType::NORMAL)); }, 3,
         [] { return std::string("DAY 7"); }},
        {60, 13, [] { return std::any(LevelData(LevelType::SPECIAL)); }, 3,
         [] { return Localizes::GetString(SpecialLevels::data().Get(3, "SpecialLevel").level_title); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        TearDown();
        SetUp();
        WriteLevel("Level/Level 4", 4, {"Test/Tool A", "Test/Tool B"});
        WriteLevel("Level/Level 3", 3, {"Test/Tool A", "Test/Tool B"});
        WriteLevel("SpecialLevel/Level 3", 3, {"Test/Tool A", "Test/Tool B"});
        Boot();
        User::data().current_normal_level = c.counter;
        User::data().current_special_level = c.specialCounter;
        Open(c.data());
        ASSERT_NE(Game().level(), nullptr);
        EXPECT_EQ(Game().level()->Id(), c.levelId);
        EXPECT_EQ(Game().m_Title->Text(), c.title());
        // Guards the comparison above, which would also hold if a missing text left both sides
        // empty.
        EXPECT_FALSE(c.title().empty());
        EXPECT_EQ(Game().m_Data.levelId, c.levelId);
        EXPECT_EQ(Game().m_lstTask.size(), 2u);
        EXPECT_EQ(CurrentTool()->m_Label, "A");
        EXPECT_TRUE(Icon(0).img_Current->ActiveSelf()) << "the first tool's icon is the current one";
        EXPECT_FALSE(Icon(1).img_Current->ActiveSelf());
    }
}

TEST_F(LevelFlow, ALevelPlacedInTheSceneIsPlayedInsteadOfTheTemplate) {
    WriteLevel("Level/Level 4", 4, {"Test/Tool A", "Test/Tool B"});
    // The real scene with a level of its own beside the controller.
    auto scene = Json::parse(*Resources::LoadText("Scenes/Game"));
    // The level differs from the Level 4 template in every point checked below: id 77 instead of
    // 4, three tools instead of two, C first instead of A, and no table.
    scene["objects"].push_back(Json::parse(R"({"name": "Hand Level", "components": [
        {"type": "Level", "m_id": 77, "m_GameTable": false,
         "m_lstTask": ["Test/Tool C", "Test/Tool B", "Test/Tool A"]}]})"));
    // Written before Boot and under the scene's own name, so that opening the game loads this
    // edited scene.
    Write("Scenes/Game.json", scene.dump());
    Boot();
    User::data().current_normal_level = 4;
    Open(LevelData(LevelType::NORMAL));
    ASSERT_NE(Game().level(), nullptr);
    EXPECT_EQ(Game().level()->Id(), 77);
    EXPECT_EQ(engine().FindByName("Level 4"), nullptr) << "no template was made";
    EXPECT_NE(Game().m_Title->Text(), "DAY 4") << "the title is left as the scene has it";
    EXPECT_EQ(Game().m_lstTask.size(), 3u);
    EXPECT_EQ(CurrentTool()->m_Label, "C");
    EXPECT_FALSE(Game().table->ActiveSelf()) << "this level goes without the treatment table";
}

// A level that cannot be played says why and goes back home instead of waiting forever.
TEST_F(LevelFlow, AnUnplayableLevelIsReportedAndTheGameGoesHome) {
    struct Case {
        const char* name;
        LevelData data;
        std::string message;
    };
    const int soapTool = 5; // the first soap of the tools table, which has no template here
    // Each row breaks a different step: finding the normal template, finding the special one,
    // finding the template of a tool slot, and having at least one slot to play.
    const Case cases[] = {
        {"no level template", LevelData(40, LevelType::NORMAL), "Level model not exist 40"},
        {"no special level template", LevelData(9, LevelType::SPECIAL), "Special Level model not exist 9"},
        {"a slot's tool has no template", LevelData(2, LevelType::NORMAL),
         "Tool model not exist " + std::to_string(soapTool) + "_2"},
        {"a level without tools", LevelData(3, LevelType::NORMAL), "Level 3 has no tools"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The LevelExtend slot decides the tool here: SOAP with nothing unlocked gives tool 5, and
        // version 2 makes that "Tool 5_2", the template removed below.
        WriteLevel("Level/Level 2", 2, {"Test/Tool A"},
                   R"({"type": "LevelExtend", "toolList": ["SOAP"], "toolVersions": [2]})");
        WriteLevel("Level/Level 3", 3, {});
        std::filesystem::remove(res / "Game/Tools/Tool 5_2.json");
        // Day 40 has no template of its own yet and plays a built one: take that one away.
        std::filesystem::remove(
            res / (Static::PathFor(Static::GAME_LEVELS_PATH, NormalLevels::PrefabId(40)) + ".json"));
        std::filesystem::remove(res / (Static::PathFor(Static::GAME_SPECIAL_LEVELS_PATH, 9) + ".json"));
        Boot();
        // Must exist before Load, so that it also catches errors logged while the scene is
        // opening.
        LogCapture log;
        Lumo::View::Manager::Load("Game", c.data);
        ASSERT_TRUE(RunUntil([] { return FakeHome::arrivals.size() == 2; }, 120)) << "back home";
        EXPECT_TRUE(log.HasError(c.message)) << c.message;
        // Home is opened as START and not COMPLETED, so an unplayable level hands out no rewards
        // and leaves the player's counter where it was.
        EXPECT_EQ(FakeHome::arrivals.back().sceneType, SceneType::START);
        EXPECT_EQ(Count("A in"), 0) << "no tool came in";
        // One more frame lets objects that were marked for destruction really go before the
        // search.
        Frames(1);
        EXPECT_EQ(engine().FindObjectOfType<Level>(true), nullptr) << "nothing of the level stays behind";
    }
}

// One task completing, as the task bar shows it, with the times of the completion table.
TEST_F(LevelFlow, CompletionFollowsItsTimeline) {
    struct Step {
        std::string what;
        double at; // seconds after the report; the check mark's flight time is added where marked
        // The flight time is read from the check mark during the run, so the table holds only the
        // fixed part. With a flight of 0.5 s, a marked step at 0.8 would be due at 1.3 s.
        bool plusFlight = false;
    };
    struct Case {
        const char* name;
        int task; // which of three
        std::vector<Step> steps;
    };
    // The first task has no "bar moves" because its share is 0. The last has no next tool and no
    // ad, but hides the tutorial and goes home at 2.0 s.
    const Case cases[] = {
        {"the first task",
         0,
         {{"A out", 0},
          {"effect", 0},
          {"check mark", 0.5},
          {"sound Done task", 0.5},
          {"sound Tick V ok", 0.8, true},
          {"icon 2 marker on", 0.8, true},
          {"B in", 0.8, true},
          {"icon 1 marker off", 0.8, true},
          {"icon 1 tick", 0.8, true},
          {"ad 4", 1.14, true},
          {"check mark gone", 1.8, true}}},
        {"a middle task",
         1,
         {{"B out", 0},
          {"effect", 0},
          {"check mark", 0.5},
          {"sound Done task", 0.5},
          {"bar moves", 0.5},
          {"sound Tick V ok", 0.8, true},
          {"icon 3 marker on", 0.8, true},
          {"C in", 0.8, true},
          {"icon 2 marker off", 0.8, true},
          {"icon 2 tick", 0.8, true},
          {"ad 4", 1.14, true},
          {"check mark gone", 1.8, true}}},
        {"the last task",
         2,
         {{"C out", 0},
          {"effect", 0},
          {"check mark", 0.5},
          {"sound Done task", 0.5},
          {"tutorial hidden", 0.5},
          {"bar moves", 0.5},
          {"sound Tick V ok", 0.8, true},
          {"icon 3 marker off", 0.8, true},
          {"icon 3 tick", 0.8, true},
          {"analytics fb_mobile_level_achieved", 2.0},
          {"home COMPLETED level 4", 2.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenThreeTools();
        for (int k = 0; k < c.task; ++k)
            FinishAndWaitForNext();
        // Lets the previous task die down. Its bar arrives 3.5 s after its report; the next tool
        // came in at 0.8 s plus the flight, so 3 s more is past that, and past the old check
        // mark's end at 1.8 s plus the flight.
        Seconds(3);
        // The bubble has to be showing beforehand, or its hiding at the last task could not be
        // seen.
        Game().SetTutorial("hint");
        Frames(1);

        // What the observer polls each frame, noted when it changes.
        struct Seen {
            bool effect = false, check = false, checkGone = false, tutorial = true, moving = false,
                 home = false;
            std::vector<bool> marker, tick;
            float bar = 0;
        } seen;
        seen.marker.assign(3, false);
        seen.tick.assign(3, false);
        for (int k = 0; k < 3; ++k) {
            seen.marker[size_t(k)] = Icon(k).img_Current->ActiveSelf();
            seen.tick[size_t(k)] =
                Icon(k).m_Img && Icon(k).m_Img->CurrentSprite() == Game().Done_Sprite.Get();
        }
        // Taken while the bar is at rest, so that the first different value means this task has
        // moved it.
        seen.bar = SliderValue();
        float flight = -1;
        const size_t homeBefore = FakeHome::arrivals.size();
        auto poll = [&] {
            // Once the level scene is gone its icons, slider and lights are gone too, so from here
            // only the arrival at home is watched. The false returned after it ends the loop
            // below.
            if (!GameController::instance()) {
                if (FakeHome::arrivals.size() > homeBefore && !seen.home) {
                    seen.home = true;
                    const HomeSceneData& h = FakeHome::arrivals.back();
                    // An arrival of another kind adds no entry, and the comparison of names then
                    // fails for want of it.
                    if (h.sceneType == SceneType::COMPLETED && h.level.levelType == LevelType::NORMAL)
                        Note("home COMPLETED level " + std::to_string(h.level.levelId));
                }
                return !seen.home;
            }
            GameController& g = Game();
            // The comma keeps both the note and the flag under the if, so each of these states is
            // noted only the first time it is seen.
            if (!seen.effect && g.effectComplete->IsPlaying()) Note("effect"), seen.effect = true;
            Done* mark = engine().FindObjectOfType<Done>();
            // The flight time is copied now because the mark is destroyed before the times are
            // checked.
            if (mark && !seen.check) Note("check mark"), seen.check = true, flight = mark->speed;
            if (!mark && seen.check && !seen.checkGone) Note("check mark gone"), seen.checkGone = true;
            if (seen.tutorial && !g.m_tutorial->ActiveSelf()) Note("tutorial hidden"), seen.tutorial = false;
            if (!seen.moving && SliderValue() != seen.bar) Note("bar moves"), seen.moving = true;
            for (int k = 0; k < 3; ++k) {
                Task& icon = Icon(k);
                const bool marker = icon.img_Current->ActiveSelf();
                // Markers are noted going on and going off, while a tick is noted only when it
                // appears.
                if (marker != seen.marker[size_t(k)])
                    Note("icon " + std::to_string(k + 1) + (marker ? " marker on" : " marker off"));
                seen.marker[size_t(k)] = marker;
                const bool tick = icon.m_Img && icon.m_Img->CurrentSprite() == g.Done_Sprite.Get();
                if (tick && !seen.tick[size_t(k)]) Note("icon " + std::to_string(k + 1) + " tick");
                seen.tick[size_t(k)] = tick;
            }
            return true;
        };
        journal.lines.clear();
        Mark();
        CurrentTool()->Finish();
        // Polled before any frame runs, so that what Finish() starts at once is stamped with time
        // 0.
        poll();
        // 200 frames are about 3.3 s, which has to cover the latest step, 1.8 s plus the flight.
        // The poll comes before the frame, so one more after the loop sees the last frame.
        for (int f = 0; f < 200 && poll(); ++f)
            engine().RunFrame();
        poll();
        ASSERT_GT(flight, 0) << "a check mark flew";

        // Everything happens, once; the times below put it in order (within a frame, polled states
        // are seen after the calls that caused them, so the order there is not compared).
        std::vector<std::string> names;
        for (const auto& l : journal.lines)
            names.push_back(l.substr(0, l.rfind('@')));
        std::vector<std::string> want;
        for (const Step& s : c.steps)
            want.push_back(s.what);
        // Sorted lists compare as multisets: a missing, an unexpected or a repeated event each
        // makes them differ.
        std::sort(names.begin(), names.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
        for (const Step& s : c.steps) {
            const double at = s.at + (s.plusFlight ? flight : 0);
            for (const auto& l : journal.lines)
                if (l.substr(0, l.rfind('@')) == s.what) {
                    // The stamp counts frames, so an entry ending in "@30" happened at 0.5 s.
                    const double t = std::stod(l.substr(l.rfind('@') + 1)) / 60;
                    // Polled states show up to a frame late; waits land on the frame boundary after.
                    EXPECT_NEAR(t, at, 2.0 / 60) << s.what;
                }
        }
    }
}

TEST_F(LevelFlow, ToolLeavesOrStaysAfterItsTask) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "sent away");
        TearDown();
        SetUp();
        OpenThreeTools();
        FakeTool* first = CurrentTool();
        Seconds(1.2); // its way in is over
        // Set just before Finish(), the call whose handling decides between sliding the tool out
        // and leaving it in place.
        first->isKeep = keep;
        const glm::vec3 before = first->GetTransform().Position();
        EXPECT_NEAR(glm::distance(before, glm::vec3(0.4f, 1.3f, 0.1f)), 0, 1e-3f)
            << "slid in to its template's place";
        // While a tool is in use the spot light is up and the directional light is fully down.
        EXPECT_FLOAT_EQ(Game().spotLight->Intensity(), TaskController::SPOT_INTENSITY);
        EXPECT_FLOAT_EQ(Game().dirLight->Intensity(), 0.0f);
        // A Ref turns empty when its object is destroyed, so it can be tested after the slide; the
        // plain pointer could not.
        Ref<SceneObject> object(&first->Object());
        first->Finish();
        Seconds(4.9);
        ASSERT_TRUE(object) << "still sliding at 4.9 s";
        // Read at 4.9 s because a tool sent away no longer exists at 5.2 s. With 0.1 s of the
        // slide left it is already within 0.05 of its end, which is the starting place minus
        // TOOL_OUT_POS.
        const glm::vec3 away = object->GetTransform().Position();
        Seconds(0.3);
        if (keep) {
            ASSERT_TRUE(object);
            EXPECT_EQ(object->GetTransform().Position(), before);
        } else {
            EXPECT_FALSE(object) << "gone once its 5 s slide ends";
            EXPECT_NEAR(glm::distance(away, before - GameController::TOOL_OUT_POS), 0, 0.05f);
        }
    }
}

TEST_F(LevelFlow, AToolVibratesAtMostOnceATenthOfASecond) {
    OpenThreeTools();
    FakeTool& t = *CurrentTool();
    t.VibrateCo();
    // Two frames are about 0.033 s, so the third call comes some 0.067 s after the first, still
    // inside the tenth of a second.
    Frames(2);
    t.VibrateCo();
    Frames(2);
    t.VibrateCo();
    EXPECT_EQ(vibrations, 1);
    Seconds(0.12);
    t.VibrateCo();
    EXPECT_EQ(vibrations, 2);
}

// The tutorial bubble pops in with its text on every call; "ouch" flashes and rests invisible.
TEST_F(LevelFlow, OverlaysPopInAndRest) {
    OpenThreeTools();
    GameController& g = Game();
    SceneObject& bubble = *g.m_tutorial;
    g.SetTutorial("Pull gently");
    EXPECT_TRUE(bubble.ActiveSelf());
    // Checked with no frame run in between: the call itself sets the scale to 0, so the bubble
    // never shows a frame at its old size.
    EXPECT_EQ(bubble.GetTransform().LocalScale(), glm::vec3(0));
    EXPECT_EQ(bubble.GetComponentInChildren<UiText>(true)->Text(), "Pull gently");
    Seconds(0.6);
    EXPECT_NEAR(bubble.GetTransform().LocalScale().x, 1, 1e-4f);
    g.SetTutorial("Again");
    EXPECT_EQ(bubble.GetTransform().LocalScale(), glm::vec3(0)) << "each call pops it in afresh";

    UiImage& ouch = *g.m_OuchImage;
    g.ShowOuch(1);
    EXPECT_EQ(ouch.CurrentSprite(), g.sprites[1].Get());
    // Halfway through the 0.6 s flash, where it is opaque and at its largest, 0.7.
    Seconds(0.3);
    EXPECT_NEAR(ouch.Alpha(), 1, 0.02f);
    EXPECT_NEAR(ouch.GetTransform().LocalScale().x, 0.7f, 0.02f);
    const float angle = ouch.GetTransform().LocalEulerAngles().z;
    // Euler angles read back within 0 to 360, so a tilt of -20 degrees appears as 340. The two
    // ranges together mean about 20 degrees to either side.
    EXPECT_TRUE(angle <= 19.5f || angle >= 339.5f) << angle;
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ouch.Alpha(), 0);
    EXPECT_FLOAT_EQ(ouch.GetTransform().LocalScale().x, 0);

    LogCapture log;
    // An index without a picture logs an error and leaves the previous picture in place.
    g.ShowOuch(2);
    EXPECT_TRUE(log.HasError("no ouch picture 2"));
    EXPECT_EQ(ouch.CurrentSprite(), g.sprites[1].Get());
}

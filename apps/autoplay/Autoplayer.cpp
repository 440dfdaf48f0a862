/*
 * Plays the planned levels as a state machine stepped once before each engine frame: Home,
 * Entering, Playing, Leaving and back to Home, until Done or Failed. The phases read the scene and
 * hand gestures to the pointer, which BeforeFrame then advances by one frame, so a phase waits
 * while a gesture is still playing. Coming home is noticed by a counter: the event listener raises
 * m_homeShown, Enter remembers its value, and a higher one later means the home screen has been
 * shown again.
 */
#include "apps/autoplay/Autoplayer.h"

#include "apps/autoplay/Overlays.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "game/data/User.h"
#include "game/level/GameController.h"
#include "game/level/Level.h"
#include "game/level/LevelExtend.h"

#include <cmath>

namespace wag {

namespace {

// The engine's event log rounds times the same way.
double Rounded(double seconds) {
    // Keeps four decimals: 1.23456 becomes 1.2346.
    return std::round(seconds * 1e4) / 1e4;
}

// The slot of the level's k-th tool (from 1), as its task bar shows it; 0 when the level lists none.
int SlotOf(GameController& game, int k) {
    // Task 1 reads index 0; k is checked against 1 before the cast, which would turn a negative
    // number into a huge one.
    Level* level = game.level();
    const LevelExtend* extend = level ? level->GetComponent<LevelExtend>() : nullptr;
    if (!extend || k < 1 || size_t(k) > extend->toolList.size()) return 0;
    return int(extend->toolList[size_t(k) - 1]);
}

} // namespace

// The plan is moved into m_plan, so m_home must read acceptOffers from the member, which is
// declared, and so built, before it.
Autoplayer::Autoplayer(Engine& engine, ScriptedInput& input, AutoplayPlan plan)
    : m_engine(engine), m_input(input), m_plan(std::move(plan)), m_view(engine), m_pointer(input),
      m_home(m_plan.acceptOffers) {
    // The listener captures this object, so the destructor has to remove it.
    m_listener = Events::AddListener([this](std::string_view kind, const Json& f) {
        if (kind == "screen" && f.value("scene", "") == "Home" && f.value("event", "") == "shown")
            ++m_homeShown;
        if (kind == "item_received") m_home.ItemReceived();
    });
    // With nothing to play the run is over before its first frame.
    if (m_plan.levels.empty()) m_phase = Phase::Done;
}

Autoplayer::~Autoplayer() {
    Events::RemoveListener(m_listener);
}

int Autoplayer::Run() {
    while (!Finished()) {
        // The input is queued first so that the frame run next can take it.
        BeforeFrame();
        m_engine.RunFrame();
    }
    // A finger lifted at the end still reaches the game.
    while (!m_input.Idle())
        m_engine.RunFrame();
    return Failed() ? 1 : 0;
}

void Autoplayer::BeforeFrame() {
    if (Finished()) return;
    // This can fail the run; the switch below then returns at once, and no phase acts after the
    // limit.
    CheckLimit();
    switch (m_phase) {
    case Phase::Home:
        AtHome();
        break;
    case Phase::Entering:
        Entering();
        break;
    case Phase::Playing:
        Playing();
        break;
    case Phase::Leaving:
        Leaving();
        break;
    case Phase::Done:
    case Phase::Failed:
        return;
    }
    // A phase may just have ended the run, and then no further step of a gesture is played.
    if (!Finished()) m_pointer.Frame(m_engine.GetClock().realDelta);
}

void Autoplayer::CheckLimit() {
    const double game = m_view.GameTime() - m_limitFromGame;
    // Real time too: a level that stops game time must still end.
    const double real = m_view.RealTime() - m_limitFromReal;
    // With the default limit of 180 s of game time, real time may reach 2 * 180 + 60 = 420 s.
    if (game <= m_plan.limitSeconds && real <= 2 * m_plan.limitSeconds + 60) return;
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", m_plan.limitSeconds);
    switch (m_phase) {
    case Phase::Home: {
        const std::string panel = HomeLoop::Showing(m_view);
        // Showing puts the panel's name after the description, hence the test of the beginning
        // only. Before the first level, or with the start panel up, the message is about the tap
        // on Start; otherwise it names the panel that stayed.
        if (m_level == 0 || panel.rfind("the start panel", 0) == 0) {
            Fail("level " + std::to_string(User::data().current_normal_level) + " was not started within " +
                 limit + " s of game time: the home screen's Play button (\"Start\") could not be tapped");
            break;
        }
        std::string covered;
        for (const OverlayAnswer& a : Overlays::Answers())
            if (covered.empty() && !m_view.Find(a.layer).empty()) covered = std::string(", under ") + a.layer;
        Fail("after level " + std::to_string(m_level) + ", the home screen " +
             (panel.empty() ? std::string("showed none of its panels") : "stayed on " + panel) + " for " +
             limit + " s of game time" + covered);
        break;
    }
    case Phase::Entering:
        Fail(Which() + " did not bring in its first tool within " + limit + " s of game time");
        break;
    case Phase::Playing:
        Fail(Where() + " was not finished within " + limit + " s of game time");
        break;
    case Phase::Leaving:
        Fail(Which() + ": every task was done but the home screen did not come back within " + limit +
             " s of game time");
        break;
    default:
        break;
    }
}

std::string Autoplayer::Which() const {
    return m_special ? "special level " + std::to_string(m_special) : "level " + std::to_string(m_level);
}

std::string Autoplayer::Where() const {
    // Before the first tool m_task is still 0, and the text then says task 1.
    std::string where =
        Which() + ", task " + std::to_string(std::max(m_task, 1)) + " of " + std::to_string(m_tasks);
    if (m_slot) where += " (tool " + std::to_string(m_slot) + (m_strategy ? ", " + m_strategyName : "") + ")";
    return where;
}

// Lifts the finger here because BeforeFrame stops advancing the pointer once the phase is Failed.
// It only records the failure, so a caller must return right after it.
void Autoplayer::Fail(const std::string& why) {
    m_failure = "autoplay: " + why;
    Log::Error(m_failure);
    m_pointer.Cancel();
    m_phase = Phase::Failed;
}

// True means the tap was queued, not that the game has seen it yet. The 0.2 s hold comes after the
// finger is lifted and keeps the pointer busy, which gives the game time to react before the next
// action. The position is read only once Settled has accepted the object.
bool Autoplayer::TapWhenSettled(SceneObject* object) {
    if (!m_settling.Settled(m_view, object) || m_pointer.Busy()) return false;
    m_pointer.Play(Gesture().Tap(*m_view.OnScreen(*object)).Hold(0.2));
    m_settling.Reset();
    return true;
}

// Returns true even when no tap was made, so the calling phase leaves the scene below alone for as
// long as it is covered.
bool Autoplayer::Overlay() {
    if (!Overlays::Covered(m_view)) return false;
    if (!m_pointer.Busy()) TapWhenSettled(Overlays::ButtonToAnswer(m_view));
    return true;
}

// Takes at most one step per call: an overlay, a running gesture or a home screen not yet shown
// ends it early. Both counters start at 0, so nothing is tapped before the first "shown" event.
void Autoplayer::AtHome() {
    if (Overlay() || m_pointer.Busy()) return;
    // The home screen must have come (the boot's, or the one after the last level).
    if (m_homeShown <= m_homeShownAtTap) return;
    // A special level taken from its offer comes in once its video has been watched.
    if (m_specialOffered && GameController::instance()) {
        // The id moves over before Enter, because Enter can go straight on into play and a failure
        // there names the special level.
        m_special = m_specialOffered;
        m_specialOffered = 0;
        Enter(true);
        return;
    }
    const auto choice = m_home.Next(m_view);
    if (!choice) return;
    if (choice->step == HomeLoop::START) {
        // Settling is asked for before the checks below, so they judge a start panel that has
        // stayed in place, not one that is just passing.
        if (!m_settling.Settled(m_view, choice->control)) return;
        // The rewards of a level end with the counter on the next one; else the same level would
        // come round again and again.
        const int counter = User::data().current_normal_level;
        // After level 3 a counter of 3 or less is a failure; before the first level m_level is 0
        // and the check is skipped.
        if (m_level > 0 && counter <= m_level) {
            Fail("level " + std::to_string(m_level) +
                 " was played, but the home screen came back to its start panel with the level counter "
                 "still at " +
                 std::to_string(counter));
            return;
        }
        // Every asked level played, and its rewards taken: the run ends on the start panel.
        if (m_nextAsked >= m_plan.levels.size()) {
            m_phase = Phase::Done;
            return;
        }
        // The counter only moves by playing, so a level below the asked one is played on the way.
        const int asked = m_plan.levels[m_nextAsked];
        // The counter may be below the asked level but not above it, since an earlier level can't
        // be reached again by playing on.
        if (counter > asked) {
            Fail("the saved game is at level " + std::to_string(counter) + ", past level " +
                 std::to_string(asked) + ": give --data an empty folder, or one saved at an earlier level");
            return;
        }
    }
    if (!TapWhenSettled(choice->control)) return;
    Events::Emit("autoplay_home", {{"level", m_level}, {"step", choice->step}});
    m_home.Tapped(choice->step, m_view.RealTime());
    // Only noted here: the phase stays Home until a GameController exists, and then the level is
    // entered.
    if (choice->step == "PlaySpecial") m_specialOffered = User::data().CurrentSpecialLevelId();
    if (choice->step != HomeLoop::START) return;
    // Read after the event above, which therefore still carries the level played before. The
    // queued tap has not reached the game yet, so the counter is that of the level about to start.
    m_level = User::data().current_normal_level;
    // Starting a normal level also drops an offer that never came in.
    m_special = m_specialOffered = 0;
    Enter(false);
}

// Resets what belongs to one level but not the limit's start, which was set when the last level
// ended. A special level's controller already exists, so Entering is tried at once; after Start it
// waits for the next frame.
void Autoplayer::Enter(bool special) {
    m_tapTime = m_view.GameTime();
    m_homeShownAtTap = m_homeShown;
    m_task = m_tasks = m_slot = 0;
    m_holding = false;
    m_phase = Phase::Entering;
    if (special) Entering();
}

void Autoplayer::Entering() {
    if (m_homeShown > m_homeShownAtTap) {
        Fail(Which() + " went back home before its first tool came in");
        return;
    }
    GameController* game = GameController::instance();
    // The first tool in hand is the sign that the level is ready; until then the phase is tried
    // again each frame.
    if (!game || !game->tool) return;
    m_tasks = int(game->m_lstTask.size());
    m_phase = Phase::Playing;
    Playing();
}

// m_task is raised first because SlotOf counts tools from 1. A strategy given in the plan for this
// slot goes before the slot's usual one.
void Autoplayer::TakeTool(GameController& game, TaskController& tool) {
    ++m_task;
    m_tool = &tool;
    m_holding = true;
    m_taskStart = m_view.GameTime();
    m_slot = SlotOf(game, m_task);
    // Where() adds the strategy's name only while a strategy is set, so clearing it keeps the last
    // tool's name out of a failure below.
    m_strategy.reset();
    const auto given = m_plan.strategyForSlot.find(m_slot);
    const StrategyEntry* entry = given != m_plan.strategyForSlot.end() ? Strategies::Named(given->second)
                                                                       : Strategies::ForSlot(m_slot);
    if (!m_slot || !entry) {
        Fail(
            Where() + ": no strategy plays " +
            (m_slot ? "tool slot " + std::to_string(m_slot) : std::string("a tool the level does not list")));
        return;
    }
    m_strategyName = entry->name;
    m_strategy = entry->make();
}

void Autoplayer::FinishTask() {
    Json fields = {{"level", m_level},
                   {"task", m_task},
                   {"tool", m_slot},
                   {"game_time", Rounded(m_view.GameTime() - m_taskStart)}};
    if (m_special) fields["special"] = m_special;
    Events::Emit("autoplay_task", fields);
    m_holding = false;
    m_strategy.reset();
    // Drops what is left of the gesture and lifts the finger, so moves planned for this tool don't
    // run on with the next one.
    m_pointer.Cancel();
}

// Finishing comes before taking: when one tool replaces another between two calls, the old task is
// closed and the new one opened in the same call.
void Autoplayer::Playing() {
    GameController* game = GameController::instance();
    TaskController* inHand = game ? game->tool.Get() : nullptr;
    // The tool leaves the hand the moment its task is done.
    if (m_holding && inHand != m_tool.Get()) FinishTask();
    if (!m_holding && inHand && game) {
        TakeTool(*game, *inHand);
        if (Finished()) return;
    }
    // Tested before the check for the home screen, so that going home after the last task counts
    // as leaving and not as a failure.
    if (!m_holding && m_task >= m_tasks) {
        m_phase = Phase::Leaving;
        return;
    }
    if (m_homeShown > m_homeShownAtTap) {
        Fail(Where() + ": the level went back home with tasks left");
        return;
    }
    // The strategy is asked for a new gesture only when the last one has played out; if it gives
    // none, it is asked again next frame.
    if (Overlay() || !m_holding || m_pointer.Busy()) return;
    const Finger finger{m_pointer.Pressed(), m_input.LastPosition()};
    if (auto gesture = m_strategy->Next(m_view, m_tool->Object(), finger))
        m_pointer.Play(std::move(*gesture));
}

void Autoplayer::Leaving() {
    if (Overlay() || m_homeShown <= m_homeShownAtTap) return;
    const double took = Rounded(m_view.GameTime() - m_tapTime);
    if (m_special) {
        Events::Emit("autoplay_special", {{"special", m_special}, {"level", m_level}, {"game_time", took}});
    } else {
        Events::Emit("autoplay_level", {{"level", m_level}, {"game_time", took}});
        // A level played on the way leaves the index alone: with 3 asked and the counter at 1,
        // levels 1 and 2 pass and only 3 moves it. The index is in range because AtHome starts no
        // normal level once the asked ones are through.
        if (m_level == m_plan.levels[m_nextAsked]) ++m_nextAsked;
    }
    m_special = 0;
    // The home screen's rewards and the next level share one limit.
    m_limitFromGame = m_view.GameTime();
    m_limitFromReal = m_view.RealTime();
    m_phase = Phase::Home;
}

} // namespace wag

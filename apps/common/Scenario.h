#pragma once
// Scenario scripts: waits and pointer actions run against the game, one command a line (the format
// is in docs/scenarios.md). The same driver serves tests, the headless runner and the autoplayer.
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/input/Input.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace wag {

class SessionRecorder;

// Every duration and count a script can ask for is bounded, so no line can hang a run or fill memory.
struct ScenarioLimits {
    static constexpr int MAX_FRAMES = 36'000; // ten minutes at 60 frames a second
    static constexpr double MAX_SECONDS = 600;
    static constexpr double DEFAULT_TIMEOUT = 10;
    static constexpr int MAX_PATH_POINTS = 32;
    static constexpr int MAX_EVENT_FIELDS = 8;
    static constexpr int MAX_ADVANCE_DAYS = 3650;
    static constexpr size_t MAX_KEPT_EVENTS = 4096; // for "wait-for event"
};

// "@Name", "@\"Two words\"" or "@*" (any name), then any of "[2]" (the third match), "[tag=T]" and
// "[near=X,Y]" (nearest that point first).
struct ObjectQuery {
    std::string name; // empty: any name
    std::string tag;  // empty: any tag
    int index = 0;
    std::optional<glm::vec2> near;
    std::string text; // as written, for messages
};

// A screen point: pixels from the top-left, or where an object shows.
struct ScenarioPoint {
    std::optional<ObjectQuery> object;
    glm::vec2 px{0};
};

struct ScenarioCondition {
    enum Kind { Event, Scene, Exists, Active, Gone } kind = Event;
    std::string name;                                        // event kind or scene name
    std::vector<std::pair<std::string, std::string>> fields; // event fields that must match
    ObjectQuery object;
    std::string text; // as written, for messages
};

struct ScenarioStep {
    enum Kind {
        Frames,
        Wait,
        Press,
        Move,
        Glide,
        Release,
        Back,
        WaitFor,
        // Changes other than input; a session record keeps them (see Session.h).
        Load,
        Seed,
        Log,
        Date,
        AdvanceClock,
        Language,
        Memory,
        ScreenSize,
        UtcOffset,
        Profile,
    } kind;
    int frames = 0;
    double seconds = 0;
    std::optional<ScenarioPoint> at; // press, move, glide; release when given
    ScenarioCondition condition;
    std::string text;     // scene name, message, date, language
    long long number = 0; // seed, memory, seconds to advance, minutes of offset
    glm::ivec2 size{0};   // screen
    float dpi = 0;        // screen; 0 keeps the density
    std::string command;  // the line's command in its canonical form, for session records
    int line = 0;

    bool IsAction() const { return kind >= Load; }
};

struct Scenario {
    std::string label;
    std::vector<ScenarioStep> steps;
    // Parses the text; on a bad line returns none and sets `error` to "<label>:<line>: <why>".
    static std::optional<Scenario> Parse(std::string_view text, const std::string& label, std::string& error);
};

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, ScriptedInput& input);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Changes other than input are written here as they happen.
    void SetRecorder(SessionRecorder* recorder) { m_recorder = recorder; }
    // Runs every step, stepping the engine frame by frame. False if a step could not be carried out
    // or a wait timed out (its reason is logged as an error naming the line).
    bool Run(const Scenario& scenario);
    void RunFrames(int frames);
    // Carries out one change other than input (load, seed, log, date, device facts).
    void Apply(const ScenarioStep& step);

    // Where the reference points on screen now; none, with the reason, when nothing matches.
    std::optional<glm::vec2> Resolve(const ObjectQuery& ref, std::string& why) const;
    bool Holds(const ScenarioCondition& condition) const;

private:
    struct SeenEvent {
        uint64_t seq;
        std::string kind;
        Json fields;
    };
    bool RunStep(const Scenario& scenario, const ScenarioStep& s);
    bool WaitFor(const Scenario& scenario, const ScenarioStep& s);
    std::optional<glm::vec2> PointOf(const ScenarioPoint& p, std::string& why) const;
    std::vector<SceneObject*> Matches(const ObjectQuery& ref, bool includeInactive) const;
    bool TakeEvent(const ScenarioCondition& c);

    Engine& m_engine;
    ScriptedInput& m_input;
    SessionRecorder* m_recorder = nullptr;
    int m_listener = 0;
    std::deque<SeenEvent> m_events;
    uint64_t m_nextSeq = 0;
    uint64_t m_lineStart = 0, m_previousLineStart = 0, m_afterMatch = 0;
    int m_line = -1;
};

} // namespace wag

#pragma once
// Scenario scripts: waits and pointer actions run against the game, one command a line (the format
// is in docs/scenarios.md). The same driver serves tests, the headless runner and the autoplayer.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wag {

struct ScenarioStep {
    enum Kind { Frames, Wait, Press, Move, Release, Back, Load, Seed, Log } kind;
    int frames = 0;
    double seconds = 0;
    glm::vec2 point{0};
    std::string target; // an object name for "@Name" points, or a scene name, or a message
    int line = 0;
};

struct Scenario {
    std::vector<ScenarioStep> steps;
    // Parses the text; on a bad line returns none and sets `error` to "<label>:<line>: <why>".
    static std::optional<Scenario> Parse(std::string_view text, const std::string& label, std::string& error);
};

// Where a named object is on screen (pixels from the top-left); the renderer and the UI provide it.
using ObjectLocator = std::function<std::optional<glm::vec2>(std::string_view name)>;

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, ScriptedInput& input) : m_engine(engine), m_input(input) {}
    void SetLocator(ObjectLocator locator) { m_locator = std::move(locator); }
    // Runs every step, stepping the engine frame by frame. False if a step could not be carried out
    // (its reason is logged as an error).
    bool Run(const Scenario& scenario);
    void RunFrames(int frames);

private:
    std::optional<glm::vec2> PointOf(const ScenarioStep& s);
    Engine& m_engine;
    ScriptedInput& m_input;
    ObjectLocator m_locator;
};

} // namespace wag

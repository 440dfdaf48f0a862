#include "apps/common/Scenario.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <sstream>

namespace wag {

namespace {
// "tap 10 20" or "tap @Start": reads a point or a name into the step.
bool ReadPoint(std::istringstream& in, ScenarioStep& s) {
    std::string first;
    if (!(in >> first)) return false;
    if (first[0] == '@') {
        s.target = first.substr(1);
        std::string rest;
        while (in >> rest)
            s.target += " " + rest; // names may hold spaces
        return !s.target.empty();
    }
    try {
        s.point.x = std::stof(first);
    } catch (...) {
        return false;
    }
    return bool(in >> s.point.y);
}
} // namespace

std::optional<Scenario> Scenario::Parse(std::string_view text, const std::string& label, std::string& error) {
    Scenario sc;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = label + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd)) continue;
        ScenarioStep s;
        s.line = number;
        auto push = [&](ScenarioStep step) { sc.steps.push_back(std::move(step)); };
        if (cmd == "frames") {
            s.kind = ScenarioStep::Frames;
            if (!(in >> s.frames) || s.frames < 0) return fail("frames needs a count");
            push(s);
        } else if (cmd == "wait") {
            s.kind = ScenarioStep::Wait;
            if (!(in >> s.seconds) || s.seconds < 0) return fail("wait needs seconds");
            push(s);
        } else if (cmd == "press" || cmd == "move" || cmd == "tap") {
            if (!ReadPoint(in, s)) return fail(cmd + " needs x y or @ObjectName");
            s.kind = cmd == "move" ? ScenarioStep::Move : ScenarioStep::Press;
            push(s);
            if (cmd == "tap") {
                push({.kind = ScenarioStep::Frames, .frames = 1, .line = number});
                push({.kind = ScenarioStep::Release, .line = number});
                push({.kind = ScenarioStep::Frames, .frames = 1, .line = number});
            }
        } else if (cmd == "drag") {
            // drag x1 y1 x2 y2 [seconds]: press, glide frame by frame, release
            glm::vec2 a, b;
            double seconds = 0.25;
            if (!(in >> a.x >> a.y >> b.x >> b.y)) return fail("drag needs x1 y1 x2 y2 [seconds]");
            in >> seconds;
            int frames = std::max(1, int(std::ceil(seconds * 60 - 1e-9)));
            push({.kind = ScenarioStep::Press, .point = a, .line = number});
            for (int i = 1; i <= frames; ++i) {
                push({.kind = ScenarioStep::Frames, .frames = 1, .line = number});
                push({.kind = ScenarioStep::Move,
                      .point = a + (b - a) * (float(i) / float(frames)),
                      .line = number});
            }
            push({.kind = ScenarioStep::Frames, .frames = 1, .line = number});
            push({.kind = ScenarioStep::Release, .line = number});
            push({.kind = ScenarioStep::Frames, .frames = 1, .line = number});
        } else if (cmd == "hold") {
            s.kind = ScenarioStep::Wait;
            if (!(in >> s.seconds)) return fail("hold needs seconds");
            push(s);
        } else if (cmd == "release") {
            s.kind = ScenarioStep::Release;
            push(s);
        } else if (cmd == "back") {
            s.kind = ScenarioStep::Back;
            push(s);
            push({.kind = ScenarioStep::Frames, .frames = 1, .line = number});
        } else if (cmd == "load") {
            s.kind = ScenarioStep::Load;
            if (!(in >> s.target)) return fail("load needs a scene name");
            push(s);
        } else if (cmd == "seed") {
            s.kind = ScenarioStep::Seed;
            if (!(in >> s.frames)) return fail("seed needs a number");
            push(s);
        } else if (cmd == "log") {
            s.kind = ScenarioStep::Log;
            std::getline(in, s.target);
            if (!s.target.empty() && s.target[0] == ' ') s.target.erase(0, 1);
            push(s);
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
    }
    return sc;
}

void ScenarioRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        m_engine.RunFrame();
}

std::optional<glm::vec2> ScenarioRunner::PointOf(const ScenarioStep& s) {
    if (s.target.empty()) return s.point;
    if (!m_locator) return std::nullopt;
    return m_locator(s.target);
}

bool ScenarioRunner::Run(const Scenario& scenario) {
    for (const ScenarioStep& s : scenario.steps) {
        switch (s.kind) {
        case ScenarioStep::Frames:
            RunFrames(s.frames);
            break;
        case ScenarioStep::Wait: {
            const double until = m_engine.GetClock().gameTime + s.seconds - 1e-9;
            // Real-time waits (paused game time) still end: cap by real seconds too.
            const double realUntil = m_engine.GetClock().realTime + s.seconds - 1e-9;
            while (m_engine.GetClock().gameTime < until && m_engine.GetClock().realTime < realUntil)
                m_engine.RunFrame();
            break;
        }
        case ScenarioStep::Press:
        case ScenarioStep::Move: {
            auto p = PointOf(s);
            if (!p) {
                Log::Error("scenario line " + std::to_string(s.line) + ": no object \"" + s.target +
                           "\" on screen");
                return false;
            }
            if (s.kind == ScenarioStep::Press)
                m_input.Press(*p);
            else
                m_input.Move(*p);
            break;
        }
        case ScenarioStep::Release:
            m_input.Release();
            break;
        case ScenarioStep::Back:
            m_input.Back();
            break;
        case ScenarioStep::Load:
            SceneManager::Of(m_engine).Load(s.target, LoadMode::Single);
            break;
        case ScenarioStep::Seed:
            Random::Seed(uint64_t(s.frames));
            break;
        case ScenarioStep::Log:
            Log::Message(s.target);
            break;
        }
    }
    // Let queued input reach the game.
    while (!m_input.Idle())
        m_engine.RunFrame();
    return true;
}

} // namespace wag

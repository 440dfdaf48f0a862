// A scenario script from any bytes: the parser refuses a bad line naming it, and every step it
// accepts stays inside the bounds, so no script can hang a run or fill memory. Short scripts are
// also played against a small stage and, through "load", the real scenes.
#include "FuzzSupport.h"
#include "apps/common/Boot.h"
#include "apps/common/Scenario.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using wag::ScenarioLimits;
using wag::ScenarioStep;

namespace {

// A step outside its bounds is the fault this harness is here to find.
void Check(bool holds, const char* what, const ScenarioStep& s) {
    if (holds) return;
    std::fprintf(stderr, "line %d: %s (\"%s\")\n", s.line, what, s.command.c_str());
    std::abort();
}

// Frames the step may run; a wait-for runs until its timeout at worst.
double FramesOf(const ScenarioStep& s) {
    switch (s.kind) {
    case ScenarioStep::Frames:
    case ScenarioStep::Glide:
        return s.frames;
    case ScenarioStep::Wait:
    case ScenarioStep::WaitFor:
        return s.seconds * 60;
    default:
        return 0;
    }
}

void CheckBounds(const wag::Scenario& sc) {
    int line = 0;
    double lineFrames = 0;
    for (const ScenarioStep& s : sc.steps) {
        Check(s.line >= line, "steps keep their lines' order", s);
        if (s.line != line) line = s.line, lineFrames = 0;
        Check(s.frames >= 0 && s.frames <= ScenarioLimits::MAX_FRAMES, "frames within bounds", s);
        Check(std::isfinite(s.seconds) && s.seconds >= 0 && s.seconds <= ScenarioLimits::MAX_SECONDS,
              "seconds within bounds", s);
        lineFrames += FramesOf(s);
        // A drag adds two single frames to its legs' shared time.
        Check(lineFrames <= ScenarioLimits::MAX_FRAMES + 2, "one line runs at most ten minutes", s);
        switch (s.kind) {
        case ScenarioStep::Glide:
            Check(s.frames >= 1, "a glide moves over at least one frame", s);
            break;
        case ScenarioStep::WaitFor:
            Check(s.seconds > 0, "a wait-for has a timeout", s);
            Check(s.condition.fields.size() <= size_t(ScenarioLimits::MAX_EVENT_FIELDS),
                  "event fields bounded", s);
            break;
        case ScenarioStep::AdvanceClock:
            Check(std::abs(s.number) <= ScenarioLimits::MAX_ADVANCE_DAYS * 86400LL, "advance bounded", s);
            break;
        case ScenarioStep::Memory:
            Check(s.number >= 1 && s.number <= (1 << 20), "memory bounded", s);
            break;
        case ScenarioStep::ScreenSize:
            Check(s.size.x >= 16 && s.size.y >= 16 && s.size.x <= 16384 && s.size.y <= 16384,
                  "screen bounded", s);
            Check(s.dpi == 0 || (s.dpi >= 1 && s.dpi <= 2000), "density bounded", s);
            break;
        default:
            break;
        }
        if (s.at && s.at->object) Check(s.at->object->index >= 0 && s.at->object->index <= 9999, "index", s);
        if (s.at && !s.at->object) Check(std::isfinite(s.at->px.x) && std::isfinite(s.at->px.y), "point", s);
    }
}

// Short scripts are played; the rest are parsed only, or a run would take seconds.
constexpr double PLAYED_FRAMES = 120;

void Play(const wag::Scenario& sc) {
    {
        wag::Engine engine({.deterministic = true, .headless = true});
        wag::ScriptedInput input;
        engine.Service<wag::InputSystem>().SetSource(&input);
        // Two objects to point at, placed where their position says (z < 0: off screen).
        engine.Service<wag::Screen>().locators.push_back(
            [](const wag::SceneObject& o) -> std::optional<glm::vec2> {
                const glm::vec3 p = o.GetTransform().Position();
                if (p.z < 0) return std::nullopt;
                return glm::vec2(p);
            });
        engine.CreateObject("A")->GetTransform().SetPosition({100, 200, 0});
        engine.CreateObject("B")->GetTransform().SetPosition({300, 400, -1});
        wag::ScenarioRunner runner(engine, input);
        runner.Run(sc);
    }
    wag::Device::ClearOverrides();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    wag::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto sc = wag::Scenario::Parse(fuzz::Text(data, size), "fuzz", error);
    if (!sc) {
        if (error.rfind("fuzz:", 0) != 0) {
            std::fprintf(stderr, "a refused script's error names no line: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    CheckBounds(*sc);
    double frames = 0;
    for (const ScenarioStep& s : sc->steps)
        frames += FramesOf(s);
    if (frames <= PLAYED_FRAMES) Play(*sc);
    return 0;
}

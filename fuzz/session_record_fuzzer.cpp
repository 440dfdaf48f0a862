// A session record from any bytes: a damaged one is refused naming its line, and a short one that
// reads is replayed into an engine with every game type, its "do load" lines loading real scenes.
#include "FuzzSupport.h"
#include "apps/common/Boot.h"
#include "apps/common/Scenario.h"
#include "apps/common/Session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Longer records are read only: each line may run a frame of the real game.
constexpr size_t REPLAYED_LINES = 200;

void Require(bool holds, const char* what, const std::string& detail) {
    if (holds) return;
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    wag::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto file = fuzz::ScratchDir() / "session.rec";
    fuzz::WriteFile(file, text);
    std::string error;
    auto replay = wag::SessionReplay::Open(file, error);
    if (!replay) {
        Require(error.rfind(file.string() + ":", 0) == 0, "a refused record's error names no line", error);
        return 0;
    }
    if (size_t(std::count(text.begin(), text.end(), '\n')) > REPLAYED_LINES) return 0;
    {
        wag::Engine engine({.deterministic = true, .headless = true});
        wag::ReplayInput input;
        wag::ScriptedInput scripted;
        engine.Service<wag::InputSystem>().SetSource(&input);
        wag::ScenarioRunner runner(engine, scripted);
        if (!replay->Run(engine, input, runner, error))
            Require(error.rfind(file.string() + ":", 0) == 0, "a damaged record's error names no line",
                    error);
    }
    wag::Device::ClearOverrides();
    return 0;
}

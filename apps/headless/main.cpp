// wagwell-headless: the game without a window. Boots a scene, runs frames, a scenario or a session
// record, and prints one JSON line per observable event. Deterministic: the same run prints the
// same log on any machine.
#include "apps/autoplay/AutoplayData.h"
#include "apps/autoplay/Autoplayer.h"
#include "apps/common/AppOptions.h"
#include "apps/common/Boot.h"
#include "apps/common/EventLog.h"
#include "apps/common/Scenario.h"
#include "apps/common/Session.h"
#include "engine/input/Input.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

using namespace wag;

// Returns 2 when something stops it before any frame is run on request, such as bad options or a
// file it cannot use, 1 when a replay, scenario or autoplay fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::string error;
    auto options = ParseAppOptions(argc, argv, false, error);
    auto quit = [&](const std::string& why) {
        std::fprintf(stderr, "wagwell-headless: %s\n", why.c_str());
        return 2;
    };
    if (!options) return quit(error + "\n" + AppUsage(argv[0], false));
    if (options->help) {
        std::printf("%s", AppUsage(argv[0], false).c_str());
        return 0;
    }
    std::optional<Scenario> scenario;
    if (!options->scenario.empty()) {
        std::ifstream in(options->scenario);
        if (!in) return quit("cannot read " + options->scenario.string());
        std::stringstream text;
        text << in.rdbuf();
        scenario = Scenario::Parse(text.str(), options->scenario.string(), error);
        if (!scenario) return quit(error);
    }
    std::unique_ptr<SessionReplay> replay;
    if (!options->replay.empty()) {
        replay = SessionReplay::Open(options->replay, error);
        if (!replay) return quit(error);
        // The recorded facts replace those from the command line, and must do so before Boot is
        // given the options.
        replay->Facts().ApplyTo(*options);
    }
    std::optional<AutoplayPlan> autoplay;
    if (!options->autoplay.empty() && !(autoplay = AutoplayPlan::FromOptions(*options, error)))
        return quit(error);
    AutoplayData autoplayData(*options);
    if (!autoplayData.Ok()) return quit("--autoplay: cannot make a folder for its saved game; give --data");
    // Declared ahead of the engine and the log, so it is destroyed after them and the file stays
    // open for as long as they exist.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> eventsFile(nullptr, std::fclose);
    if (!options->events.empty()) {
        eventsFile.reset(std::fopen(options->events.c_str(), "w"));
        if (!eventsFile) return quit("cannot write " + options->events.string());
    }

    // Done before the check below, so a replay that is itself being recorded counts the restored
    // saved game as its starting point and copies it too.
    if (replay && !replay->PrepareStore(StoreFile(*options), error)) return quit(error);
    // A session that starts from a saved game keeps a copy of it, so its replay starts there too.
    const bool hadStore = std::filesystem::exists(StoreFile(*options));

    Engine engine({.deterministic = true, .headless = true});
    // Attached before Boot, so events raised while booting can reach the log.
    EventLog log(engine, eventsFile ? eventsFile.get() : stdout);
    ScriptedInput scripted;
    ReplayInput replayed;
    // The cast gives both arms of the choice a common type.
    InputSource& source = replay ? static_cast<InputSource&>(replayed) : scripted;
    engine.Service<InputSystem>().SetSource(&source);
    const SessionFacts facts = Boot(engine, *options);

    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<RecordingInput> recording;
    if (!options->record.empty()) {
        // Has to wait for Boot, which returns the facts that go into the header.
        recorder = SessionRecorder::Create(
            options->record, facts, hadStore ? std::optional(StoreFile(*options)) : std::nullopt, error);
        if (!recorder) return quit(error);
        recording = std::make_unique<RecordingInput>(engine, source, *recorder);
        engine.Service<InputSystem>().SetSource(recording.get());
    }
    ScenarioRunner runner(engine, scripted);
    runner.SetRecorder(recorder.get());
    bool ok = true;
    if (replay && !replay->Run(engine, replayed, runner, error)) {
        std::fprintf(stderr, "wagwell-headless: %s\n", error.c_str());
        ok = false;
    }
    // The scenario stands left of the &&, so it runs even after a failed replay, and a success
    // cannot clear that failure.
    if (scenario) ok = runner.Run(*scenario) && ok;
    if (autoplay) {
        Autoplayer player(engine, scripted, std::move(*autoplay));
        if (player.Run() != 0) {
            std::fprintf(stderr, "wagwell-headless: %s\n", player.Failure().c_str());
            ok = false;
        }
    }
    // A count of zero or more is used as given, so 30 with a replay runs 30 further frames after
    // it. Otherwise the default is 600 frames, or none when a scenario, replay or autoplay has
    // already driven the run.
    const int frames = options->frames >= 0 ? options->frames : (scenario || replay || autoplay ? 0 : 600);
    runner.RunFrames(frames);
    // Writes the engine's own count, the number a later replay must match at its "end" line.
    if (recorder) recorder->Finish(engine.GetClock().frame);
    return ok ? 0 : 1;
}

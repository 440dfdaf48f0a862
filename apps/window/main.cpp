// wagwell: the game in a window. Same boot path as the headless runner; a real clock, SDL input,
// GL drawing, the sound card, and frames paced to the engine's target frame rate.
//   --screenshot FILE saves frame --screenshot-frame N (then quits unless --frames asks for more).
//   --record FILE writes the session for wagwell-headless --replay; --events FILE the event log.
//   WAGWELL_FIRST_FRAME_REPORT=1 prints how long after process start the first frame was shown.
#include "apps/autoplay/AutoplayData.h"
#include "apps/autoplay/AutoplayInput.h"
#include "apps/autoplay/Autoplayer.h"
#include "apps/autoplay/FrameStats.h"
#include "apps/common/AppOptions.h"
#include "apps/common/Boot.h"
#include "apps/common/EventLog.h"
#include "apps/common/Session.h"
#include "apps/window/FrameTimer.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

using namespace wag;

namespace {

std::string ScreenCommand(const Screen& screen) {
    char dpi[32];
    std::snprintf(dpi, sizeof dpi, "%.9g", double(screen.dpi));
    return "screen " + std::to_string(screen.sizePx.x) + "x" + std::to_string(screen.sizePx.y) + " " + dpi;
}

// Keeps the Screen service and the renderer in step with the window (resizes, DPI moves), raises
// each change and writes it in the session record.
void SyncScreen(Screen& screen, Window& window, Renderer& renderer, SdlInput& input,
                SessionRecorder* recorder) {
    const std::string before = ScreenCommand(screen);
    screen.sizePx = window.DrawableSize();
    renderer.SetTargetSize(screen.sizePx);
    const glm::ivec2 units = window.Size();
    input.pixelScale = units.x > 0 ? float(screen.sizePx.x) / float(units.x) : 1.0f;
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window.Handle());
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        screen.dpi = ddpi * input.pixelScale;
    if (ScreenCommand(screen) == before) return;
    if (recorder) recorder->Action(ScreenCommand(screen));
    RaiseScreenChanged(screen);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseAppOptions(argc, argv, true, error);
    if (!options) {
        std::fprintf(stderr, "wagwell: %s\n%s", error.c_str(), AppUsage(argv[0], true).c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", AppUsage(argv[0], true).c_str());
        return 0;
    }

    std::optional<AutoplayPlan> autoplay;
    if (!options->autoplay.empty() && !(autoplay = AutoplayPlan::FromOptions(*options, error))) {
        std::fprintf(stderr, "wagwell: %s\n", error.c_str());
        return 2;
    }
    AutoplayData autoplayData(*options);
    if (!autoplayData.Ok()) {
        std::fprintf(stderr, "wagwell: --autoplay: cannot make a folder for its saved game; give --data\n");
        return 2;
    }

    WindowDesc desc;
    desc.width = options->width;
    desc.height = options->height;
    auto window = Window::Create(desc);
    if (!window) {
        std::fprintf(stderr, "wagwell: no window could be opened (see the log above)\n");
        return 1;
    }
    auto renderer = Renderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "wagwell: the renderer could not start (see the log above)\n");
        return 1;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> eventsFile(nullptr, std::fclose);
    if (!options->events.empty()) {
        eventsFile.reset(std::fopen(options->events.c_str(), "w"));
        if (!eventsFile) {
            std::fprintf(stderr, "wagwell: cannot write %s\n", options->events.c_str());
            return 2;
        }
    }

    // A session that starts from a saved game keeps a copy of it, so its replay starts there too.
    const bool hadStore = std::filesystem::exists(StoreFile(*options));
    int exitCode = 0;
    {
        Engine engine({.deterministic = false, .headless = false});
        std::optional<EventLog> log;
        SdlInput input;
        std::unique_ptr<SessionRecorder> recorder;
        auto& screen = engine.Service<Screen>();
        screen.renderer = renderer.get();
        SyncScreen(screen, *window, *renderer, input, nullptr);
        bool closed = false;
        input.onOtherEvent = [&](const SDL_Event& ev) {
            window->HandleEvent(ev);
            if (ev.type == SDL_WINDOWEVENT) {
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
                SyncScreen(screen, *window, *renderer, input, recorder.get());
            }
        };
        // Playing by itself, the window is still polled but only the autoplayer's input counts.
        ScriptedInput scripted;
        AutoplayInput autoplayInput(input, scripted);
        InputSource& source = autoplay ? static_cast<InputSource&>(autoplayInput) : input;
        engine.Service<InputSystem>().SetSource(&source);
        engine.Service<AudioService>().Open(AudioMode::Real);
        engine.Service<RenderSystem>();
        // From here on, what the headless game would log too: a replay of this session matches it.
        if (eventsFile) log.emplace(engine, eventsFile.get());
        const SessionFacts facts = Boot(engine, *options);
        std::unique_ptr<RecordingInput> recording;
        if (!options->record.empty()) {
            recorder = SessionRecorder::Create(
                options->record, facts, hadStore ? std::optional(StoreFile(*options)) : std::nullopt, error);
            if (!recorder) {
                std::fprintf(stderr, "wagwell: %s\n", error.c_str());
                return 2;
            }
            recording = std::make_unique<RecordingInput>(engine, source, *recorder);
            engine.Service<InputSystem>().SetSource(recording.get());
        }

        std::optional<Autoplayer> player;
        if (autoplay) player.emplace(engine, scripted, std::move(*autoplay));
        FrameStats frameStats; // how smoothly it played by itself
        const char* report = std::getenv("WAGWELL_FIRST_FRAME_REPORT");
        const bool reportFirst = report && std::string_view(report) != "0";
        const bool wantShot = !options->screenshot.empty();
        int frames = options->frames;
        if (frames < 0 && wantShot) frames = options->screenshotFrame;
        for (int frame = 1; frames < 0 || frame <= frames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (player) {
                frameStats.Tick();
                player->BeforeFrame();
            }
            engine.RunFrame();
            if (input.QuitRequested() || closed) break;
            if (player && player->Finished()) {
                std::fprintf(stderr, "wagwell: autoplay: %s\n", frameStats.Report().c_str());
                if (player->Failed()) {
                    std::fprintf(stderr, "wagwell: %s\n", player->Failure().c_str());
                    exitCode = 1;
                }
                break;
            }
            if (wantShot && frame == options->screenshotFrame) {
                // Read back before the swap: afterwards the back buffer's content is undefined.
                if (!SavePng(renderer->ReadPixels(), options->screenshot.string())) {
                    std::fprintf(stderr, "wagwell: cannot write %s\n", options->screenshot.c_str());
                    exitCode = 1;
                }
            }
            window->Swap();
            if (frame == 1 && reportFirst) {
                renderer->Finish();
                std::fprintf(stderr, "wagwell: first frame presented %.1f ms after process start\n",
                             FrameTimer::SecondsSinceProcessStart() * 1000.0);
            }
            FrameTimer::WaitForNextFrame(start, engine.TargetFrameRate());
        }
        if (recorder) recorder->Finish(engine.GetClock().frame);
    }
    renderer.reset();
    window.reset();
    return exitCode;
}

// The home screen as the window app shows it: same boot, same systems, one window, frames drawn
// and swapped. The home is reached as a player reaches it, from the boot scene through the
// loading screen, so it has set itself up (the patient, the start panel); --scene NAME loads
// another scene straight away instead. Prints per-frame times (mean, fps, worst) over the
// measured frames; under `valgrind --tool=callgrind` the measured frames alone are counted (see
// home_frame.sh).
//   home_frame [--frames N] [--warmup N] [--paced] [--size WxH] [--scene NAME] [--screenshot FILE]
//              [--draw-all]
// --paced sleeps out each frame to the engine's frame rate with the app's own pacer; --draw-all
// shades every item every frame instead of keeping a picture of what stands still; --screenshot
// runs on fixed frame steps, so pictures of two runs can be compared.
#include "apps/common/AppOptions.h"
#include "apps/common/Boot.h"
#include "apps/window/FrameTimer.h"
#include "bench/common/SceneOpen.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Callgrind counts only the measured frames when it runs us; elsewhere these do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

using namespace wag;
using SteadyClock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    int frames = 300, warmup = 30;
    bool paced = false, drawAll = false;
    glm::ivec2 size{640, 1136};
    std::string scene = "Home", shot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--frames" && more)
            frames = std::atoi(argv[++i]);
        else if (a == "--warmup" && more)
            warmup = std::atoi(argv[++i]);
        else if (a == "--paced")
            paced = true;
        else if (a == "--draw-all")
            drawAll = true;
        else if (a == "--size" && more)
            std::sscanf(argv[++i], "%dx%d", &size.x, &size.y);
        else if (a == "--scene" && more)
            scene = argv[++i];
        else if (a == "--screenshot" && more)
            shot = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--frames N] [--warmup N] [--paced] [--size WxH] [--scene NAME] "
                         "[--screenshot FILE] [--draw-all]\n",
                         argv[0]);
            return 2;
        }
    }

    WindowDesc desc;
    desc.width = size.x;
    desc.height = size.y;
    auto window = Window::Create(desc);
    if (!window) return 1;
    auto renderer = Renderer::Create();
    if (!renderer) return 1;
    renderer->SetKeepStill(!drawAll);

    AppOptions options;
    const bool home = scene == "Home";
    if (!home) options.scene = scene;
    options.width = size.x;
    options.height = size.y;
    const auto data =
        std::filesystem::temp_directory_path() / ("wagwell-home-frame-" + std::to_string(getpid()));
    options.dataDir = data;

    std::vector<double> times;
    {
        // A picture is taken on fixed frame steps, so two runs show the same moment.
        Engine engine({.deterministic = !shot.empty(), .headless = false});
        SdlInput input;
        auto& screen = engine.Service<Screen>();
        screen.renderer = renderer.get();
        screen.sizePx = window->DrawableSize();
        renderer->SetTargetSize(screen.sizePx);
        engine.Service<InputSystem>().SetSource(&input);
        engine.Service<AudioService>().Open(AudioMode::Real);
        engine.Service<RenderSystem>();
        Boot(engine, options);
        if (home && !bench::RunUntilActive(engine, "Home", [&] { window->Swap(); })) {
            std::fprintf(stderr, "the home screen never opened\n");
            return 1;
        }

        for (int f = 0; f < warmup; ++f) {
            engine.RunFrame();
            window->Swap();
        }
        renderer->Finish();
        renderer->ResetStats();
        CALLGRIND_ZERO_STATS;
        // Work: the frame from its start to the picture being done. Interval: start to next start,
        // what a player sees (with --paced, the sleep included).
        std::vector<double> intervals;
        const auto begin = SteadyClock::now();
        auto last = begin;
        for (int f = 0; f < frames; ++f) {
            const auto start = SteadyClock::now();
            if (f > 0) intervals.push_back(std::chrono::duration<double, std::milli>(start - last).count());
            last = start;
            engine.RunFrame();
            window->Swap();
            // The offscreen driver's swap does not wait: without this a frame's cost would spill
            // into the next one's.
            renderer->Finish();
            times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
            if (paced) FrameTimer::WaitForNextFrame(start, engine.TargetFrameRate());
        }
        const double elapsed = std::chrono::duration<double>(SteadyClock::now() - begin).count();
        CALLGRIND_DUMP_STATS_AT("measured frames");
        if (!shot.empty()) {
            engine.RunFrame();
            if (!SavePng(renderer->ReadPixels(), shot))
                std::fprintf(stderr, "cannot write %s\n", shot.c_str());
        }
        auto report = [](const char* what, std::vector<double> v) {
            if (v.empty()) return;
            std::sort(v.begin(), v.end());
            double sum = 0;
            for (double t : v)
                sum += t;
            std::printf("  %-9s mean %6.2f ms, median %6.2f ms, p99 %6.2f ms, worst %6.2f ms\n", what,
                        sum / double(v.size()), v[v.size() / 2],
                        v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back());
        };
        std::printf("home frame %dx%d, %d frames%s: %.1f fps\n", screen.sizePx.x, screen.sizePx.y, frames,
                    paced ? " paced" : "", double(frames) / elapsed);
        report("work", times);
        report("interval", intervals);
        const double screenPx = double(screen.sizePx.x) * double(screen.sizePx.y);
        std::printf("  %zu of %d frames drawn anew only where they changed, %.1f %% of the screen each\n",
                    renderer->PatchedFrames(), frames,
                    renderer->PatchedFrames() ? 100.0 * double(renderer->PatchedPixels()) /
                                                    (double(renderer->PatchedFrames()) * screenPx)
                                              : 0.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}

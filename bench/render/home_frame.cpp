// The home screen as the window app shows it: same boot, same systems, one window, frames drawn
// and swapped. Prints per-frame times (mean, fps, worst) over the measured frames; under
// `valgrind --tool=callgrind` the measured frames alone are counted (see measure_home.sh).
//   home_frame [--frames N] [--warmup N] [--paced] [--size WxH] [--scene NAME] [--screenshot FILE]
// --paced sleeps out each frame to the engine's frame rate, as the app does.
#include "apps/common/AppOptions.h"
#include "apps/common/Boot.h"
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
#include <thread>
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
    bool paced = false;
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
        else if (a == "--size" && more)
            std::sscanf(argv[++i], "%dx%d", &size.x, &size.y);
        else if (a == "--scene" && more)
            scene = argv[++i];
        else if (a == "--screenshot" && more)
            shot = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--frames N] [--warmup N] [--paced] [--size WxH] [--scene NAME] "
                         "[--screenshot FILE]\n",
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

    AppOptions options;
    options.scene = scene;
    options.width = size.x;
    options.height = size.y;
    const auto data =
        std::filesystem::temp_directory_path() / ("wagwell-home-frame-" + std::to_string(getpid()));
    options.dataDir = data;

    std::vector<double> times;
    {
        Engine engine({.deterministic = false, .headless = false});
        SdlInput input;
        auto& screen = engine.Service<Screen>();
        screen.renderer = renderer.get();
        screen.sizePx = window->DrawableSize();
        renderer->SetTargetSize(screen.sizePx);
        engine.Service<InputSystem>().SetSource(&input);
        engine.Service<AudioService>().Open(AudioMode::Real);
        engine.Service<RenderSystem>();
        Boot(engine, options);

        for (int f = 0; f < warmup; ++f) {
            engine.RunFrame();
            window->Swap();
        }
        renderer->Finish();
        CALLGRIND_ZERO_STATS;
        const auto begin = SteadyClock::now();
        for (int f = 0; f < frames; ++f) {
            const auto start = SteadyClock::now();
            engine.RunFrame();
            window->Swap();
            // The offscreen driver's swap does not wait: without this a frame's cost would spill
            // into the next one's.
            renderer->Finish();
            times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
            if (paced && engine.TargetFrameRate() > 0)
                std::this_thread::sleep_until(
                    start + std::chrono::nanoseconds(1'000'000'000LL / engine.TargetFrameRate()));
        }
        const double elapsed = std::chrono::duration<double>(SteadyClock::now() - begin).count();
        CALLGRIND_DUMP_STATS_AT("measured frames");
        if (!shot.empty()) {
            engine.RunFrame();
            if (!SavePng(renderer->ReadPixels(), shot))
                std::fprintf(stderr, "cannot write %s\n", shot.c_str());
        }
        if (!times.empty()) {
            std::vector<double> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            double sum = 0;
            for (double t : times)
                sum += t;
            std::printf(
                "home frame %dx%d: %d frames, mean %.2f ms, median %.2f ms, p99 %.2f ms, worst %.2f ms, "
                "%.1f fps\n",
                screen.sizePx.x, screen.sizePx.y, frames, sum / double(times.size()),
                sorted[sorted.size() / 2], sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)],
                sorted.back(), double(frames) / elapsed);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}

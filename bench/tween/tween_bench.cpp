// Frame cost of the tween engine with a busy scene's worth of tweens.
#include "engine/tween/TweenEngine.h"
#include "engine/tween/ValueTweens.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace wag {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Long float tweens with varied eases: nothing ends while measuring.
void BM_Update2000FloatTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    // The tweens keep raw pointers into this vector, so it must not be resized once they are made.
    std::vector<float> values(size_t(count), 0.0f);
    TweenEngine engine;
    for (int i = 0; i < count; ++i) {
        float* v = &values[size_t(i)];
        // The duration of a million seconds is 60 million updates at 1/60 s each, far more than a
        // run makes.
        TweenDesc desc = ValueTween<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1e6f);
        desc.ease = Ease(i % EASE_COUNT);
        desc.target = i % 50 + 1;
        // One tween in four runs on the real clock and the rest on the game clock; Update is given
        // the same step for both.
        desc.clock = i % 4 == 0 ? TweenClock::Real : TweenClock::Game;
        engine.Start(std::move(desc));
    }
    for (auto _ : state) {
        engine.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts one item per tween and update, so the reported rate is tween updates per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Update2000FloatTweens)->Arg(2000);

// Short vec3 tweens that restart from their completion: ~2000 live, dozens ending every frame.
void BM_Update2000RestartingVec3Tweens(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<glm::vec3> values(size_t(count), glm::vec3(0.0f));
    TweenEngine engine;
    std::mt19937 gen(7);
    // A std::function rather than a plain lambda, because the completion callback has to call it
    // again by reference. It must therefore stay in scope as long as the engine is updated.
    std::function<void(int)> launch = [&](int i) {
        glm::vec3* v = &values[size_t(i)];
        // Durations run from 0.2 s (i % 30 == 0) to about 0.68 s (i % 30 == 29), or 12 to 41
        // frames, which spreads the endings over many frames. The fixed seed repeats the same
        // targets in every run.
        TweenDesc desc = ValueTween<glm::vec3>([v] { return *v; }, [v](const glm::vec3& x) { *v = x; },
                                               glm::vec3(float(gen() % 10)), 0.2f + float(i % 30) / 60.0f);
        desc.alive = [] { return true; };
        // Starts the replacement from inside Update, so the cost of adding a tween during an
        // update is measured too.
        desc.onComplete = [&launch, i] { launch(i); };
        engine.Start(std::move(desc));
    };
    for (int i = 0; i < count; ++i)
        launch(i);
    for (auto _ : state) {
        engine.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Update2000RestartingVec3Tweens)->Arg(2000);

void BM_Update2000Shakes(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<glm::vec3> values(size_t(count), glm::vec3(0.0f));
    TweenEngine engine;
    // Shared by pointer because copying a std::function copies its captures: with a generator held
    // by value, each shake would draw the same numbers from its own copy.
    auto gen = std::make_shared<std::mt19937>(3);
    Random01 random = [gen] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*gen); };
    for (int i = 0; i < count; ++i) {
        glm::vec3* v = &values[size_t(i)];
        TweenDesc desc = ShakeTween([v] { return *v; }, [v](const glm::vec3& x) { *v = x; }, 1e4f,
                                    {.strength = glm::vec3(0.1f), .vibrato = 10}, random);
        engine.Start(std::move(desc));
    }
    engine.Update(FRAME, FRAME); // builds every shake's keys
    for (auto _ : state) {
        engine.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Update2000Shakes)->Arg(2000);

} // namespace
} // namespace wag

BENCHMARK_MAIN();

// One frame of a busy battle-sized scene: 2,000 sprites, each running a repeating frame
// animation and a repeating back-and-forth move, plus 200 repeating timers. Measures the
// scheduler update and the draw submission through the null renderer separately, and counts
// heap allocations per frame in the steady state.

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/MoveBy.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/Texture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Counts calls to the replaced operator new below. Relaxed ordering is enough, since only the
// total matters and no other data is published through it.
std::atomic<std::size_t> allocationCount{0};

} // namespace

// Replaces the global allocator for the whole program, so allocations made inside the engine are
// counted as well as those in this file.
void* operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // A request for 0 bytes becomes 1, because malloc(0) may return null while operator new must
    // return a usable pointer or throw.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
// The sized form has to be replaced too, so that memory from malloc always goes back through free.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int kSprites = 2000;
constexpr int kTimers = 200;
constexpr float kFrame = 1.0f / 60.0f;

class BenchTexture : public engine::Texture
{
public:
    // 256 × 64 holds exactly four 64-pixel frames side by side, at x = 0, 64, 128 and 192.
    BenchTexture() : engine::Texture(256, 64) {}
};

// Builds the scene once; every benchmark reuses it.
struct BusyScene
{
    BusyScene()
    {
        using namespace engine;
        Director& director = Director::shared();
        director.reset();
        auto* texture = new BenchTexture();
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < 4; ++i) {
            SpriteFrame* frame = SpriteFrame::create(texture, Rect(64.0f * i, 0, 64, 64));
            frame->setName("walk_" + std::to_string(i) + ".png");
            frames.push_back(frame);
        }
        // Released only after the loop, since each SpriteFrame::create() call is handed this raw
        // pointer.
        texture->release();
        Scene* scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
            // Lays out 50 columns and 40 rows: sprite 1999 lands in column 49, row 39, at (784,
            // 468).
            sprite->setPosition(static_cast<float>(i % 50) * 16, static_cast<float>(i / 50) * 12);
            // Each sprite needs action objects of its own, because an action runs on one node at a
            // time.
            sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.1f))));
            // The two moves cancel out, so a sprite is back where it began every 3 seconds and the
            // scene never drifts during long runs.
            sprite->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(1.5f, Vec2(40, 10)), MoveBy::create(1.5f, Vec2(-40, -10))})));
            if (i < kTimers) {
                // Intervals run from 0.05 to 0.24 in 20 steps, ten timers to each. The callback
                // keeps `this`, so the BusyScene must stay at one address while the timers live.
                sprite->schedule(
                    "tick", [this](float) { ++timerFirings; }, 0.05f + 0.01f * static_cast<float>(i % 20));
            }
            scene->addChild(sprite, i % 7);
        }
        director.runWithScene(scene);
        // Ten seconds of warm-up so every buffer has reached its steady size.
        for (int i = 0; i < 600; ++i) {
            // Full steps, so the drawing path warms up along with the scheduler.
            director.step(kFrame, renderer);
        }
    }

    // Members are initialised before the constructor body, which already draws with this renderer.
    engine::NullRenderer renderer;
    std::size_t timerFirings = 0;
};

BusyScene& busyScene()
{
    // Built on the first call and kept until exit. Later benchmarks continue from the state the
    // earlier ones left.
    static BusyScene scene;
    return scene;
}

void BM_SceneUpdate(benchmark::State& state)
{
    BusyScene& scene = busyScene();
    engine::Scheduler& scheduler = engine::Director::shared().getScheduler();
    // Taken after busyScene(), so building and warming up the scene is not counted.
    const std::size_t before = allocationCount.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        scheduler.update(kFrame);
        ++frames;
    }
    // Read before the counters are touched, as adding an entry to them can allocate.
    const std::size_t allocations = allocationCount.load() - before;
    // Both sides are cast so that rare allocations still show: 30 over 600 frames gives 0.05, not
    // 0.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    benchmark::DoNotOptimize(scene.timerFirings);
}

void BM_DrawSubmission(benchmark::State& state)
{
    BusyScene& scene = busyScene();
    engine::Director& director = engine::Director::shared();
    const std::size_t before = allocationCount.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        // No time passes between these draws, so the loop submits the same scene state again and
        // again.
        director.drawScene(scene.renderer);
        ++frames;
    }
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["quads"] = static_cast<double>(scene.renderer.getQuadCount());
}

// The whole frame step as the platform loop runs it (scene change check, input, update, draw,
// autorelease drain).
void BM_FullFrame(benchmark::State& state)
{
    BusyScene& scene = busyScene();
    engine::Director& director = engine::Director::shared();
    const std::size_t before = allocationCount.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        director.step(kFrame, scene.renderer);
        ++frames;
    }
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

} // namespace

BENCHMARK(BM_SceneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSubmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// What the window's pixels cost by themselves: frames of plain full-screen pictures and of many
// sprites, drawn through the game's own renderer into a real 800 × 480 window, timed in CPU of
// the whole process (a software rasteriser's threads included). These are the floor under any
// frame of the game on this machine: a battle frame draws its ground and tiles, then about four
// screenfuls of half-transparent sprites. The renderer is the one SDL picks, or
// SDL_RENDER_DRIVER (opengl, software); the window needs a display (xvfb-run).

#include "engine/core/Renderer.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlTexture.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// The window and its renderer, opened once for all the benchmarks of a run.
struct Window
{
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;

    static Window& shared()
    {
        static Window instance;
        return instance;
    }

    bool open()
    {
        if (renderer) {
            return true;
        }
        if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        // As the game opens its window.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        setenv("LP_NUM_THREADS", std::to_string(std::clamp(SDL_GetCPUCount(), 1, 8)).c_str(), 0);
        window = SDL_CreateWindow("window floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                  kHeight, SDL_WINDOW_SHOWN);
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                     : nullptr;
        if (!sdl && window) {
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) {
            return false;
        }
        renderer = std::make_unique<engine::SdlRenderer>(sdl, engine::Size(kWidth, kHeight), true);
        return true;
    }
};

engine::RefPtr<engine::SdlTexture> picture(int width, int height, std::uint8_t alpha)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const std::size_t pixel = i / 4;
        rgba[i] = static_cast<std::uint8_t>(pixel * 7);
        rgba[i + 1] = static_cast<std::uint8_t>(pixel / 3);
        rgba[i + 2] = static_cast<std::uint8_t>(pixel * 13 + 5);
        rgba[i + 3] = alpha;
    }
    return engine::SdlTexture::fromPixels(width, height, rgba.data());
}

void quad(engine::Renderer& renderer, engine::Texture* texture, float x, float y, float width, float height)
{
    const engine::Vertex corners[4] = {
        {x, y, 0, 1}, {x + width, y, 1, 1}, {x, y + height, 0, 0}, {x + width, y + height, 1, 0}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(texture, corners, 4, indices, 6);
}

void report(benchmark::State& state)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Window::shared().sdl, &info);
    state.SetLabel(info.name ? info.name : "?");
}

// One frame: the window cleared and shown, nothing drawn.
void BM_EmptyFrame(benchmark::State& state)
{
    Window& window = Window::shared();
    if (!window.open()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        window.renderer->beginFrame();
        window.renderer->endFrame();
    }
    report(state);
}

// One frame of `state.range(0)` full-screen pictures, opaque or half-transparent (range(1)).
void BM_FullScreenPictures(benchmark::State& state)
{
    Window& window = Window::shared();
    if (!window.open()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    const engine::RefPtr<engine::SdlTexture> texture =
        picture(kWidth, kHeight, state.range(1) != 0 ? std::uint8_t{128} : std::uint8_t{255});
    for (auto _ : state) {
        window.renderer->beginFrame();
        for (int i = 0; i < state.range(0); ++i) {
            quad(*window.renderer, texture.get(), 0, 0, kWidth, kHeight);
        }
        window.renderer->endFrame();
    }
    report(state);
}

// One frame of `state.range(0)` half-transparent 64 × 64 sprites of one sheet over the screen:
// 600 of them are about the pixels of a busy battle's moving layers.
void BM_Sprites(benchmark::State& state)
{
    Window& window = Window::shared();
    if (!window.open()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    const engine::RefPtr<engine::SdlTexture> texture = picture(64, 64, 160);
    for (auto _ : state) {
        window.renderer->beginFrame();
        for (int i = 0; i < state.range(0); ++i) {
            quad(*window.renderer, texture.get(), static_cast<float>((i * 37) % (kWidth - 64)),
                 static_cast<float>((i * 53) % (kHeight - 64)), 64, 64);
        }
        window.renderer->endFrame();
    }
    report(state);
}

void frameCounters(benchmark::internal::Benchmark* b)
{
    b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK(BM_EmptyFrame)->Apply(frameCounters);
BENCHMARK(BM_FullScreenPictures)->Args({1, 0})->Args({1, 1})->Args({4, 1})->Apply(frameCounters);
BENCHMARK(BM_Sprites)->Arg(150)->Arg(600)->Apply(frameCounters);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window& window = Window::shared();
    window.renderer.reset();
    if (window.sdl) {
        SDL_DestroyRenderer(window.sdl);
    }
    if (window.window) {
        SDL_DestroyWindow(window.window);
    }
    SDL_Quit();
    return 0;
}

// A library the start benchmark preloads into the game: it passes every SDL_RenderPresent on to
// SDL and writes the system's monotonic clock at the return of each of the first few to the file
// named by QUILLMERE_PRESENT_CLOCK (seconds, one a line). The benchmark reads the clock
// before it starts the game, so "start to the first frame on screen" is measured from outside
// and the same way for any build of the game, old or new.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {

constexpr int kKept = 4;
double g_returns[kKept];
int g_count = 0;

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void writeClocks()
{
    const char* path = std::getenv("QUILLMERE_PRESENT_CLOCK");
    FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (!file) {
        return;
    }
    for (int i = 0; i < g_count; ++i) {
        std::fprintf(file, "%.6f\n", g_returns[i]);
    }
    std::fclose(file);
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (next) {
        next(renderer);
    }
    if (g_count < kKept) {
        g_returns[g_count++] = monotonicSeconds();
        // Written after the clock is read: the file costs the next frame, not this one.
        writeClocks();
    }
}

/*
 * Fills a table of SDL_image functions once, at the first get(), and keeps it for later calls. The
 * browser build points the table at linked functions; other builds bind them by name from a shared
 * library. get() starts SDL_image when the table is complete, and a flag shared with shutdown()
 * pairs each start with one stop.
 */
#include "engine/platform/ImageLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

struct Loaded : FunctionTable<ImageLibrary>
{
    int (*init)(int flags) = nullptr;
    void (*quit)() = nullptr;
};

Loaded load()
{
    Loaded loaded;
    ImageLibrary& f = loaded.functions;
#ifdef __EMSCRIPTEN__
    // The browser build links SDL_image into the page.
    loaded.init = [](int flags) { return IMG_Init(flags); };
    loaded.quit = [] { IMG_Quit(); };
    f.load = [](const char* file) { return IMG_Load(file); };
    f.savePng = [](SDL_Surface* surface, const char* file) { return IMG_SavePNG(surface, file); };
    loaded.complete = true;
#else
    // Static because the bound pointers are used long after this call returns.
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    loaded.complete = library.bind(loaded.init, "IMG_Init") && library.bind(loaded.quit, "IMG_Quit") &&
                      library.bind(f.load, "IMG_Load") && library.bind(f.savePng, "IMG_SavePNG");
    loaded.error = library.error();
#endif
    return loaded;
}

Loaded& library()
{
    static Loaded loaded = load();
    return loaded;
}

bool& started()
{
    static bool value = false;
    return value;
}

} // namespace

const ImageLibrary* ImageLibrary::get(std::string& error)
{
    Loaded& loaded = library();
    const ImageLibrary* functions = loaded.completeOrNull(error);
    if (functions && !started()) {
        loaded.init(IMG_INIT_PNG);
        started() = true;
    }
    return functions;
}

void ImageLibrary::shutdown()
{
    // Tested first, so that a run that never needed the library does not open it just to quit.
    if (started()) {
        library().quit();
        started() = false;
    }
}

} // namespace engine

/*
 * Fills a table of SDL_ttf functions and gives it out through `get`: a browser build wraps the
 * linked functions in small lambdas, other builds look the symbols up in the shared library.
 */
#include "engine/platform/TtfLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

using Loaded = FunctionTable<TtfLibrary>;

Loaded load()
{
    Loaded loaded;
    TtfLibrary& f = loaded.functions;
#ifdef __EMSCRIPTEN__
    // The browser build links SDL_ttf into the page.
    f.init = [] { return TTF_Init(); };
    f.quit = [] { TTF_Quit(); };
    f.openFont = [](const char* file, int pointSize) { return TTF_OpenFont(file, pointSize); };
    f.closeFont = [](TTF_Font* font) { TTF_CloseFont(font); };
    f.renderUtf8BlendedWrapped = [](TTF_Font* font, const char* text, SDL_Color colour, Uint32 wrapLength) {
        return TTF_RenderUTF8_Blended_Wrapped(font, text, colour, wrapLength);
    };
    loaded.complete = true;
#else
    // Static because the pointers bound below lead into this library, so it has to outlive `load`.
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    // The chain stops at the first name that does not bind: the later pointers stay null, and
    // `complete` is false even if just one function is absent.
    loaded.complete = library.bind(f.init, "TTF_Init") && library.bind(f.quit, "TTF_Quit") &&
                      library.bind(f.openFont, "TTF_OpenFont") &&
                      library.bind(f.closeFont, "TTF_CloseFont") &&
                      library.bind(f.renderUtf8BlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped");
    loaded.error = library.error();
#endif
    return loaded;
}

} // namespace

const TtfLibrary* TtfLibrary::get(std::string& error)
{
    static const Loaded loaded = load();
    return loaded.completeOrNull(error);
}

} // namespace engine

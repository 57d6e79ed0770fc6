// SDL's image, sound and font libraries are opened by name when first needed: a missing library
// or function is reported by name, and the tables the engine binds resolve on this system (a
// misspelt name would only show as a window without sound, pictures or text).
#include "engine/platform/SharedLibrary.h"
#include "engine/platform/ImageLibrary.h"
#include "engine/platform/MixerLibrary.h"
#include "engine/platform/TtfLibrary.h"
#include "engine/platform/TtfTextRasterizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(SharedLibrary, AMissingLibraryOrFunctionIsReportedByName)
{
    struct Case
    {
        const char* library;
        const char* function;
        bool opens;
        bool binds;
        const char* named;
    };
    const Case cases[] = {
        {"libquillmere-no-such-library.so.0", "SDL_Init", false, false, "libquillmere-no-such-library.so.0"},
        {"libSDL2-2.0.so.0", "SDL_NoSuchFunction", true, false, "SDL_NoSuchFunction"},
        {"libSDL2-2.0.so.0", "SDL_GetTicks", true, true, ""},
    };
    for (const Case& c : cases) {
        engine::SharedLibrary library(c.library);
        EXPECT_EQ(library.isOpen(), c.opens) << c.library;
        Uint32 (*function)() = nullptr;
        EXPECT_EQ(library.bind(function, c.function), c.binds) << c.function;
        EXPECT_EQ(function != nullptr, c.binds) << c.function;
        if (c.binds) {
            EXPECT_TRUE(library.error().empty()) << library.error();
        } else {
            EXPECT_NE(library.error().find(c.named), std::string::npos) << library.error();
        }
    }
}

TEST(SharedLibrary, TheSdlTablesResolveAndTextIsDrawnOnceInstalled)
{
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    std::string error;
    EXPECT_NE(engine::MixerLibrary::get(error), nullptr) << error;
    EXPECT_NE(engine::TtfLibrary::get(error), nullptr) << error;
    const engine::ImageLibrary* image = engine::ImageLibrary::get(error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_NE(image->load, nullptr);
    EXPECT_NE(image->savePng, nullptr);
    engine::ImageLibrary::shutdown();

    // The font library starts with the first text drawn, and stops with the rasteriser.
    EXPECT_EQ(engine::TtfTextRasterizer::render("Wave 3", "", 16), nullptr);
    ASSERT_TRUE(engine::TtfTextRasterizer::install());
    engine::RefPtr<engine::Texture> text = engine::TtfTextRasterizer::render("Wave 3", "", 16);
    ASSERT_NE(text, nullptr) << "no font: install fonts-dejavu-core";
    EXPECT_GT(text->pixelWidth(), 0);
    EXPECT_GT(text->pixelHeight(), 0);
    engine::TtfTextRasterizer::shutdown();
    EXPECT_EQ(engine::TtfTextRasterizer::render("Wave 3", "", 16), nullptr);
    SDL_Quit();
}

/*
 * Loads small Tiled maps through the engine and checks both the node tree and the pixels that come
 * out. The fixture writes a generated tile picture and three map files into a temporary folder,
 * points the file search at it and gathers log messages of warning level or above. One test
 * follows a good map from its layers to a software-rendered frame; the other feeds in absent and
 * malformed files and checks what gets reported. The search paths, log sink, texture cache and
 * missing-asset list are process-wide, so the fixture restores or empties them after each test.
 */
#include "engine/platform/TmxTiledMap.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlTexture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two 16-pixel tiles side by side: red (id 0), green (id 1).
void writeTileset(const fs::path& path)
{
    // Rows are packed without padding at four bytes a pixel, so the buffer ends up at 32 × 16 × 4
    // = 2048 bytes, matching the size passed to fromPixels.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool red = x < 16;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(red ? 255 : 0),
                                     static_cast<std::uint8_t>(red ? 0 : 255), 0, 255});
        }
    }
    RefPtr<SdlTexture> texture = SdlTexture::fromPixels(32, 16, rgba.data());
    ASSERT_EQ(IMG_SavePNG(texture->surface(), path.c_str()), 0);
}

// Cell values count from firstgid, so 1 is the red tile, 2 the green one and 0 an empty cell. The
// ground layer reads red, green, then green, empty. The hidden layer is green throughout, so
// drawing it by mistake would change the corners that should be red or empty.
std::string mapText(const std::string& tilesetImage)
{
    return R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2">
  <image source=")" +
           tilesetImage + R"(" width="32" height="16"/>
 </tileset>
 <layer name="ground" width="2" height="2"><data encoding="csv">1,2,
2,0</data></layer>
 <layer name="hidden" width="2" height="2" visible="0"><data encoding="csv">2,2,2,2</data></layer>
 <objectgroup name="path"><properties><property name="siteNumber" value="1"/></properties>
  <object name="site0" x="0" y="0" width="16" height="16"/></objectgroup>
</map>)";
}

class TmxTiledMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_directory = fs::temp_directory_path() / ("quillmere-tiled-test-" + std::to_string(::getpid()));
        fs::create_directories(m_directory);
        writeTileset(m_directory / "tiles.png");
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before a test reads it.
        std::ofstream(m_directory / "level.tmx") << mapText("tiles.png");
        std::ofstream(m_directory / "no_tiles.tmx") << mapText("absent_tiles.png");
        std::ofstream(m_directory / "broken.tmx") << "<map width=\"2\"";
        m_previousPaths = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({m_directory.string()});
        ImageLoader::install();
        MissingAssets::clear();
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed;
        // TearDown does that first.
        m_previousSink = Log::setSink([this](LogLevel level, const char*, int, const std::string& message) {
            if (level >= LogLevel::warning) {
                m_problems.push_back(message);
            }
        });
    }
    void TearDown() override
    {
        Log::setSink(m_previousSink);
        AutoreleasePool::shared().drain();
        TextureCache::shared().removeAllTextures();
        FileUtils::shared().setSearchPaths(m_previousPaths);
        MissingAssets::clear();
        fs::remove_all(m_directory);
    }

    fs::path m_directory;
    std::vector<std::string> m_previousPaths;
    std::vector<std::string> m_problems;
    Log::Sink m_previousSink;
};

// The first row of the file is the top row on screen; empty cells and hidden layers draw nothing.
TEST_F(TmxTiledMapTest, DrawsTileLayersTopRowFirst)
{
    RefPtr<TmxTiledMap> map = TmxTiledMap::create("level.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getContentSize().width, 32);
    EXPECT_EQ(map->getContentSize().height, 32);
    ASSERT_NE(map->getLayer("ground"), nullptr);
    EXPECT_EQ(map->getLayer("ground")->getChildrenCount(), 3u);
    EXPECT_FALSE(map->getLayer("hidden")->isVisible());
    ASSERT_NE(map->getObjectGroup("path"), nullptr);
    EXPECT_EQ(map->getObjectGroup("path")->intProperty("siteNumber"), 1);
    // The file measures y down from the top, while the loaded object counts up from the bottom to
    // its lower edge: 32 - 0 - 16 = 16.
    EXPECT_EQ(map->getObjectGroup("path")->objectNamed("site0")->y, 16);

    map->setScale(2); // 64 × 64 on a 64 × 64 output
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr);
    {
        // The inner block destroys this wrapper before the SDL renderer and the surface under it
        // are freed.
        SdlRenderer renderer(software, Size(64, 64), false);
        renderer.beginFrame();
        map->visit(renderer, AffineTransform());
        renderer.captureNextFrame();
        renderer.endFrame();
        const std::vector<std::uint8_t>& pixels = renderer.capturedPixels();
        ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
        auto rgb = [&](int x, int yFromTop) {
            // Four bytes a pixel and 64 pixels a row: (50, 10) starts at byte (10 × 64 + 50) × 4 =
            // 2760.
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(yFromTop) * 64 + x) * 4];
            return (p[0] << 16) | (p[1] << 8) | p[2];
        };
        EXPECT_EQ(rgb(10, 10), 0xff0000); // top-left: tile 1
        EXPECT_EQ(rgb(50, 10), 0x00ff00); // top-right: tile 2
        EXPECT_EQ(rgb(10, 50), 0x00ff00); // bottom-left: tile 2
        EXPECT_EQ(rgb(50, 50), 0x000000); // bottom-right: empty
        // The three visible tiles share one tileset picture and so go out in a single batch.
        EXPECT_EQ(renderer.lastFrameBatchCount(), 1);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(TmxTiledMapTest, MissingOrBrokenFilesGiveNullOrEmptyLayers)
{
    EXPECT_EQ(TmxTiledMap::create("absent.tmx"), nullptr);
    EXPECT_EQ(TmxTiledMap::create("broken.tmx"), nullptr);
    // A missing tileset picture does not fail the load: the map and its layers exist, but no tile
    // children are made.
    RefPtr<TmxTiledMap> bare = TmxTiledMap::create("no_tiles.tmx");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getLayer("ground")->getChildrenCount(), 0u);
    // broken.tmx is not listed because the file was found; its failure shows up in the log
    // instead, which the loop below searches for the file name.
    EXPECT_EQ(MissingAssets::names(), (std::vector<std::string>{"absent.tmx", "absent_tiles.png"}));
    bool brokenLogged = false;
    for (const std::string& problem : m_problems) {
        brokenLogged = brokenLogged || problem.find("broken.tmx") != std::string::npos;
    }
    EXPECT_TRUE(brokenLogged);
}

} // namespace
} // namespace engine

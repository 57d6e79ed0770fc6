/*
 * Checks the path from a sprite sheet on disk to pixels on the screen: a plist is read into named
 * frames in the shared frame cache, each frame refers to a texture in the shared texture cache,
 * and sprites made by name draw through the software renderer. The fixture writes real sheets and
 * pictures into a temporary directory and makes it the only search path. Bad sheets and frames
 * must be refused with a log line and an entry in the missing or broken list, while good frames
 * beside them stay usable. The caches and lists are process-wide, so each test has to leave them
 * empty.
 */
#include "engine/platform/SpriteSheetLoader.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/BrokenAssets.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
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

// Packed with red in the highest byte and alpha in the lowest, the order in which writePng splits
// them and the drawing tests put captured pixels back together.
constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kGreen = 0x00ff00ff;
constexpr std::uint32_t kBlue = 0x0000ffff;
constexpr std::uint32_t kWhite = 0xffffffff;

// Writes `pixels` as a PNG, row by row from the top; the vector must hold width * height entries.
// A failed ASSERT ends only this function and marks the test as failed, so the caller carries on
// without the file.
void writePng(const fs::path& path, int width, int height, const std::vector<std::uint32_t>& pixels)
{
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t p : pixels) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16),
                                 static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
    }
    RefPtr<SdlTexture> texture = SdlTexture::fromPixels(width, height, rgba.data());
    ASSERT_TRUE(texture);
    ASSERT_EQ(IMG_SavePNG(texture->surface(), path.c_str()), 0);
}

// A 32 × 16 texture: a 16 × 16 picture at the left (red, green / blue, white quarters), and at
// x = 16 a 16 × 8 picture (red left half, green right half) stored turned 90° clockwise, so its
// 8 × 16 column reads red over green. (SDL's software renderer needs textures of some size to
// sample them faithfully, hence 8-pixel blocks rather than single pixels.)
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>plain.png</key><dict>
   <key>frame</key><string>{{0,0},{16,16}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/>
   <key>sourceColorRect</key><string>{{0,0},{16,16}}</string>
   <key>sourceSize</key><string>{16,16}</string>
  </dict>
  <key>turned.png</key><dict>
   <key>frame</key><string>{{16,0},{16,8}}</string>
   <key>offset</key><string>{0.5,-1}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{20,12}</string>
  </dict>
  <key>outside.png</key><dict><key>frame</key><string>{{24,0},{16,16}}</string></dict>
  <key>malformed.png</key><dict><key>frame</key><string>{{0,0},{2}}</string></dict>
 </dict>
 <key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheets/test_sheet.png</string>
 </dict>
</dict></plist>)";

// The other two common layouts, on the same texture.
const char* kOtherLayouts = R"(<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>modern.png</key><dict>
   <key>textureRect</key><string>{{16,0},{16,8}}</string>
   <key>textureRotated</key><true/>
   <key>spriteOffset</key><string>{0,0}</string>
   <key>spriteSourceSize</key><string>{16,8}</string>
  </dict>
  <key>numbers.png</key><dict>
   <key>x</key><integer>8</integer><key>y</key><integer>8</integer>
   <key>width</key><integer>8</integer><key>height</key><integer>8</integer>
   <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
   <key>originalWidth</key><integer>8</integer><key>originalHeight</key><integer>8</integer>
  </dict>
 </dict>
 <key>metadata</key><dict><key>textureFileName</key><string>sheets/test_sheet.png</string></dict>
</dict></plist>)";

// Sets up a directory of sheets and pictures, installs the image and sheet loaders, and points the
// file search at that directory. Warnings are collected in m_problems. TearDown undoes the search
// paths and the sink, empties the shared caches and deletes the directory.
class SpriteSheetLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_directory = fs::temp_directory_path() / ("quillmere-sheet-test-" + std::to_string(::getpid()));
        fs::create_directories(m_directory / "sheets");
        // Each entry is a block of 8 × 8 texels, so texel (20, 10) takes blocks[10 / 8][20 / 8] =
        // blocks[1][2], green. The third column is the turned picture, red over green; the fourth
        // is transparent and belongs to no good frame.
        const std::uint32_t blocks[2][4] = {{kRed, kGreen, kRed, 0}, {kBlue, kWhite, kGreen, 0}};
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                pixels.push_back(blocks[y / 8][x / 8]);
            }
        }
        writePng(m_directory / "sheets" / "test_sheet.png", 32, 16, pixels);
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a loader can open it.
        std::ofstream(m_directory / "test_sheet.plist") << kSheet;
        std::ofstream(m_directory / "other_layouts.plist") << kOtherLayouts;
        // The elements are left unclosed, so this sheet fails while being read as XML.
        std::ofstream(m_directory / "broken.plist") << "<plist><dict><key>frames</key>";
        // This sheet reads well, but the picture it names does not exist, which must count as
        // missing rather than broken.
        std::ofstream(m_directory / "no_texture.plist")
            << "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
               "<string>sheets/absent.png</string></dict></dict></plist>";
        m_previousPaths = FileUtils::shared().searchPaths();
        // Replacing the paths instead of adding one keeps a file of the same name elsewhere from
        // being found by accident.
        FileUtils::shared().setSearchPaths({m_directory.string()});
        ImageLoader::install();
        SpriteSheetLoader::install();
        MissingAssets::clear();
        // The sink captures `this`, so TearDown has to put the old one back before the fixture is
        // destroyed.
        m_previousSink = Log::setSink([this](LogLevel level, const char*, int, const std::string& message) {
            if (level >= LogLevel::warning) {
                m_problems.push_back(message);
            }
        });
    }
    void TearDown() override
    {
        Log::setSink(m_previousSink);
        // Frames and textures live in shared caches. Without this a later test could find a sheet
        // or picture already loaded and skip the reading it means to check.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        FileUtils::shared().setSearchPaths(m_previousPaths);
        MissingAssets::clear();
        fs::remove_all(m_directory);
    }

    // Looks for `text` anywhere in a collected message, so a test can name the asset or the reason
    // without fixing the whole wording.
    bool problemMentions(const std::string& text) const
    {
        for (const std::string& problem : m_problems) {
            if (problem.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path m_directory;
    std::vector<std::string> m_previousPaths;
    std::vector<std::string> m_problems;
    Log::Sink m_previousSink;
};

TEST_F(SpriteSheetLoaderTest, LoadsFramesWithRectRotationOffsetAndSourceSize)
{
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("test_sheet.plist"));
    SpriteFrame* plain = cache.getSpriteFrameByName("plain.png");
    SpriteFrame* turned = cache.getSpriteFrameByName("turned.png");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(turned, nullptr);
    // Frames of one sheet share one texture object, kept in the texture cache under the file name
    // given in the sheet's metadata.
    EXPECT_EQ(plain->getTexture(), turned->getTexture());
    EXPECT_EQ(plain->getTexture(), TextureCache::shared().getTextureForKey("sheets/test_sheet.png"));
    EXPECT_EQ(plain->getTexture()->pixelWidth(), 32);
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getRect().size.width, 16);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect().origin.x, 16);
    // The rectangle keeps the size of the upright picture, 16 × 8, although in the texture the
    // turned picture covers 8 × 16 texels from x = 16.
    EXPECT_EQ(turned->getRect().size.width, 16);
    EXPECT_EQ(turned->getRect().size.height, 8);
    EXPECT_EQ(turned->getOffset().x, 0.5f);
    EXPECT_EQ(turned->getOffset().y, -1.0f);
    EXPECT_EQ(turned->getOriginalSize().width, 20);
    EXPECT_EQ(turned->getOriginalSize().height, 12);
    // The two broken frames are skipped with a line each; the good ones are kept.
    EXPECT_EQ(cache.getSpriteFrameByName("outside.png"), nullptr);
    // outside.png would reach x = 24 + 16 = 40 in a texture 32 wide, and malformed.png gives three
    // numbers where a rectangle needs four.
    EXPECT_EQ(cache.getSpriteFrameByName("malformed.png"), nullptr);
    EXPECT_TRUE(problemMentions("outside.png"));
    EXPECT_TRUE(problemMentions("malformed.png"));

    // This sheet names the same picture, so its frames must get the texture that is already
    // cached, as the comparison with `plain` below checks.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("other_layouts.plist"));
    SpriteFrame* modern = cache.getSpriteFrameByName("modern.png");
    SpriteFrame* numbers = cache.getSpriteFrameByName("numbers.png");
    ASSERT_NE(modern, nullptr);
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(modern->isRotated());
    EXPECT_EQ(numbers->getRect().origin.x, 8);
    EXPECT_EQ(numbers->getRect().origin.y, 8);
    EXPECT_EQ(numbers->getTexture(), plain->getTexture());
    // A bad frame in a sheet that was found is not a missing asset, so that list stays empty.
    EXPECT_TRUE(MissingAssets::names().empty());
}

// A rotated frame drawn through the software renderer shows the picture the right way round.
TEST_F(SpriteSheetLoaderTest, ARotatedFrameDrawsUpright)
{
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("test_sheet.plist"));
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("other_layouts.plist"));
    RefPtr<Sprite> turned = Sprite::create("modern.png");
    RefPtr<Sprite> plain = Sprite::create("plain.png");
    ASSERT_TRUE(turned && plain);
    // The sprite reports the upright size, 16 × 8, so layout code need not know that the frame is
    // stored turned.
    EXPECT_EQ(turned->getContentSize().width, 16);
    EXPECT_EQ(turned->getContentSize().height, 8);
    // At 2.5 times its size the 16 × 8 picture covers 40 × 20 pixels and the 16 × 16 one 40 × 40.
    // The positions are their centres, and they do not overlap.
    turned->setScale(2.5f);
    turned->setPosition(40, 60); // covers x 20..60, y 50..70
    plain->setScale(2.5f);
    plain->setPosition(40, 20); // covers x 20..60, y 0..40

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr);
    {
        // The inner block destroys this renderer before the SDL renderer it draws with is
        // destroyed below.
        SdlRenderer renderer(software, Size(80, 80), false);
        renderer.beginFrame();
        turned->visit(renderer, AffineTransform());
        plain->visit(renderer, AffineTransform());
        // The capture has to be requested before endFrame(), which is where this frame is
        // finished; the pixels are read afterwards.
        renderer.captureNextFrame();
        renderer.endFrame();
        ASSERT_FALSE(renderer.capturedPixels().empty()) << renderer.lastCaptureError();
        // Captured rows start at the top while positions count up from the bottom, so the row is
        // flipped. For (30, 60) the row is 79 - 60 = 19 and the byte offset (19 * 80 + 30) * 4 =
        // 6200.
        auto at = [&](int x, int yFromBottom) {
            const std::uint8_t* p = &renderer.capturedPixels()[((79 - yFromBottom) * 80 + x) * 4];
            return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
                   p[3];
        };
        EXPECT_EQ(at(30, 60), kRed);   // the rotated picture: red left
        EXPECT_EQ(at(50, 60), kGreen); // green right
        EXPECT_EQ(at(30, 30), kRed);   // the plain one: red, green on top
        EXPECT_EQ(at(50, 30), kGreen);
        EXPECT_EQ(at(30, 10), kBlue); // blue, white below
        EXPECT_EQ(at(50, 10), kWhite);
        // A point outside both sprites shows the background, opaque black.
        EXPECT_EQ(at(5, 5), 0x000000ffu);
        EXPECT_EQ(renderer.lastFrameBatchCount(), 1); // one texture, one batch
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}

// A frame may lie in a texture of its own, which is only read for its size until drawn. A frame
// whose own texture is missing, too small or outside the asset folders is skipped, the rest kept.
TEST_F(SpriteSheetLoaderTest, AFrameMayNameATextureOfItsOwn)
{
    // Narrower and taller than the sheet's own 32 × 16 texture, so a rectangle checked against the
    // wrong one of the two would give a different result.
    writePng(m_directory / "sheets" / "apart.png", 8, 24, std::vector<std::uint32_t>(8 * 24, kBlue));
    // Builds one frame entry. With `texture` empty the key is left out, and the frame falls back
    // to the texture named in the sheet's metadata.
    auto frame = [](const std::string& name, const std::string& rect, const std::string& texture) {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" +
               (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>") +
               "</dict>";
    };
    // apart.png fits exactly, since 8 + 16 = 24 is the height of its picture, while too_big.png
    // wants 16 columns from a picture 8 wide. absent.png names no real file, and escape.png names
    // a real one by a path that starts with "..".
    std::ofstream(m_directory / "split.plist")
        << "<plist><dict><key>frames</key><dict>" << frame("own.png", "{{0,0},{16,16}}", "")
        << frame("apart.png", "{{0,8},{8,16}}", "sheets/apart.png")
        << frame("too_big.png", "{{0,0},{16,16}}", "sheets/apart.png")
        << frame("absent.png", "{{0,0},{8,8}}", "sheets/nowhere.png")
        << frame("escape.png", "{{0,0},{8,8}}", "../sheets/apart.png")
        << "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheets/test_sheet.png</string>"
           "</dict></dict></plist>";
    // The fixture clears the missing list but not this one, so the test empties it before checking
    // its contents.
    BrokenAssets::clear();
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("split.plist"));
    SpriteFrame* own = cache.getSpriteFrameByName("own.png");
    SpriteFrame* apart = cache.getSpriteFrameByName("apart.png");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(apart, nullptr);
    EXPECT_EQ(own->getTexture(), TextureCache::shared().getTextureForKey("sheets/test_sheet.png"));
    EXPECT_EQ(apart->getTexture(), TextureCache::shared().getTextureForKey("sheets/apart.png"));
    EXPECT_EQ(apart->getTexture()->pixelHeight(), 24);
    EXPECT_EQ(apart->getRect().origin.y, 8);
    // Loading the sheet needed the size of the picture, to check the rectangle, but not its
    // pixels.
    EXPECT_FALSE(static_cast<SdlTexture*>(apart->getTexture())->hasPixels());
    for (const char* skipped : {"too_big.png", "absent.png", "escape.png"}) {
        EXPECT_EQ(cache.getSpriteFrameByName(skipped), nullptr) << skipped;
        EXPECT_TRUE(problemMentions(skipped)) << skipped;
    }
    // The absent picture is listed under its own name. The other bad frames count against the
    // sheet that holds them, so split.plist is listed as broken, and only once.
    EXPECT_EQ(MissingAssets::names(), (std::vector<std::string>{"sheets/nowhere.png"}));
    EXPECT_EQ(BrokenAssets::names(), (std::vector<std::string>{"split.plist"}));
    BrokenAssets::clear();

    // Drawn, the frame shows its own texture's pixels.
    RefPtr<Sprite> sprite = Sprite::create("apart.png");
    ASSERT_TRUE(sprite);
    // With the anchor at zero the sprite's lower left corner sits at the origin, so the 8 × 16
    // frame fills the 8 × 16 target.
    sprite->setAnchorPoint(Vec2());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr);
    {
        SdlRenderer renderer(software, Size(8, 16), false);
        renderer.beginFrame();
        sprite->visit(renderer, AffineTransform());
        renderer.captureNextFrame();
        renderer.endFrame();
        ASSERT_EQ(renderer.capturedPixels().size(), 8u * 16 * 4) << renderer.lastCaptureError();
        // Row 8, column 4, near the middle of the frame: (8 * 8 + 4) * 4 = 272 bytes into the
        // capture.
        const std::uint8_t* p = &renderer.capturedPixels()[(8 * 8 + 4) * 4];
        EXPECT_EQ((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
                      p[3],
                  kBlue);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}

TEST_F(SpriteSheetLoaderTest, PurgeDropsEveryFrameAndSheetsLoadAgain)
{
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("test_sheet.plist"));
    // The sprite is held across the purge, so its frame and texture must outlast the cache's own
    // references to them.
    RefPtr<Sprite> kept = Sprite::create("plain.png");
    cache.removeSpriteFrames();
    EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
    // The mark that the sheet is loaded has to go along with the frames. If it stayed, a second
    // request could be taken as already done and bring no frames back.
    EXPECT_FALSE(cache.isSheetLoaded("test_sheet.plist"));
    // A sprite made before the purge keeps its frame.
    EXPECT_EQ(kept->getFrameName(), "plain.png");
    EXPECT_NE(kept->getTexture(), nullptr);
    ASSERT_TRUE(cache.addSpriteFramesWithFile("test_sheet.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("plain.png"), nullptr);
}

// Asks for the same bad names twice and checks that each is listed once. The order of the expected
// lists follows the order of the calls, and a texture comes before the sheet that names it.
TEST_F(SpriteSheetLoaderTest, MissingAndBrokenNamesAreReportedOnce)
{
    auto sheetNaming = [](const std::string& texture) {
        return "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
               "<string>" +
               texture + "</string></dict></dict></plist>";
    };
    // Broken sheets: nested past the reader's depth, texture names that leave the asset folders
    // (both name a real picture, so only the refusal keeps them out), a texture cut in half.
    std::string deep;
    // Wraps the text in 100 nested arrays, beyond the limit of 64 that the log message is expected
    // to name.
    for (int i = 0; i < 100; ++i) {
        deep = "<array>" + deep + "</array>";
    }
    std::ofstream(m_directory / "deep.plist") << "<plist>" << deep << "</plist>";
    // Seen from sheets/, where this plist lies, "../sheets/test_sheet.png" would lead back to the
    // real picture.
    std::ofstream(m_directory / "sheets" / "escape.plist") << sheetNaming("../sheets/test_sheet.png");
    std::ofstream(m_directory / "absolute.plist")
        << sheetNaming((m_directory / "sheets" / "test_sheet.png").string());
    {
        std::ifstream whole(m_directory / "sheets" / "test_sheet.png", std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function named `bytes` instead of a string.
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(m_directory / "sheets" / "cut.png", std::ios::binary)
            << bytes.substr(0, bytes.size() / 2);
    }
    std::ofstream(m_directory / "cut_texture.plist") << sheetNaming("sheets/cut.png");
    BrokenAssets::clear();

    SpriteFrameCache& cache = SpriteFrameCache::shared();
    // The second round must fail in the same way but add no names and no log lines. The counts at
    // the end cover both rounds.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(cache.addSpriteFramesWithFile("absent.plist"));
        for (const char* broken :
             {"broken.plist", "deep.plist", "sheets/escape.plist", "absolute.plist", "cut_texture.plist"}) {
            EXPECT_FALSE(cache.addSpriteFramesWithFile(broken)) << broken;
        }
        EXPECT_FALSE(cache.addSpriteFramesWithFile("no_texture.plist"));
        // An unknown name still gives a sprite, with size zero, so callers get an object they can
        // place in a scene.
        RefPtr<Sprite> empty = Sprite::create("no_such_frame.png");
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->getContentSize().width, 0);
        EXPECT_EQ(empty->getContentSize().height, 0);
        // A picture that does not decode is drawn as an empty sprite, as a missing one is.
        RefPtr<Sprite> cut = Sprite::create("sheets/cut.png");
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->getContentSize().width, 0);
    }
    EXPECT_EQ(MissingAssets::names(), (std::vector<std::string>{"absent.plist", "sheets/absent.png",
                                                                "no_texture.plist", "no_such_frame.png"}));
    // sheets/cut.png stands before cut_texture.plist because the picture fails first, and the
    // sheet fails because of it. It is listed once although two sheet loads and two sprites ask
    // for it.
    const std::vector<std::string> broken{"broken.plist",   "deep.plist",     "sheets/escape.plist",
                                          "absolute.plist", "sheets/cut.png", "cut_texture.plist"};
    EXPECT_EQ(BrokenAssets::names(), broken);
    for (const std::string& name : broken) {
        int lines = 0;
        for (const std::string& problem : m_problems) {
            // The space after the name makes the whole name match, so a longer name that begins
            // the same way is not counted.
            lines += problem.find("broken asset: " + name + " ") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(lines, 1) << name;
    }
    // These check the reasons given: without them a sheet refused for some other cause, such as a
    // file not found, could pass for the intended refusal.
    EXPECT_TRUE(problemMentions("nested deeper than 64"));
    EXPECT_TRUE(problemMentions("leaves the asset folders"));
    BrokenAssets::clear();
}

// Checks the number strings used in sheets for points, sizes and rectangles. A string must be
// wrapped in balanced braces and have a number in each position; nested braces come out as one
// flat list, so a rectangle gives x, y, width, height.
TEST(SpriteSheetNumbersTest, ParsesPointAndRectangleStrings)
{
    struct Case
    {
        const char* text;
        std::vector<float> numbers;
        bool ok;
    } cases[] = {
        {"{1,2}", {1, 2}, true},
        {"{{10,20},{30,40}}", {10, 20, 30, 40}, true},
        {"{ -0.5 , 3.25 }", {-0.5f, 3.25f}, true},
        {"{1,2", {}, false},
        {"1,2", {}, false},
        {"{1,,2}", {}, false},
        {"{a,b}", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        std::vector<float> numbers;
        EXPECT_EQ(SpriteSheetLoader::parseNumbers(c.text, numbers), c.ok) << c.text;
        // After a failure the contents of `numbers` are left unchecked, so callers should rely on
        // the return value rather than on what the list holds.
        if (c.ok) {
            EXPECT_EQ(numbers, c.numbers) << c.text;
        }
    }
}

} // namespace
} // namespace engine

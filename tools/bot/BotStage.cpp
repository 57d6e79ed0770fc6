/*
 * Hosts the game inside the bot's process and feeds it harness lines. start() installs the
 * platform services and launches the game; after that run() and frames() pass lines to the
 * harness, which drives the game through the AutomationDriver overrides below. Each line is also
 * kept, so the list doubles as a replayable script. The services are owned here but reached
 * through process-wide pointers, so the destructor takes them down in a set order.
 */
#include "tools/bot/BotStage.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageLibrary.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SpriteSheetLoader.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/TtfTextRasterizer.h"
#include "game/app/AppDelegate.h"

#include <SDL.h>

namespace bot {

// The harness is handed both streams, so they must stay declared before it in the class.
BotStage::BotStage(const Options& options) : m_options(options), m_harness(*this, m_out, m_err) {}

BotStage::~BotStage()
{
    // The scene goes first, then the pooled objects, and only then the sprite frames and textures
    // they may use. It is skipped when start() failed before the game was made.
    if (m_game) {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
    }
    // The platform's pointers are cleared while the services still exist; the members free them
    // afterwards.
    engine::Platform::setAudio(nullptr);
    engine::Platform::setHost(nullptr);
    engine::Platform::setStore(nullptr);
    // Set only after SDL_Init succeeded, so a failed start shuts down nothing that was never up.
    // SDL itself goes last, after the libraries that sit on it.
    if (m_sdlReady) {
        engine::TtfTextRasterizer::shutdown();
        engine::ImageLibrary::shutdown();
        SDL_Quit();
    }
}

bool BotStage::start(std::string& error)
{
    // The same services, in the same order, as the headless binary sets up on a fresh data
    // folder: a play here and its script there draw the same random numbers.
    // The host bridge reports every banner call; a thousand plays need none of that.
    engine::Log::setMinimumLevel(engine::LogLevel::warning);
    engine::FileUtils::shared().setSearchPaths(m_options.assets);
    m_store = std::make_unique<engine::MemoryKeyValueStore>();
    // Filled before the game launches, so it starts on this save.
    for (const auto& [key, value] : m_options.store) {
        m_store->set(key, value);
    }
    engine::Platform::setStore(m_store.get());
    engine::Platform::setLanguage(engine::SystemLanguage::detect());
    m_host = std::make_unique<engine::DesktopHostBridge>();
    m_host->setExitPrompt([] { return false; });
    engine::Platform::setHost(m_host.get());
    if (SDL_Init(0) != 0) {
        error = std::string("SDL does not start: ") + SDL_GetError();
        return false;
    }
    m_sdlReady = true;
    m_audio = std::make_unique<engine::RecordingAudioEngine>();
    engine::Platform::setAudio(m_audio.get());
    engine::ImageLoader::install();
    engine::SpriteSheetLoader::install();
    engine::TtfTextRasterizer::install();
    // Seeded before the game object is made, so random draws during launch follow the seed too.
    engine::Random::seed(m_options.seed);
    m_renderer = std::make_unique<engine::NullRenderer>();
    m_game = std::make_unique<AppDelegate>();
    if (!m_game->didFinishLaunching()) {
        error = "the game declined to launch";
        return false;
    }
    return true;
}

bool BotStage::run(const std::string& line, std::string& error)
{
    // Kept before it runs, so a failing line is in the script as well. The harness output is
    // dropped after each line and does not pile up over a long play.
    m_lines.push_back(line);
    const bool ok = m_harness.runLine(line, error);
    m_out.str("");
    m_err.str("");
    return ok;
}

bool BotStage::frames(int count, std::string& error)
{
    if (count <= 0) {
        return true;
    }
    // Runs of frames read better as one line.
    if (!m_lines.empty() && m_lines.back().rfind("frames ", 0) == 0) {
        // Only the new frames are run, but the kept line shows the sum: "frames 10" followed by a
        // count of 20 is stored as "frames 30". A note in between starts a new line.
        const int before = std::stoi(m_lines.back().substr(7));
        m_lines.pop_back();
        if (!run("frames " + std::to_string(count), error)) {
            return false;
        }
        m_lines.back() = "frames " + std::to_string(before + count);
        return true;
    }
    return run("frames " + std::to_string(count), error);
}

void BotStage::note(const std::string& text)
{
    // Only kept, never sent to the harness.
    m_lines.push_back("# " + text);
}

engine::JsonValue BotStage::section(const std::string& name) const
{
    const engine::AutomationRegistry::Section* found =
        engine::AutomationRegistry::shared().findStateSection(name);
    // The section is built anew on each call, so the result is a snapshot that does not follow
    // later frames.
    return found ? (*found)() : engine::JsonValue();
}

engine::Node* BotStage::firstLayer() const
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

std::map<std::string, std::string> BotStage::storeEntries() const
{
    return m_store ? m_store->entries() : std::map<std::string, std::string>{};
}

void BotStage::runFrame()
{
    engine::Director& director = engine::Director::shared();
    // Once the director is ending, further frames do nothing.
    if (!director.isEnding()) {
        director.step(static_cast<float>(frameIntervalSec()), *m_renderer);
    }
}

double BotStage::frameIntervalSec() const
{
    return engine::Director::shared().getAnimationInterval();
}

bool BotStage::renderPixels(std::vector<std::uint8_t>&, int&, int&, std::string& error)
{
    // Always fails, so a line that needs pixels reports an error instead of giving an empty
    // picture.
    error = "the bot draws nothing";
    return false;
}

bool BotStage::screenshot(const std::string&, std::string& error)
{
    error = "the bot draws nothing";
    return false;
}

bool BotStage::isQuitting() const
{
    return engine::Director::shared().isEnding();
}

} // namespace bot

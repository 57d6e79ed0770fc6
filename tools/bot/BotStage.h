#pragma once

#include "engine/platform/AutomationDriver.h"
#include "engine/platform/AutomationHarness.h"
#include "engine/platform/JsonValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
class AudioEngine;
class DesktopHostBridge;
class MemoryKeyValueStore;
class NullRenderer;
class Node;
} // namespace engine

class AppDelegate;

namespace bot {

/// The game as the headless binary runs it, inside this process: the same services (a store,
/// the recording sound engine, the null renderer, the host bridge), the game's delegate, and
/// the automation harness that runs each line. Every line is kept, so the lines run so far are a
/// script that `quillmere --headless --seed SEED` on a fresh data folder plays the same way.
///
/// One stage per process: the director and the random generator are process-wide, so the
/// bot runs each play in a process of its own (see Workers).
class BotStage : public engine::AutomationDriver
{
public:
    struct Options
    {
        std::vector<std::string> assets; // asset folders, searched in order
        std::uint32_t seed = 1;
        std::map<std::string, std::string> store; // the save store's contents at launch
    };

    explicit BotStage(const Options& options);
    ~BotStage() override;
    BotStage(const BotStage&) = delete;
    BotStage& operator=(const BotStage&) = delete;

    /// False with `error` when SDL or the game does not start.
    bool start(std::string& error);

    /// Runs one harness line and keeps it for the script; false with `error` when it failed.
    bool run(const std::string& line, std::string& error);
    /// Runs `count` frames as one line.
    bool frames(int count, std::string& error);
    /// A comment for the script's reader.
    void note(const std::string& text);
    /// A state section (such as "battle") as the dump builds it; null when absent.
    engine::JsonValue section(const std::string& name) const;
    /// The running scene's first layer, for the menus whose own purchase code the campaign calls.
    engine::Node* firstLayer() const;

    const std::vector<std::string>& lines() const { return m_lines; }
    std::map<std::string, std::string> storeEntries() const;

    // engine::AutomationDriver
    void runFrame() override;
    double frameIntervalSec() const override;
    bool renderPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) override;
    bool screenshot(const std::string& path, std::string& error) override;
    bool isQuitting() const override;

private:
    Options m_options;
    std::unique_ptr<engine::MemoryKeyValueStore> m_store;
    std::unique_ptr<engine::AudioEngine> m_audio;
    std::unique_ptr<engine::DesktopHostBridge> m_host;
    std::unique_ptr<engine::NullRenderer> m_renderer;
    std::unique_ptr<AppDelegate> m_game;
    std::ostringstream m_out;
    std::ostringstream m_err;
    engine::AutomationHarness m_harness;
    std::vector<std::string> m_lines;
    bool m_sdlReady = false;
};

} // namespace bot

#pragma once

#include "engine/platform/AutomationDriver.h"
#include "engine/platform/JsonValue.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine {

/// Runs automation scripts: one command per line, "#" starts a comment. Every command and dump
/// field is described in the project's automation document. Its own commands stand in one table;
/// the application adds its commands and state sections through AutomationRegistry.
class AutomationHarness
{
public:
    AutomationHarness(AutomationDriver& driver, std::ostream& out, std::ostream& err);

    /// Reads a script from a file, or from standard input for "-". False with `error` when it
    /// cannot be read.
    bool loadScript(const std::string& fileOrDash, std::string& error);
    void setScript(std::vector<std::string> lines) { m_lines = std::move(lines); }

    /// Runs the loaded script to its end, the first failing command, or the application's quit.
    /// Returns the exit status: 0 when every command succeeded, 1 otherwise (the failing line is
    /// reported on the error stream).
    int run();

    /// Runs one line; false with `error` set when it failed. Blank and comment lines succeed.
    bool runLine(const std::string& line, std::string& error);

    /// The state dump. `consume` empties the "since the last dump" lists (effects, host calls).
    JsonValue stateDump(bool consume);
    JsonValue treeDump() const;
    /// One section of the state dump by its key (null for a game section not provided yet).
    JsonValue stateSection(const std::string& name) const;
    /// Whether the state dump has a section of that key.
    bool hasStateSection(const std::string& name) const;

private:
    /// One line being run: its words (words[0] is the command) and the text as written.
    struct Line
    {
        const std::vector<std::string>& words;
        const std::string& text;
    };
    /// A command of the harness's own table.
    struct Command
    {
        const char* name;
        bool (AutomationHarness::*run)(const Line& line, std::string& error);
    };
    static const Command kCommands[];

    bool framesCommand(const Line& line, std::string& error);
    bool secondsCommand(const Line& line, std::string& error);
    bool tapCommand(const Line& line, std::string& error);
    bool touchCommand(const Line& line, std::string& error);
    bool keyCommand(const Line& line, std::string& error);
    bool appCommand(const Line& line, std::string& error);
    bool hostCommand(const Line& line, std::string& error);
    bool dumpCommand(const Line& line, std::string& error);
    bool perfCommand(const Line& line, std::string& error);
    bool screenshotCommand(const Line& line, std::string& error);
    bool echoCommand(const Line& line, std::string& error);
    bool expectCommand(const Line& line, std::string& error);
    bool windowCommand(const Line& line, std::string& error);
    bool quitCommand(const Line& line, std::string& error);
    bool registeredCommand(const Line& line, std::string& error);

    /// Whether the script's next command line (comments and blank lines skipped) runs `name`.
    bool nextCommandIs(const std::string& name) const;
    bool runFrames(long long count, std::string& error);
    bool writeJson(const JsonValue& value, const std::vector<std::string>& words, std::string& error);
    bool expectPixel(const std::vector<std::string>& words, std::string& error);
    bool expectImagesEqual(const std::vector<std::string>& words, std::string& error);
    void collectSinceLastDump();

    AutomationDriver& m_driver;
    std::ostream& m_out;
    std::ostream& m_err;
    std::vector<std::string> m_lines;
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    // The script line run() is running; kNoLine outside it.
    std::size_t m_lineAt = kNoLine;
    std::vector<std::string> m_effects;
    std::vector<std::string> m_hostCalls;
};

} // namespace engine

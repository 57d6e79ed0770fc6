#pragma once

#include "engine/platform/Platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The program's command line:
///   --headless              no window, no audio device, a virtual 1/60 s clock
///   --script FILE|-         run an automation script (- reads standard input)
///   --assets DIR[:DIR...]   asset folders, searched in order (default: "assets" beside the binary)
///   --data-dir DIR          where the save store lives
///   --lang zh|en            language instead of the locale environment
///   --seed N                seed of the random generator (unsigned 32-bit)
///   --replay FILE           play back a recording the application made (the application decides)
///   --stats FILE            print the statistics of a recording (the application decides)
///   --help
/// Each option also takes the form --option=VALUE.
struct CommandLineOptions
{
    bool headless = false;
    bool help = false;
    std::optional<std::string> script;
    std::vector<std::string> assetDirectories;
    std::string dataDirectory;
    std::optional<Language> language;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> replayFile;
    std::optional<std::string> statsFile;

    /// False with `error` set for an unknown option, a missing or malformed value.
    static bool parse(const std::vector<std::string>& arguments, CommandLineOptions& options,
                      std::string& error);
    static std::string usage(const std::string& programName);
};

} // namespace engine

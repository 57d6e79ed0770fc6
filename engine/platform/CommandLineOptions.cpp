/*
 * Turns the program's arguments into an options object and supplies the matching help text.
 * Parsing goes left to right in one pass, and each argument is split into a name and an optional
 * inline value before a chain of comparisons picks the option. Two small lambdas share the loop's
 * index and the error text, so both "--seed 7" and "--seed=7" work for options that take a value.
 * The first bad argument ends the parse with false and a message.
 */
#include "engine/platform/CommandLineOptions.h"

#include "engine/platform/SystemLanguage.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

bool CommandLineOptions::parse(const std::vector<std::string>& arguments, CommandLineOptions& options,
                               std::string& error)
{
    // Starts from the defaults, so nothing from an earlier parse survives. After a failure the
    // object still holds the options read before the bad one.
    options = CommandLineOptions();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        const std::size_t equals = name.find('=');
        // Splits at the first "=" only, so "--data-dir=a=b" gives the value "a=b". Names without
        // the two dashes are left whole.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // Without an inline value this takes the next argument and advances i, so the loop does
        // not read that argument as an option. It takes it as it stands, which lets "-" through
        // for --script.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        // Rejects forms such as "--headless=1" instead of silently dropping the value.
        auto flagOnly = [&]() {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            return true;
        };
        std::string text;
        if (name == "--headless") {
            if (!flagOnly()) {
                return false;
            }
            options.headless = true;
        } else if (name == "--help" || name == "-h") {
            if (!flagOnly()) {
                return false;
            }
            // Parsing goes on after this, so a bad argument later in the line still makes the call
            // fail.
            options.help = true;
        } else if (name == "--script") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = "--script needs a file name or -";
                return false;
            }
            options.script = text;
        } else if (name == "--assets") {
            if (!value(text)) {
                return false;
            }
            // A repeated --assets replaces the earlier list instead of adding to it.
            options.assetDirectories.clear();
            std::size_t start = 0;
            // The bound includes text.size() because a trailing colon leaves start there; substr
            // then gives an empty piece, which is skipped. So "a::b:" yields "a" and "b".
            while (start <= text.size()) {
                const std::size_t colon = text.find(':', start);
                const std::string directory =
                    text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
                if (!directory.empty()) {
                    options.assetDirectories.push_back(directory);
                }
                if (colon == std::string::npos) {
                    break;
                }
                start = colon + 1;
            }
            // Reached with an empty list for a value such as "" or ":".
            if (options.assetDirectories.empty()) {
                error = "--assets needs at least one folder";
                return false;
            }
        } else if (name == "--replay" || name == "--stats") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = name + " needs a file name";
                return false;
            }
            (name == "--replay" ? options.replayFile : options.statsFile) = text;
        } else if (name == "--data-dir") {
            if (!value(text)) {
                return false;
            }
            if (text.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            options.dataDirectory = text;
        } else if (name == "--lang") {
            if (!value(text)) {
                return false;
            }
            Language language = Language::english;
            // The text is checked before the conversion, so fromOption is only given "zh" or "en"
            // here.
            if (text != "zh" && text != "en") {
                error = "--lang takes zh or en, not \"" + text + "\"";
                return false;
            }
            SystemLanguage::fromOption(text, language);
            options.language = language;
        } else if (name == "--seed") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would otherwise reject a good number.
            errno = 0;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // Each test covers a case strtoull lets through: empty text parses as 0, "12x" stops
            // at the x, and "-1" is accepted and wraps round. The last test keeps the value within
            // 32 bits, so 4294967295 passes, 4294967296 fails, and the cast below loses nothing.
            if (text.empty() || *end != '\0' || text[0] == '-' || errno == ERANGE || seed > 0xffffffffull) {
                error = "--seed takes a number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else {
            // Quotes the argument as it was typed, including any "=value" part that was cut from
            // name.
            error = "unknown option \"" + arguments[i] + "\"";
            return false;
        }
    }
    return true;
}

// Only builds the text and leaves printing to the caller. It is written by hand apart from
// parse(), so a change to an option there has to be repeated here.
std::string CommandLineOptions::usage(const std::string& programName)
{
    return "usage: " + programName +
           " [--headless] [--script FILE|-] [--assets DIR[:DIR...]] [--data-dir DIR] [--lang zh|en] [--seed "
           "N] [--replay FILE] [--stats FILE]\n"
           "  --headless          no window and no audio device; frames advance a virtual clock of 1/60 s\n"
           "  --script FILE|-     run an automation script (one command per line; - reads standard input)\n"
           "  --assets DIR:...    asset folders searched in order (default: beside the program, else the "
           "installed ones)\n"
           "  --data-dir DIR      folder of the save store (default: $XDG_DATA_HOME/quillmere)\n"
           "  --lang zh|en        language, instead of LANGUAGE / LC_ALL / LC_MESSAGES / LANG\n"
           "  --seed N            seed of the random numbers, for reproducible runs\n"
           "  --replay FILE       play a recorded journal back (headless: check it and exit 0 or 1)\n"
           "  --stats FILE        print a journal's statistics and write a chart beside it\n";
}

} // namespace engine

/*
 * Maps locale names and option values to the engine's Language. detect() picks the environment
 * variable that decides and leaves its reading to fromLocaleName(); fromOption() stands apart and
 * matches exact, lower-case words.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {

Language SystemLanguage::fromLocaleName(const std::string& name)
{
    std::string lower;
    for (char c : name) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Keeps what precedes the territory, encoding or modifier: "zh_CN.UTF-8" becomes "zh".
    const std::string language = lower.substr(0, lower.find_first_of("_.@-"));
    if (language == "zh") {
        return Language::chinese;
    }
    if (language == "en" || language == "c" || language == "posix" || language.empty()) {
        return Language::english;
    }
    return Language::other;
}

Language SystemLanguage::detect(const Getenv& getenv)
{
    auto read = [&](const char* name) -> std::string {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        return value ? std::string(value) : std::string();
    };
    std::string languageList = read("LANGUAGE");
    // "en_GB:zh" gives "en_GB"; an empty first entry falls through to the variables below.
    const std::string first = languageList.substr(0, languageList.find(':'));
    if (!first.empty()) {
        return fromLocaleName(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = read(name);
        if (!value.empty()) {
            return fromLocaleName(value);
        }
    }
    return Language::english;
}

bool SystemLanguage::fromOption(const std::string& value, Language& language)
{
    if (value == "zh" || value == "chinese") {
        language = Language::chinese;
        return true;
    }
    if (value == "en" || value == "english") {
        language = Language::english;
        return true;
    }
    // `language` is left untouched here, so a caller's default survives.
    return false;
}

} // namespace engine

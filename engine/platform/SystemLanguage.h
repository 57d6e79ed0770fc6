#pragma once

#include "engine/platform/Platform.h"

#include <functional>
#include <string>

namespace engine {

/// The desktop's current language, from the locale environment.
class SystemLanguage
{
public:
    using Getenv = std::function<const char*(const char*)>;

    /// The first non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG decides:
    /// "zh…" is Chinese, "en…", "C" and "POSIX" are English, anything else is other. Nothing set
    /// gives English. `getenv` is replaceable for tests.
    static Language detect(const Getenv& getenv = nullptr);

    /// The language of a locale name such as "zh_CN.UTF-8" or "en".
    static Language fromLocaleName(const std::string& name);

    /// Parses a --lang value: "zh" or "en" (also "chinese"/"english"); false for anything else.
    static bool fromOption(const std::string& value, Language& language);
};

} // namespace engine

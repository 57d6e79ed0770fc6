/*
 * Builds language-dependent picture names: "main_play" gives "main_play_en.png" when isChinese is
 * false.
 */
#include "game/services/LanguageNames.h"

#include "game/data/Globals.h"

const char* languageTag()
{
    return isChinese ? "_zh" : "_en";
}

std::string localizedName(const std::string& stem, const std::string& tail)
{
    return stem + languageTag() + tail;
}

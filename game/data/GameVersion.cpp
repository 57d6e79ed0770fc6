/*
 * Joins name and version at compile time, so QUILLMERE_VERSION must be a string literal.
 */
#include "game/data/GameVersion.h"

namespace game {

const char* versionText()
{
    return "quillmere " QUILLMERE_VERSION;
}

} // namespace game

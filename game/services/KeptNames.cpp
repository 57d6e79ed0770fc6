#include "game/services/KeptNames.h"

#include <unordered_map>

const std::string& KeptNames::of(const char* name)
{
    // Keyed by the literal's address, so finding a name hashes a pointer and allocates nothing.
    static std::unordered_map<const char*, std::string> kept;
    auto found = kept.find(name);
    if (found == kept.end()) {
        found = kept.emplace(name, std::string(name ? name : "")).first;
    }
    return found->second;
}

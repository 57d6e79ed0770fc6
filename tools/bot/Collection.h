#pragma once

#include "engine/platform/JsonValue.h"

#include <array>
#include <string>
#include <vector>

namespace bot {

/// What a player owns between battles: the tower types bought, each type's trait level, the
/// loadout slots and the diamonds left.
struct Collection
{
    std::vector<int> owned{1, 2};
    std::array<int, 20> traits{};
    int slots = 5;
    int diamonds = 0;

    /// A fresh save's collection.
    static Collection fresh() { return {}; }
    /// The save lines that give a fresh save this collection (owned types, traits, slots).
    std::vector<std::string> saveLines() const;
    engine::JsonValue toJson() const;
    static Collection fromJson(const engine::JsonValue& json);
};

} // namespace bot

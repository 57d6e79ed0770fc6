#pragma once

namespace game {

/// The program's name and version ("quillmere 1.0.0"), as a battle journal's header records it.
const char* versionText();

/// Bumped whenever a change makes a battle play differently from the same inputs (enemy or tower
/// numbers, timing, the order of random draws): a journal recorded under other rules cannot be
/// replayed, whatever the version says.
constexpr int kBattleRulesVersion = 1;

} // namespace game

#pragma once

#include <optional>
#include <vector>

// Process-wide state. Every screen reads these directly; the comment says who writes each one.

extern float initScreenWidth;  // design width in points; 800 from launch
extern float initScreenHeight; // design height in points; 480 from launch
extern int deviceId;           // layout class; 2 from launch (horizontal and vertical scaling)
extern bool isInBattle;        // written by every scene change; true only while the battle runs
extern float currentCash;      // battle cash, shown truncated towards zero
extern bool isChinese;         // picture language, set each time the main menu enters

/// Tower ids taken into the battle, in loadout-slot order (written by the loadout screen).
extern std::vector<int> selectedTowerToBattle;
/// Tower ids of the last loadout; absent until the loadout screen is first built.
extern std::optional<std::vector<int>> lastBattleTowerChoose;

#pragma once

#include "tools/assetgen/AssetContext.h"

#include <string>
#include <vector>

/// One generation step: a named group of outputs made from a few sources. The build runs each
/// group as its own command, so a changed source only remakes the groups that read it.
struct AssetGroup
{
    std::string name;
    bool (*run)(AssetContext& ctx, int arg);
    int arg;
};

/// Every group, in a fixed order.
std::vector<AssetGroup> allAssetGroups();

bool generateStringTable(AssetContext& ctx, int arg);
bool generateDigitStrips(AssetContext& ctx, int arg);
bool generateItemSheet(AssetContext& ctx, int arg);
bool generateGameStartSheet(AssetContext& ctx, int arg);
bool generateBaseSheet(AssetContext& ctx, int arg);
bool generateBattleClearSheet(AssetContext& ctx, int arg);
bool generateEnemySheet(AssetContext& ctx, int arg);
bool generateTowerSheet(AssetContext& ctx, int towerId);
bool generateTheme(AssetContext& ctx, int theme);
bool generateMainMenu(AssetContext& ctx, int arg);
bool generateThemeChoice(AssetContext& ctx, int arg);
bool generateLevelChoice(AssetContext& ctx, int arg);
bool generateDifficultyChoice(AssetContext& ctx, int arg);
bool generateShopScreens(AssetContext& ctx, int arg);
bool generateSoundEffects(AssetContext& ctx, int arg);
bool generateMusic(AssetContext& ctx, int arg);
bool generateIcon(AssetContext& ctx, int arg);
bool generateNotices(AssetContext& ctx, int arg);
bool generateJournalPrompt(AssetContext& ctx, int arg);

/*
 * Builds the list that pairs a group's name with its generator function and the integer handed to
 * it. The list is made afresh on each call, in code order: fixed groups first, then numbered
 * towers and themes, then the menu groups and the rest.
 */
#include "tools/assetgen/Groups.h"

std::vector<AssetGroup> allAssetGroups()
{
    std::vector<AssetGroup> groups = {
        {"strings", generateStringTable, 0}, {"digits", generateDigitStrips, 0},
        {"item", generateItemSheet, 0},      {"game_start", generateGameStartSheet, 0},
        {"lb", generateBaseSheet, 0},        {"battle_clear", generateBattleClearSheet, 0},
        {"enemies", generateEnemySheet, 0},
    };
    // Tower ids count from 1 and are passed on as the argument: tower_1 gets 1, tower_19 gets 19.
    for (int id = 1; id <= 19; ++id) {
        groups.push_back({"tower_" + std::to_string(id), generateTowerSheet, id});
    }
    for (int theme = 0; theme < 8; ++theme) {
        groups.push_back({"theme_" + std::to_string(theme), generateTheme, theme});
    }
    groups.push_back({"menu_main", generateMainMenu, 0});
    groups.push_back({"menu_theme", generateThemeChoice, 0});
    groups.push_back({"menu_level", generateLevelChoice, 0});
    groups.push_back({"menu_difficulty", generateDifficultyChoice, 0});
    groups.push_back({"menu_shop", generateShopScreens, 0});
    groups.push_back({"sound_effects", generateSoundEffects, 0});
    groups.push_back({"music", generateMusic, 0});
    groups.push_back({"icon", generateIcon, 0});
    groups.push_back({"notices", generateNotices, 0});
    groups.push_back({"journal_prompt", generateJournalPrompt, 0});
    return groups;
}

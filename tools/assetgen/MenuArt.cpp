#include "tools/assetgen/Groups.h"
bool generateMainMenu(AssetContext&, int) { return true; }
bool generateThemeChoice(AssetContext&, int) { return true; }
bool generateLevelChoice(AssetContext&, int) { return true; }
bool generateDifficultyChoice(AssetContext&, int) { return true; }
bool generateShopScreens(AssetContext&, int) { return true; }

#include "tools/assetgen/Groups.h"
bool generateEnemySheet(AssetContext&, int) { return true; }

#include "tools/assetgen/Groups.h"
bool generateTowerSheet(AssetContext&, int) { return true; }

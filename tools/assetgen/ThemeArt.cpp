#include "tools/assetgen/Groups.h"
bool generateTheme(AssetContext&, int) { return true; }

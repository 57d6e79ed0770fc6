#include "tools/assetgen/Groups.h"
bool generateSoundEffects(AssetContext&, int) { return true; }
bool generateMusic(AssetContext&, int) { return true; }

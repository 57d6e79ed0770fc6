#pragma once

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/TowerPainter.h"
#include "tools/common/RgbaImage.h"

/// Tower art shared by the battle sheets and the menu screens.
namespace towerart {

TowerLook look(AssetContext& ctx, int id);
std::string prefix(AssetContext& ctx, int id);
/// The tower as the menus show it: its full-level body on its plinth, w x h.
toolcommon::RgbaImage portrait(AssetContext& ctx, int id, int w, int h, int level = 3);

} // namespace towerart

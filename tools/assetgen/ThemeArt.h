#pragma once

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/ThemePainter.h"

namespace themeart {

/// The palette of theme 0..8 (8 is the locked page of the theme choice).
ThemePalette palette(AssetContext& ctx, int theme);

} // namespace themeart

#pragma once

#include <string>
#include <vector>

namespace engine {

class PropertyList;
class SpriteFrameCache;

/// Reads property-list sprite sheets into the sprite-frame cache.
///
/// The sheet is a dictionary with "frames" (frame name → frame dictionary) and "metadata"
/// (with "textureFileName", resolved relative to the sheet's folder and refused when it is
/// absolute or has a ".." component; without it the sheet's name with ".png"). Frame
/// dictionaries in either common layout are read:
///   - "frame" "{{x,y},{w,h}}", "rotated" bool, "offset" "{x,y}", "sourceSize" "{w,h}";
///   - "textureRect", "textureRotated", "spriteOffset", "spriteSourceSize" (same strings);
/// plus the oldest one with plain numbers ("x", "y", "width", "height", "offsetX", "offsetY",
/// "originalWidth", "originalHeight"). A frame dictionary may name a texture of its own with
/// "textureFileName" (resolved and confined as the metadata's): a sheet can keep frames that are
/// seldom shown in files of their own, which are only decoded once one of their frames is drawn.
/// Rectangles are texture pixels from the top-left with the picture's own (unrotated) width and
/// height; a rotated frame is stored turned 90° clockwise. Offsets are points, y up, from the
/// original centre to the trimmed centre.
class SpriteSheetLoader
{
public:
    /// Loads `sheetName` into `cache`. False when the sheet or its texture is missing (reported
    /// as missing assets) or broken (reported once as a broken asset). Broken frames are skipped
    /// with a log line; the others are still added.
    static bool load(const std::string& sheetName, SpriteFrameCache& cache);
    /// Makes `load` the sprite-frame cache's sheet loader.
    static void install();

    /// Parses "{a,b}" or "{{a,b},{c,d}}" into its numbers; false when malformed.
    static bool parseNumbers(const std::string& text, std::vector<float>& numbers);
};

} // namespace engine

#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"

#include <string>

namespace engine {

/// Turns image names into textures: the name is resolved through FileUtils and the file decoded
/// as a PNG, within bounds (see PngDecoder), when it is first drawn: the header gives the size.
class ImageLoader
{
public:
    /// The texture of `name`, or null: a missing file is reported as a missing asset, a file that
    /// does not decode is reported, once, as a broken asset (at once for a broken header, when first
    /// drawn for broken pixel data; it then shows as transparent).
    static RefPtr<Texture> load(const std::string& name);
    /// Makes `load` the texture cache's loader.
    static void install();
};

} // namespace engine

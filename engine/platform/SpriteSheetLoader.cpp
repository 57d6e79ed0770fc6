/*
 * Turns a property-list sheet into sprite frames. load() reads the sheet, settles its own texture
 * first, then walks the frames: readFrame() brings the different key layouts to one set of values,
 * and each frame is checked against the real size of its texture before it goes into the cache.
 * Trouble with the sheet or its own texture fails the whole load, while trouble with a single
 * frame only skips that frame. install() hooks load() into the shared cache.
 */
#include "engine/platform/SpriteSheetLoader.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Only the flat count is checked, not the nesting: for a count of 4, "{{1,2},{3,4}}" and
// "{1,2,3,4}" are both accepted.
bool readVector(const PropertyList& value, std::size_t count, std::vector<float>& numbers)
{
    return value.kind() == PropertyList::Kind::string &&
           SpriteSheetLoader::parseNumbers(value.asString(), numbers) && numbers.size() == count;
}

// On failure `error` is always set, but the other outputs may be partly written, so the caller
// must drop them.
bool readFrame(const PropertyList& entry, Rect& rect, bool& rotated, Vec2& offset, Size& originalSize,
               std::string& error)
{
    std::vector<float> numbers;
    if (entry.has("frame") || entry.has("textureRect")) {
        // "textureRect" decides for the whole entry: when both rectangle keys are present, the
        // rotation, offset and source size are read under the newer names too.
        const bool modern = entry.has("textureRect");
        if (!readVector(entry[modern ? "textureRect" : "frame"], 4, numbers)) {
            error = "bad rectangle";
            return false;
        }
        rect = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
        rotated = entry[modern ? "textureRotated" : "rotated"].asBoolean(false);
        offset = Vec2();
        const PropertyList& offsetValue = entry[modern ? "spriteOffset" : "offset"];
        if (!offsetValue.isNone()) {
            if (!readVector(offsetValue, 2, numbers)) {
                error = "bad offset";
                return false;
            }
            offset = Vec2(numbers[0], numbers[1]);
        }
        // Without a source size the frame counts as untrimmed, so its original size is the
        // rectangle's own.
        originalSize = Size(rect.size.width, rect.size.height);
        const PropertyList& sizeValue = entry[modern ? "spriteSourceSize" : "sourceSize"];
        if (!sizeValue.isNone()) {
            if (!readVector(sizeValue, 2, numbers)) {
                error = "bad source size";
                return false;
            }
            originalSize = Size(numbers[0], numbers[1]);
        }
    } else if (entry.has("x") && entry.has("width")) {
        // In this layout the values are separate numbers, and a missing original width or height
        // falls back to the rectangle's.
        rect =
            Rect(static_cast<float>(entry["x"].asReal()), static_cast<float>(entry["y"].asReal()),
                 static_cast<float>(entry["width"].asReal()), static_cast<float>(entry["height"].asReal()));
        rotated = false;
        offset = Vec2(static_cast<float>(entry["offsetX"].asReal()),
                      static_cast<float>(entry["offsetY"].asReal()));
        originalSize = Size(static_cast<float>(entry["originalWidth"].asReal(rect.size.width)),
                            static_cast<float>(entry["originalHeight"].asReal(rect.size.height)));
    } else {
        error = "no rectangle";
        return false;
    }
    // Only the lower bounds can be checked here; load() checks the far edges once it knows the
    // texture.
    if (rect.size.width < 0 || rect.size.height < 0 || rect.origin.x < 0 || rect.origin.y < 0) {
        error = "negative rectangle";
        return false;
    }
    return true;
}

std::string folderOf(const std::string& name)
{
    // The slash is kept so that a file name can be appended directly: "ui/icons.plist" gives
    // "ui/", and "icons.plist" gives an empty string.
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

// One pass with two pieces of state: the brace depth, and whether a number is due. An opening
// brace or a comma makes one due and a number settles it, so "{1,}", "{}" and "{1 2}" all fail. On
// failure `numbers` may hold the values read so far.
bool SpriteSheetLoader::parseNumbers(const std::string& text, std::vector<float>& numbers)
{
    // Callers reuse one vector for several values, so earlier numbers must go first.
    numbers.clear();
    int depth = 0;
    bool expectNumber = false;
    const char* cursor = text.c_str();
    while (*cursor) {
        const char c = *cursor;
        if (c == '{') {
            ++depth;
            expectNumber = true;
            ++cursor;
        } else if (c == '}') {
            if (--depth < 0 || expectNumber) {
                return false;
            }
            ++cursor;
        } else if (c == ',') {
            if (expectNumber || depth == 0) {
                return false;
            }
            expectNumber = true;
            ++cursor;
        } else if (c == ' ' || c == '\t') {
            ++cursor;
        } else {
            char* end = nullptr;
            const float value = std::strtof(cursor, &end);
            // When strtof reads nothing it leaves `end` at `cursor`; without this test the loop
            // would never advance.
            if (end == cursor || depth == 0 || !expectNumber) {
                return false;
            }
            numbers.push_back(value);
            expectNumber = false;
            cursor = end;
        }
    }
    // Rejects text that ends with a brace still open, and empty or blank text, which never enters
    // a failing branch above.
    return depth == 0 && !numbers.empty();
}

bool SpriteSheetLoader::load(const std::string& sheetName, SpriteFrameCache& cache)
{
    if (FileUtils::shared().fullPathFor(sheetName).empty()) {
        return false; // the cache reports the missing sheet
    }
    const PropertyList sheet = PropertyList::loadFile(sheetName);
    if (sheet.isNone()) {
        return false; // reported as a broken asset by the reader
    }
    const PropertyList& frames = sheet["frames"];
    if (!frames.isDictionary()) {
        BrokenAssets::report(sheetName, "sprite sheet has no frames dictionary");
        return false;
    }
    // The texture named in the metadata, or one a frame names in its own dictionary (frames
    // shown only now and then may live apart, in files decoded only when they are drawn). A
    // name is resolved relative to the sheet's folder and refused when it leaves the asset
    // folders; null (reported) when the texture is missing, broken or refused.
    std::map<std::string, Texture*> textures;
    // Results are kept under the name as given, null included, so a bad texture shared by many
    // frames is looked up and reported once per load.
    auto textureNamed = [&](const std::string& given) -> Texture* {
        auto found = textures.find(given);
        if (found != textures.end()) {
            return found->second;
        }
        std::string textureName = given;
        Texture* texture = nullptr;
        if (textureName.empty()) {
            // The sheet's name already carries its folder, so none is added: "ui/icons.plist"
            // gives "ui/icons.png". A name without a dot simply gets ".png" appended.
            const std::size_t dot = sheetName.find_last_of('.');
            textureName = sheetName.substr(0, dot) + ".png";
        } else if (!FileUtils::isConfinedName(textureName)) {
            BrokenAssets::report(sheetName,
                                 "its texture name \"" + textureName + "\" leaves the asset folders");
            // An empty name skips the loading below, yet the null result is still stored in the
            // map.
            textureName.clear();
        } else {
            textureName = folderOf(sheetName) + textureName;
        }
        if (!textureName.empty()) {
            texture = TextureCache::shared().addImage(textureName);
            if (!texture && BrokenAssets::contains(textureName)) {
                BrokenAssets::report(sheetName, "its texture " + textureName + " is broken");
            } else if (!texture) {
                ENGINE_LOG_ERROR("sprite sheet %s: its texture %s is missing", sheetName.c_str(),
                                 textureName.c_str());
            }
        }
        textures.emplace(given, texture);
        return texture;
    };
    const PropertyList& metadata = sheet["metadata"];
    std::string sheetTexture = metadata["textureFileName"].asString();
    // If this second key is empty too, textureNamed() derives the name from the sheet's.
    if (sheetTexture.empty()) {
        sheetTexture = metadata["realTextureFileName"].asString();
    }
    Texture* const ownTexture = textureNamed(sheetTexture);
    // The sheet's own texture is required even if every frame names another one.
    if (!ownTexture) {
        return false;
    }
    for (const auto& [name, entry] : frames.entries()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
        std::string error;
        // readFrame() sets `error` whenever it fails, so an empty one below means that the entry
        // was not a dictionary.
        if (!entry.isDictionary() || !readFrame(entry, rect, rotated, offset, originalSize, error)) {
            ENGINE_LOG_ERROR("sprite sheet %s: frame %s skipped (%s)", sheetName.c_str(), name.c_str(),
                             error.empty() ? "not a dictionary" : error.c_str());
            continue;
        }
        // Most frames lie in the sheet's own texture and name none.
        const PropertyList& named = entry["textureFileName"];
        Texture* texture =
            named.isNone() || named.asString().empty() ? ownTexture : textureNamed(named.asString());
        if (!texture) {
            ENGINE_LOG_ERROR("sprite sheet %s: frame %s skipped (no texture)", sheetName.c_str(),
                             name.c_str());
            continue;
        }
        // The rectangle holds the unrotated size, while a rotated frame occupies the swapped one.
        // A 40x20 frame turned at x = 490 spans 20 texels and ends at 510, inside a 512-wide
        // texture; unswapped it would seem to end at 530 and be skipped.
        const float storedWidth = rotated ? rect.size.height : rect.size.width;
        const float storedHeight = rotated ? rect.size.width : rect.size.height;
        if (rect.origin.x + storedWidth > static_cast<float>(texture->pixelWidth()) ||
            rect.origin.y + storedHeight > static_cast<float>(texture->pixelHeight())) {
            ENGINE_LOG_ERROR("sprite sheet %s: frame %s lies outside its %dx%d texture; skipped",
                             sheetName.c_str(), name.c_str(), texture->pixelWidth(), texture->pixelHeight());
            continue;
        }
        cache.addSpriteFrame(SpriteFrame::create(texture, rect, rotated, offset, originalSize), name);
    }
    // Skipped frames do not change the result: the load succeeds even if none was added.
    return true;
}

void SpriteSheetLoader::install()
{
    SpriteFrameCache::shared().setSheetLoader(&SpriteSheetLoader::load);
}

} // namespace engine

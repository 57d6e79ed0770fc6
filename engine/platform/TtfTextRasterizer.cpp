/*
 * Turns a label's text into a texture: `render` gets the started SDL_ttf, picks a font file, takes
 * the open font for that file and size from a cache, and draws. The state shared by these steps
 * sits in one static `Fonts` object. `install` only registers `render`, so the cost of starting
 * SDL_ttf falls on the first non-empty text; after `shutdown`, another `install` allows a new
 * start.
 */
#include "engine/platform/TtfTextRasterizer.h"

#include "engine/core/LabelTtf.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlTexture.h"
#include "engine/platform/TtfLibrary.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

struct Fonts
{
    bool installed = false;
    // SDL_ttf is loaded and started by the first label that draws text, and only once after
    // an install(): a failure is reported once and labels go on drawing nothing.
    bool tried = false;
    // Set only after TTF_Init has succeeded, so non-null means started, not merely loaded.
    const TtfLibrary* ttf = nullptr;
    // Keyed by file path and whole pixel size, as an SDL_ttf font is opened at one size. The fonts
    // stay open until `shutdown` closes them.
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    // File name to full path; an empty path records that the search found nothing, so the folders
    // are not walked again.
    std::map<std::string, std::string> foundFiles;
    // Font paths, and the key "no font", whose failure has been logged, so that repeated drawing
    // does not repeat the message.
    std::set<std::string> reported;
};

Fonts& fonts()
{
    static Fonts state;
    return state;
}

bool hasCjk(const std::string& text)
{
    // Lead bytes 0xE2 0xBA.. and above start the CJK blocks (U+2E80 onwards) in UTF-8.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // These lead bytes cover U+3000 to U+FFFF, so Hangul and full-width forms count too.
        // Continuation bytes are 0x80 to 0xBF and cannot be mistaken for them.
        if (c >= 0xe3 && c <= 0xef) {
            return true;
        }
        // The second byte decides here: an ellipsis (E2 80 A6) does not count as CJK, while U+2E80
        // (E2 BA 80) does.
        if (c == 0xe2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xba) {
            return true;
        }
    }
    return false;
}

// A font file by name in the usual font folders, searched once.
std::string findInstalled(const std::string& fileName)
{
    auto cached = fonts().foundFiles.find(fileName);
    if (cached != fonts().foundFiles.end()) {
        return cached->second;
    }
    namespace fs = std::filesystem;
    std::string found;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code error;
        // With an error_code, a root that does not exist gives no exception; a failure to open or
        // advance just ends the search of this root.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error)) {
            if (it->path().filename() == fileName && it->is_regular_file(error)) {
                found = it->path().string();
                break;
            }
        }
        if (!found.empty()) {
            break;
        }
    }
    fonts().foundFiles[fileName] = found;
    return found;
}

bool isFontFile(const std::string& name)
{
    const std::string extension = std::filesystem::path(name).extension().string();
    return extension == ".ttf" || extension == ".ttc" || extension == ".otf" || extension == ".TTF";
}

} // namespace

std::string TtfTextRasterizer::fontFileFor(const std::string& text, const std::string& fontName)
{
    // A font file that is named but not found is no error: the choice falls through to the
    // installed fonts, where a plain name such as "Arial" goes directly.
    if (isFontFile(fontName)) {
        // Font names come from the program, not from asset files, so an absolute one is allowed;
        // the asset search path takes only confined names.
        std::error_code ignored;
        if (std::filesystem::path(fontName).is_absolute()) {
            if (std::filesystem::is_regular_file(fontName, ignored)) {
                return fontName;
            }
        } else {
            std::string path = FileUtils::shared().fullPathFor(fontName);
            if (!path.empty()) {
                return path;
            }
        }
    }
    const char* preferred[] = {"DejaVuSans.ttf", "wqy-microhei.ttc"};
    if (hasCjk(text)) {
        std::swap(preferred[0], preferred[1]);
    }
    for (const char* file : preferred) {
        std::string path = findInstalled(file);
        if (!path.empty()) {
            return path;
        }
    }
    return {};
}

bool TtfTextRasterizer::install()
{
    fonts().installed = true;
    LabelTtf::setRasterizer(&TtfTextRasterizer::render);
    return true;
}

void TtfTextRasterizer::shutdown()
{
    LabelTtf::setRasterizer(nullptr);
    // The map has entries only if SDL_ttf was started, so `ttf` is not null inside this loop.
    // Fonts must be closed before `quit`, which shuts down the FreeType library they use.
    for (auto& [key, font] : fonts().open) {
        fonts().ttf->closeFont(font);
    }
    fonts().open.clear();
    if (fonts().ttf) {
        fonts().ttf->quit();
        fonts().ttf = nullptr;
    }
    fonts().installed = false;
    fonts().tried = false;
}

namespace {

const TtfLibrary* startedTtf()
{
    Fonts& state = fonts();
    // After a failed start this keeps answering null until `shutdown` clears `tried`.
    if (state.ttf || state.tried || !state.installed) {
        return state.ttf;
    }
    state.tried = true;
    std::string error;
    const TtfLibrary* ttf = TtfLibrary::get(error);
    if (!ttf) {
        ENGINE_LOG_ERROR("no text rendering: %s", error.c_str());
        return nullptr;
    }
    if (ttf->init() != 0) {
        ENGINE_LOG_ERROR("no text rendering: %s", TTF_GetError());
        return nullptr;
    }
    state.ttf = ttf;
    return ttf;
}

} // namespace

RefPtr<Texture> TtfTextRasterizer::render(const std::string& text, const std::string& fontName,
                                          float fontSize)
{
    if (text.empty()) {
        return nullptr;
    }
    const TtfLibrary* ttf = startedTtf();
    if (!ttf) {
        return nullptr;
    }
    const std::string path = fontFileFor(text, fontName);
    if (path.empty()) {
        if (fonts().reported.insert("no font").second) {
            ENGINE_LOG_ERROR("no font file for labels: install fonts-dejavu-core or fonts-wqy-microhei");
        }
        return nullptr;
    }
    // Rounds to whole pixels and keeps at least 1: 17.6 becomes 18, while 0.3 rounds to 0 and is
    // raised to 1.
    const int size = std::max(1, static_cast<int>(std::lround(fontSize)));
    // A reference into the cache: a new key starts as null, and assigning the opened font stores
    // it for later labels.
    TTF_Font*& font = fonts().open[{path, size}];
    if (!font) {
        font = ttf->openFont(path.c_str(), size);
        if (!font) {
            if (fonts().reported.insert(path).second) {
                ENGINE_LOG_ERROR("cannot open the font %s: %s", path.c_str(), TTF_GetError());
            }
            // A null entry must not stay, because `shutdown` closes every font in the map. `font`
            // dangles from here on; the next label with this key tries to open the file again.
            fonts().open.erase({path, size});
            return nullptr;
        }
    }
    // A wrap length of 0 breaks lines only at '\n'.
    SDL_Surface* surface =
        ttf->renderUtf8BlendedWrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        ENGINE_LOG_WARNING("cannot render the text \"%s\": %s", text.c_str(), TTF_GetError());
        return nullptr;
    }
    RefPtr<SdlTexture> texture = SdlTexture::adopt(surface);
    return RefPtr<Texture>(texture.get());
}

} // namespace engine

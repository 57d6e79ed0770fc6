/*
 * Runs automation scripts against the live game: a script is loaded whole into memory, then
 * executed line by line until one fails, the application quits or the lines run out. Each line
 * loses its comment, is split into words and goes to a built-in command or, failing that, to one
 * the application registered. Commands act through the driver (frames, pixels, window), the shared
 * Director (touches, keys, quitting) and the Platform services. Effects and host calls are drained
 * from those services into the harness's own lists, so that checks can look at them repeatedly and
 * only a state dump empties them. A failing command fills in an error text, which the run prints
 * with the line number before it returns 1.
 */
#include "engine/platform/AutomationHarness.h"

#include "engine/core/Application.h"
#include "engine/core/BrokenAssets.h"
#include "engine/core/Director.h"
#include "engine/core/MissingAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/SplitWords.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/FramePerf.h"
#include "engine/platform/HostEvents.h"
#include "engine/platform/ImageLibrary.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NodeDump.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlAudioEngine.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

// A text of blanks alone gives an empty string; that case returns early because substr would throw
// when started at npos.
std::string trimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

// The whole text must be a finite number: "12x" fails because parsing stops at the x, and "inf"
// and "nan" are refused by the last test. `value` is written even on failure, so callers must look
// at the result first.
bool parseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Whole decimal counts from 0 to 100000000. Input too long for a long long comes back as its
// largest or smallest value, which the range check then refuses. The upper bound also lets
// windowCommand cast the result to int without loss.
bool parseCount(const std::string& text, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= 0 && value <= 100000000;
}

// Two numbers from words[first] on as a design point.
bool parsePoint(const std::vector<std::string>& words, std::size_t first, Vec2& out)
{
    // The caller must have checked that words[first + 1] exists; no bounds are tested here.
    double x = 0;
    double y = 0;
    if (!parseNumber(words[first], x) || !parseNumber(words[first + 1], y)) {
        return false;
    }
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Numbers agree to single precision; everything else exactly.
bool sameJson(const JsonValue& a, const JsonValue& b)
{
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case JsonValue::Kind::null:
        return true;
    case JsonValue::Kind::boolean:
        return a.asBoolean() == b.asBoolean();
    case JsonValue::Kind::number:
        // The tolerance grows with the size of `a` but never drops below 0.0001: around 1000 a
        // difference of 0.1 still passes, around 0.5 only 0.0001 does. Callers pass the actual
        // value as `a`, so it sets the scale.
        return std::fabs(a.asNumber() - b.asNumber()) <= 1e-4 * std::fmax(1.0, std::fabs(a.asNumber()));
    case JsonValue::Kind::string:
        return a.asString() == b.asString();
    case JsonValue::Kind::array:
        if (a.items().size() != b.items().size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.items().size(); ++i) {
            if (!sameJson(a.items()[i], b.items()[i])) {
                return false;
            }
        }
        return true;
    case JsonValue::Kind::object:
        // With equal member counts, looking up each key of `a` in `b` is enough, and the order of
        // the members does not matter.
        if (a.members().size() != b.members().size()) {
            return false;
        }
        for (const auto& [key, value] : a.members()) {
            const JsonValue* other = b.find(key);
            if (!other || !sameJson(value, *other)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// The expected value as written: JSON when it parses, else a plain string.
JsonValue expectedValue(const std::string& text)
{
    // So 12 is compared as a number and true as a boolean, while a bare word such as Menu is not
    // JSON and is compared as a string. Kinds must match in sameJson, so the way the script writes
    // a value matters.
    std::optional<JsonValue> parsed = JsonValue::parse(text);
    return parsed ? *parsed : JsonValue(text);
}

// Depth-first search that starts with the node itself and stops at the first match. A node that
// has the field with another value does not end the search; its children are still visited.
bool anyNode(const JsonValue& node, const std::string& field, const JsonValue& expected)
{
    const JsonValue* value = node.find(field);
    if (value && sameJson(*value, expected)) {
        return true;
    }
    if (const JsonValue* children = node.find("children")) {
        for (const JsonValue& child : children->items()) {
            if (anyNode(child, field, expected)) {
                return true;
            }
        }
    }
    return false;
}

// Reads an image file as tightly packed RGBA rows from the top, four bytes a pixel, whatever pixel
// format the file had. The outputs are filled only on success.
bool loadRgba(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
              std::string& error)
{
    std::string libraryError;
    const ImageLibrary* image = ImageLibrary::get(libraryError);
    SDL_Surface* loaded = image ? image->load(path.c_str()) : nullptr;
    if (!loaded) {
        // Two different failures meet here: without the image library its own load error is
        // reported, otherwise SDL's error for this file.
        error = "cannot read " + path + ": " + (image ? SDL_GetError() : libraryError.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the conversion is checked, so the failing path does not leak it.
    SDL_FreeSurface(loaded);
    if (!surface) {
        error = "cannot convert " + path;
        return false;
    }
    width = surface->w;
    height = surface->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        // A surface row may be padded, so `pitch` can exceed width * 4. Copying row by row drops
        // the padding; one copy of the whole block would shift later rows.
        const auto* source = static_cast<const std::uint8_t*>(surface->pixels) +
                             static_cast<std::ptrdiff_t>(row) * surface->pitch;
        std::copy(source, source + static_cast<std::ptrdiff_t>(width) * 4,
                  rgba.begin() + static_cast<std::ptrdiff_t>(row) * width * 4);
    }
    SDL_FreeSurface(surface);
    return true;
}

} // namespace

// The driver and both streams are kept by reference and must outlive the harness.
AutomationHarness::AutomationHarness(AutomationDriver& driver, std::ostream& out, std::ostream& err)
    : m_driver(driver), m_out(out), m_err(err)
{
}

// Replaces any earlier script. Reading to the end comes before running anything, so with "-" no
// command starts until standard input closes; run() also needs all lines at once to look ahead.
bool AutomationHarness::loadScript(const std::string& fileOrDash, std::string& error)
{
    m_lines.clear();
    std::string line;
    if (fileOrDash == "-") {
        while (std::getline(std::cin, line)) {
            m_lines.push_back(line);
        }
        return true;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(fileOrDash, ignored)) {
        // A folder opens as a stream on some systems and then reads as an empty script.
        error = "the script " + fileOrDash + " is a folder, not a file";
        return false;
    }
    std::ifstream in(fileOrDash);
    if (!in) {
        error = "cannot read the script " + fileOrDash;
        return false;
    }
    while (std::getline(in, line)) {
        m_lines.push_back(line);
    }
    // The loop ends on end of file as well as on a read error; only bad() tells the error apart,
    // so a partly read script is not run as if it were complete.
    if (in.bad()) {
        error = "cannot read the script " + fileOrDash;
        return false;
    }
    return true;
}

// Returns 0 when the script ran through, or when the application quit with nothing but blank and
// comment lines left; otherwise 1. The first failing line ends the run.
int AutomationHarness::run()
{
    // Timing frames costs a little on every frame: only scripts that read the figures pay it.
    if (FramePerf* perf = m_driver.framePerf()) {
        for (const std::string& line : m_lines) {
            const std::vector<std::string> words = splitWords(line.substr(0, line.find('#')));
            if (words.size() >= 2 && words[0] == "dump" && words[1] == "perf") {
                // Switched on before the first line executes, so frames that run ahead of the dump
                // are recorded too. Without this, dumpCommand refuses `dump perf`.
                perf->setRecording(true);
                break;
            }
        }
    }
    // Which line runs, for the commands that look at the next one; lines run one by one from
    // outside a script have no next line.
    struct LineAt
    {
        std::size_t& at;
        // The destructor covers each way out of run(), including the early returns, so
        // nextCommandIs never looks at a stale line afterwards.
        ~LineAt() { at = kNoLine; }
    } lineAt{m_lineAt};
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // Tested before each line, so a quit caused by a command or by the game in the middle of
        // frames is noticed at the next line. Quitting during the last line just lets the loop
        // end.
        if (m_driver.isQuitting()) {
            std::size_t left = 0;
            // Counting starts at the current line, which has not run yet. Three commands, a blank
            // line and a comment after `quit` give 3; only comments give 0, and the run succeeds.
            for (std::size_t j = i; j < m_lines.size(); ++j) {
                const std::string rest = trimmed(m_lines[j].substr(0, m_lines[j].find('#')));
                left += rest.empty() ? 0 : 1;
            }
            if (left > 0) {
                m_err << "script line " << (i + 1) << ": the application quit; " << left
                      << " command(s) were not run\n";
                return 1;
            }
            return 0;
        }
        std::string error;
        // Must be set before the line runs, because registeredCommand asks nextCommandIs about the
        // lines after it.
        m_lineAt = i;
        if (!runLine(m_lines[i], error)) {
            m_err << "script line " << (i + 1) << ": " << trimmed(m_lines[i]) << "\n  " << error << "\n";
            return 1;
        }
    }
    m_out.flush();
    return 0;
}

// Looks past blank and comment lines for the next command and compares its first word in full:
// `name` "tap" matches "tap 10 20" and "tap#note", but not "taps". Returns false on the last
// command and when no script is running.
bool AutomationHarness::nextCommandIs(const std::string& name) const
{
    if (m_lineAt == kNoLine) {
        return false;
    }
    for (std::size_t j = m_lineAt + 1; j < m_lines.size(); ++j) {
        const std::string& line = m_lines[j];
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        const std::size_t end = line.find_first_of(" \t\r#", start);
        return line.compare(start, end == std::string::npos ? std::string::npos : end - start, name) == 0;
    }
    return false;
}

// Runs up to `count` frames; 0 runs none and succeeds.
bool AutomationHarness::runFrames(long long count, std::string& error)
{
    for (long long i = 0; i < count; ++i) {
        if (m_driver.isQuitting()) {
            // Quitting midway is not a failure of this command. run() decides the outcome at the
            // next line, by whether commands are left.
            error.clear();
            return true;
        }
        m_driver.runFrame();
    }
    return true;
}

// Taking the effects and host calls empties the services' own lists, so they are appended here and
// stay until a consuming dump. This must run before the "audio" or "host" section is built, since
// stateSection reads only these lists.
void AutomationHarness::collectSinceLastDump()
{
    AudioEngine& audio = Platform::audio();
    std::vector<std::string> effects;
    // An audio engine of neither kind adds no effects.
    if (auto* recording = dynamic_cast<RecordingAudioEngine*>(&audio)) {
        effects = recording->takeEffects();
    } else if (auto* sdl = dynamic_cast<SdlAudioEngine*>(&audio)) {
        effects = sdl->takeEffects();
    }
    m_effects.insert(m_effects.end(), effects.begin(), effects.end());
    if (auto* host = dynamic_cast<RecordingHostBridge*>(&Platform::host())) {
        std::vector<std::string> calls = host->takeMethods();
        m_hostCalls.insert(m_hostCalls.end(), calls.begin(), calls.end());
    }
}

namespace {

// The harness's own sections of the state dump, in their order: the first four, then the
// sections the application places first, then the rest, then the ones it places last.
const char* const kLeadingSections[] = {"scene", "frame", "time", "director"};
// A section named here also needs its branch in stateSection; without one the name falls through
// to the registry's lookup and reads as null when nothing is registered under it.
const char* const kMiddleSections[] = {"saveRaw",       "storeError",   "audio", "host",
                                       "missingAssets", "brokenAssets", "window"};

} // namespace

// Answers whether stateDump would include a section of this name, from the same lists it walks.
// expectCommand relies on this to build one section instead of the whole dump, so a list added to
// one must be added to the other.
bool AutomationHarness::hasStateSection(const std::string& name) const
{
    for (const char* own : kLeadingSections) {
        if (name == own) {
            return true;
        }
    }
    for (const char* own : kMiddleSections) {
        if (name == own) {
            return true;
        }
    }
    const AutomationRegistry& registry = AutomationRegistry::shared();
    for (AutomationRegistry::Place place :
         {AutomationRegistry::Place::first, AutomationRegistry::Place::last}) {
        for (const std::string& registered : registry.stateSectionNames(place)) {
            if (registered == name) {
                return true;
            }
        }
    }
    return false;
}

// Builds a single section by name, both for the full dump and for a narrow check. It changes
// nothing: "audio" and "host" show what collectSinceLastDump has gathered, so callers run that
// first. Names that are not built in go to the application's registry.
JsonValue AutomationHarness::stateSection(const std::string& name) const
{
    Director& director = Director::shared();
    if (name == "scene") {
        return JsonValue(NodeDump::sceneName());
    }
    if (name == "frame") {
        return JsonValue(static_cast<std::uint64_t>(director.getFrameCount()));
    }
    if (name == "time") {
        return JsonValue(director.getScheduler().getTime());
    }
    if (name == "director") {
        return JsonValue::object(
            {{"paused", director.isPaused()}, {"timeScale", director.getScheduler().getTimeScale()}});
    }
    if (name == "saveRaw") {
        JsonValue raw = JsonValue::object();
        for (const auto& [key, value] : Platform::store().entries()) {
            raw.set(key, value);
        }
        return raw;
    }
    if (name == "storeError") {
        const std::string storeError = Platform::store().lastError();
        // No error reads as null rather than an empty string, which lets a script write `expect
        // state /storeError null`.
        return storeError.empty() ? JsonValue() : JsonValue(storeError);
    }
    if (name == "audio") {
        AudioEngine& audio = Platform::audio();
        // Stays null until a track was named. With the recording engine the path remains after the
        // music stops, so `musicPlaying` is the value that tells whether it is playing.
        JsonValue music;
        if (auto* recording = dynamic_cast<RecordingAudioEngine*>(&audio)) {
            music = recording->music().empty() ? JsonValue() : JsonValue(recording->music());
        } else if (auto* sdl = dynamic_cast<SdlAudioEngine*>(&audio)) {
            music = sdl->music().empty() ? JsonValue() : JsonValue(sdl->music());
        }
        JsonValue effects = JsonValue::array();
        for (const std::string& path : m_effects) {
            effects.push(path);
        }
        return JsonValue::object({{"musicPlaying", audio.isMusicPlaying()},
                                  {"music", std::move(music)},
                                  {"effects", std::move(effects)}});
    }
    if (name == "host") {
        JsonValue host = JsonValue::array();
        for (const std::string& method : m_hostCalls) {
            host.push(method);
        }
        return host;
    }
    if (name == "missingAssets" || name == "brokenAssets") {
        JsonValue list = JsonValue::array();
        for (const std::string& asset :
             name == "missingAssets" ? MissingAssets::names() : BrokenAssets::names()) {
            list.push(asset);
        }
        return list;
    }
    if (name == "window") {
        return m_driver.windowState();
    }
    // The application's sections; an expected one reads as null until it is added.
    const AutomationRegistry::Section* provider = AutomationRegistry::shared().findStateSection(name);
    return provider ? (*provider)() : JsonValue();
}

// Builds all sections in a fixed order, so that dumps of two runs can be compared as text. With
// `consume` the gathered effects and host calls are cleared afterwards and the next dump lists
// only newer ones; expectCommand passes false, so a check does not change what a later dump shows.
JsonValue AutomationHarness::stateDump(bool consume)
{
    collectSinceLastDump();
    const AutomationRegistry& registry = AutomationRegistry::shared();
    JsonValue state = JsonValue::object();
    for (const char* name : kLeadingSections) {
        state.set(name, stateSection(name));
    }
    for (const std::string& name : registry.stateSectionNames(AutomationRegistry::Place::first)) {
        state.set(name, stateSection(name));
    }
    for (const char* name : kMiddleSections) {
        state.set(name, stateSection(name));
    }
    for (const std::string& name : registry.stateSectionNames(AutomationRegistry::Place::last)) {
        state.set(name, stateSection(name));
    }
    if (consume) {
        m_effects.clear();
        m_hostCalls.clear();
    }
    return state;
}

// Null when no scene is running, which expectCommand treats as a tree without nodes.
JsonValue AutomationHarness::treeDump() const
{
    const Scene* scene = Director::shared().getRunningScene();
    return scene ? NodeDump::tree(*scene) : JsonValue();
}

// `words` is the whole dump command: two words print to the output stream, a third names the file,
// which is overwritten.
bool AutomationHarness::writeJson(const JsonValue& value, const std::vector<std::string>& words,
                                  std::string& error)
{
    if (words.size() > 3) {
        error = "usage: dump state|tree|perf [FILE]";
        return false;
    }
    const std::string text = value.dumpPretty();
    if (words.size() == 2) {
        m_out << text;
        m_out.flush();
        return true;
    }
    std::ofstream file(words[2], std::ios::binary | std::ios::trunc);
    file << text;
    // Closing first forces buffered data out, so the check below also catches a write that fails
    // only at the end, such as on a full disk.
    file.close();
    if (!file) {
        error = "cannot write " + words[2];
        return false;
    }
    return true;
}

// Dispatches on the second word and returns true when the expectation holds. The word counts are
// checked here, and expectPixel and expectImagesEqual index `words` on the strength of that.
bool AutomationHarness::expectCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    AutomationRegistry::Invocation invocation{words, line.text, m_out, {}};
    const std::string what = words.size() > 1 ? words[1] : "";
    if (what == "state" && words.size() >= 4) {
        // Only the section the pointer names is built: a script that checks often (every few frames)
        // would spend more on whole dumps (every save key, every node name) than on its frames.
        const std::string& pointer = words[2];
        // For "/audio/music" the second slash is at 6, so the name is "audio" and the rest
        // "/music" is looked up inside that section. For "/frame" there is no second slash, and
        // the empty rest selects the section itself. An empty pointer is handled apart because
        // substr(1) would throw on it.
        const std::size_t sectionEnd = pointer.find('/', 1);
        const std::string name = pointer.empty() ? std::string() : pointer.substr(1, sectionEnd - 1);
        // A "~" starts an escape in a JSON pointer, so such a name cannot be compared as written.
        // These and unknown names take the full dump, whose own lookup resolves the pointer.
        const bool oneSection = pointer.size() > 1 && pointer[0] == '/' && !name.empty() &&
                                name.find('~') == std::string::npos && hasStateSection(name);
        // Needed for the single section, which does not gather anything itself; the full dump
        // gathers again on its own.
        collectSinceLastDump();
        const JsonValue state = oneSection ? stateSection(name) : stateDump(false);
        const JsonValue* actual =
            oneSection
                ? state.at(sectionEnd == std::string::npos ? std::string() : pointer.substr(sectionEnd))
                : state.at(pointer);
        if (!actual) {
            error = "the state has no value at " + words[2];
            return false;
        }
        const JsonValue expected = expectedValue(invocation.restAfter(3));
        if (!sameJson(*actual, expected)) {
            error = words[2] + " is " + actual->dump() + ", expected " + expected.dump();
            return false;
        }
        return true;
    }
    if ((what == "node" || what == "no-node") && words.size() >= 4) {
        // Without a running scene the tree is null: `expect node` then fails and `expect no-node`
        // passes.
        const JsonValue tree = treeDump();
        const JsonValue expected = expectedValue(invocation.restAfter(3));
        const bool found = !tree.isNull() && anyNode(tree, words[2], expected);
        // One comparison serves both forms: it fails for `node` when nothing was found and for
        // `no-node` when something was.
        if (found != (what == "node")) {
            error = found ? "a node has " + words[2] + " = " + expected.dump()
                          : "no node has " + words[2] + " = " + expected.dump();
            return false;
        }
        return true;
    }
    if (what == "pixel" && (words.size() == 5 || words.size() == 6)) {
        return expectPixel(words, error);
    }
    if (what == "images-equal" && words.size() >= 4 && words.size() <= 6) {
        return expectImagesEqual(words, error);
    }
    error = "usage: expect state POINTER VALUE | expect node FIELD VALUE | expect no-node FIELD VALUE | "
            "expect pixel X Y RRGGBB [TOLERANCE] | expect images-equal A.png B.png [TOLERANCE [PIXELS]]";
    return false;
}

// Renders the current frame and compares one pixel's red, green and blue with RRGGBB. X and Y are
// design points with the origin at the bottom left; the tolerance applies to each channel
// separately and is 0 when left out. The caller guarantees five or six words.
bool AutomationHarness::expectPixel(const std::vector<std::string>& words, std::string& error)
{
    double x = 0;
    double y = 0;
    double tolerance = 0;
    const unsigned long colour = std::strtoul(words[4].c_str(), nullptr, 16);
    if (!parseNumber(words[2], x) || !parseNumber(words[3], y) || words[4].size() != 6 ||
        (words.size() == 6 && !parseNumber(words[5], tolerance))) {
        error = "usage: expect pixel X Y RRGGBB [TOLERANCE]";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!m_driver.renderPixels(rgba, width, height, error)) {
        return false;
    }
    // Design points land where the frame put the design area: all of it in a window, between
    // the bars in full screen; points off the design area reach the bars.
    const Size design = Director::shared().getWinSize();
    const DesignViewport viewport = m_driver.frameViewport(width, height, design);
    // Scales the design coordinate into the viewport and adds its left edge. With a design 960
    // wide shown 1440 wide between bars of 240, x = 480 gives 240 + 720 = column 960. The clamp
    // keeps points far outside within the image.
    const int column = std::clamp(
        viewport.x + static_cast<int>(std::floor(x * viewport.width / design.width)), 0, width - 1);
    // Design y grows upwards while rows count from the top, hence the subtraction. In a 640 high
    // design drawn 640 high from row 0, y = 0 gives row 640, one past the end, and the clamp
    // brings it to 639.
    const int row = std::clamp(
        viewport.y + static_cast<int>(std::floor((design.height - y) * viewport.height / design.height)), 0,
        height - 1);
    const std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * width + column) * 4];
    // Splits the colour from the top byte down: ff8000 becomes 255, 128, 0.
    const int want[3] = {static_cast<int>((colour >> 16) & 0xff), static_cast<int>((colour >> 8) & 0xff),
                         static_cast<int>(colour & 0xff)};
    // Alpha is left out of the comparison.
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(pixel[channel] - want[channel]) > tolerance) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "pixel at (%g, %g) is %02x%02x%02x, expected %s", x, y,
                          pixel[0], pixel[1], pixel[2], words[4].c_str());
            error = buffer;
            return false;
        }
    }
    return true;
}

// Compares two image files pixel by pixel. TOLERANCE is the largest channel difference that still
// counts as equal, PIXELS how many pixels may exceed it; both default to 0, which demands
// identical colours.
bool AutomationHarness::expectImagesEqual(const std::vector<std::string>& words, std::string& error)
{
    double tolerance = 0;
    double allowedPixels = 0;
    if ((words.size() >= 5 && !parseNumber(words[4], tolerance)) ||
        (words.size() == 6 && !parseNumber(words[5], allowedPixels))) {
        error = "usage: expect images-equal A.png B.png [TOLERANCE [PIXELS]]";
        return false;
    }
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    int aw = 0;
    int ah = 0;
    int bw = 0;
    int bh = 0;
    if (!loadRgba(words[2], a, aw, ah, error) || !loadRgba(words[3], b, bw, bh, error)) {
        return false;
    }
    // Beyond giving a clearer message, this keeps the loop below in bounds, as it indexes `b` by
    // the size of `a`.
    if (aw != bw || ah != bh) {
        error = "sizes differ: " + std::to_string(aw) + "x" + std::to_string(ah) + " and " +
                std::to_string(bw) + "x" + std::to_string(bh);
        return false;
    }
    std::size_t differing = 0;
    int worst = 0;
    // The box starts inside out, minimums past the far edge and maximums at -1, so the first
    // differing pixel sets all four sides.
    int minX = aw;
    int minY = ah;
    int maxX = -1;
    int maxY = -1;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int pixelWorst = 0;
        // A pixel's difference is its worst single channel, not a sum; alpha is ignored.
        for (int channel = 0; channel < 3; ++channel) {
            pixelWorst = std::max(pixelWorst, std::abs(a[i + channel] - b[i + channel]));
        }
        // Taken over all pixels, including those within the tolerance.
        worst = std::max(worst, pixelWorst);
        if (pixelWorst > tolerance) {
            ++differing;
            // Byte offset to position: in an image 10 wide, i = 92 is pixel 23, so x = 3 and y =
            // 2.
            const int x = static_cast<int>((i / 4) % static_cast<std::size_t>(aw));
            const int y = static_cast<int>((i / 4) / static_cast<std::size_t>(aw));
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // Exactly the allowed number of differing pixels still passes.
    if (static_cast<double>(differing) > allowedPixels) {
        error = std::to_string(differing) + " pixels differ by more than " +
                std::to_string(static_cast<int>(tolerance)) + " (largest difference " +
                std::to_string(worst) + ", within pixels x " + std::to_string(minX) + ".." +
                std::to_string(maxX) + ", y " + std::to_string(minY) + ".." + std::to_string(maxY) +
                " from the top-left)";
        return false;
    }
    return true;
}

// The harness's own commands; anything else goes to the registry.
const AutomationHarness::Command AutomationHarness::kCommands[] = {
    {"frames", &AutomationHarness::framesCommand}, {"seconds", &AutomationHarness::secondsCommand},
    {"tap", &AutomationHarness::tapCommand},       {"touch", &AutomationHarness::touchCommand},
    {"key", &AutomationHarness::keyCommand},       {"app", &AutomationHarness::appCommand},
    {"host", &AutomationHarness::hostCommand},     {"dump", &AutomationHarness::dumpCommand},
    {"perf", &AutomationHarness::perfCommand},     {"screenshot", &AutomationHarness::screenshotCommand},
    {"echo", &AutomationHarness::echoCommand},     {"expect", &AutomationHarness::expectCommand},
    {"window", &AutomationHarness::windowCommand}, {"quit", &AutomationHarness::quitCommand},
};

// Runs one line, from run() or from outside a script. An empty or comment line succeeds without
// doing anything. Built-in names are tried first, so a registered command cannot replace one of
// them.
bool AutomationHarness::runLine(const std::string& rawLine, std::string& error)
{
    error.clear();
    // Tested on the raw line, so a NUL inside a comment is refused as well.
    if (rawLine.find('\0') != std::string::npos) {
        // Names and numbers are read up to a NUL; running the cut line would do something else.
        error = "the line holds a NUL byte";
        return false;
    }
    // A "#" starts a comment wherever it stands, even inside an argument: `echo a#b` prints only
    // "a".
    const std::string text = trimmed(rawLine.substr(0, rawLine.find('#')));
    const std::vector<std::string> words = splitWords(text);
    if (words.empty()) {
        return true;
    }
    const Line line{words, text};
    for (const Command& command : kCommands) {
        if (words[0] == command.name) {
            return (this->*command.run)(line, error);
        }
    }
    return registeredCommand(line, error);
}

bool AutomationHarness::framesCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    long long count = 0;
    if (words.size() != 2 || !parseCount(words[1], count)) {
        error = "usage: frames N (a whole number of frames, 0 or more)";
        return false;
    }
    return runFrames(count, error);
}

// Turns a duration into whole frames, rounding up. The upper limit on S keeps the counting loop
// below finite in practice.
bool AutomationHarness::secondsCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    double seconds = 0;
    if (words.size() != 2 || !parseNumber(words[1], seconds) || seconds < 0 || seconds > 1e6) {
        error = "usage: seconds S (0 or more)";
        return false;
    }
    const double interval = m_driver.frameIntervalSec();
    long long count = 0;
    // Counts frames until their summed time reaches S: with an interval of 0.25, S = 0.6 gives 3
    // frames and S = 0.5 gives 2. The small slack absorbs rounding in the repeated addition, which
    // could otherwise add a frame when S is a whole multiple of the interval.
    for (double elapsed = 0; elapsed + 1e-9 < seconds; elapsed += interval) {
        ++count;
    }
    return runFrames(count, error);
}

// Queues the press and the release together at one point. No frame runs here, so a script follows
// it with `frames` or `seconds` to let the game react.
bool AutomationHarness::tapCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    Director& director = Director::shared();
    Vec2 location;
    if (words.size() != 3 || !parsePoint(words, 1, location)) {
        error = "usage: tap X Y (design points, origin bottom-left)";
        return false;
    }
    director.queueTouch(TouchPhase::began, 1, location);
    director.queueTouch(TouchPhase::ended, 1, location);
    return true;
}

// Queues a single phase, so a script can spread a drag over several frames. It uses the same touch
// id as tapCommand, 1, and does not check that a move or an end follows a begin.
bool AutomationHarness::touchCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    Director& director = Director::shared();
    static const std::pair<const char*, TouchPhase> phases[] = {{"begin", TouchPhase::began},
                                                                {"move", TouchPhase::moved},
                                                                {"end", TouchPhase::ended},
                                                                {"cancel", TouchPhase::cancelled}};
    Vec2 location;
    // The word count is tested first because parsePoint reads words[2] and words[3] unchecked.
    if (words.size() == 4 && parsePoint(words, 2, location)) {
        for (const auto& [word, phase] : phases) {
            if (words[1] == word) {
                director.queueTouch(phase, 1, location);
                return true;
            }
        }
    }
    error = "usage: touch begin|move|end|cancel X Y";
    return false;
}

// Back and tab go into the Director's queue. The full-screen keys go to the driver instead, as
// they belong to the window; a driver without one answers with its own error.
bool AutomationHarness::keyCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    Director& director = Director::shared();
    if (words.size() == 2 && words[1] == "back") {
        director.queueBackKey();
        return true;
    }
    if (words.size() == 2 && (words[1] == "f11" || words[1] == "alt+enter")) {
        return m_driver.pressWindowKey(words[1], error);
    }
    if (words.size() == 2 && words[1] == "tab") {
        director.queueKey(Key::tab);
        return true;
    }
    error = "usage: key back|tab|f11|alt+enter";
    return false;
}

// Calls the application's lifecycle method directly, so its effects are in place before the next
// line runs, with no frame in between.
bool AutomationHarness::appCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    Application* application = Application::getInstance();
    if (words.size() != 2 || (words[1] != "background" && words[1] != "foreground")) {
        error = "usage: app background|foreground";
        return false;
    }
    if (!application) {
        error = "no application is running";
        return false;
    }
    if (words[1] == "background") {
        application->didEnterBackground();
    } else {
        application->willEnterForeground();
    }
    return true;
}

bool AutomationHarness::hostCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    if (words.size() == 2 && words[1] == "stop-music") {
        HostEvents::stopMusic();
        return true;
    }
    if (words.size() == 3 && words[1] == "exit-answer" && (words[2] == "yes" || words[2] == "no")) {
        // Only the desktop bridge has a prompt to replace; with any other bridge the command
        // fails.
        auto* host = dynamic_cast<DesktopHostBridge*>(&Platform::host());
        if (!host) {
            error = "the installed host bridge has no exit dialog";
            return false;
        }
        const bool answer = words[2] == "yes";
        // Swaps the dialog for a function that returns the scripted answer at once, so a headless
        // run never waits for a person. The answer is captured by value because the function
        // outlives this call.
        host->setExitPrompt([answer] { return answer; });
        return true;
    }
    error = "usage: host stop-music | host exit-answer yes|no";
    return false;
}

// The state dump consumes the gathered effects and host calls; the tree dump leaves them alone.
// Names other than state, tree and perf are looked up among the dumps the application registered.
bool AutomationHarness::dumpCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    if (words.size() >= 2 && words[1] == "state") {
        return writeJson(stateDump(true), words, error);
    }
    if (words.size() >= 2 && words[1] == "tree") {
        return writeJson(treeDump(), words, error);
    }
    if (words.size() >= 2 && words[1] == "perf") {
        FramePerf* perf = m_driver.framePerf();
        // Recording is switched on by run() when it finds a `dump perf` line, so the command sent
        // from outside a script fails unless something else turned it on.
        if (!perf || !perf->isRecording()) {
            error = "this run loop records no frame costs";
            return false;
        }
        return writeJson(perf->take(), words, error);
    }
    if (words.size() >= 2) {
        if (const AutomationRegistry::Section* dump = AutomationRegistry::shared().findDump(words[1])) {
            return writeJson((*dump)(), words, error);
        }
    }
    error = "usage: dump state|tree|perf [FILE] (or a dump the game adds)";
    return false;
}

bool AutomationHarness::perfCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    if (words.size() != 3 || words[1] != "draw" || (words[2] != "on" && words[2] != "off")) {
        error = "usage: perf draw on|off";
        return false;
    }
    // The driver's refusal is the only sign that it cannot do this; the base class refuses both on
    // and off.
    if (!m_driver.setDrawEveryFrame(words[2] == "on")) {
        error = "perf draw: only headless runs skip drawing";
        return false;
    }
    return true;
}

bool AutomationHarness::screenshotCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    if (words.size() != 2) {
        error = "usage: screenshot FILE.png";
        return false;
    }
    // The driver draws the current frame without advancing it, so a screenshot does not shift the
    // timing of the script.
    return m_driver.screenshot(words[1], error);
}

bool AutomationHarness::echoCommand(const Line& line, std::string& /*error*/)
{
    const std::vector<std::string>& words = line.words;
    AutomationRegistry::Invocation invocation{words, line.text, m_out, {}};
    m_out << invocation.restAfter(1) << "\n";
    // Flushed at once, so a program reading the output can follow the script's progress.
    m_out.flush();
    return true;
}

// Both forms need exactly four words. Sizes must be whole and not negative, while positions may be
// negative, as on a screen left of the main one, and lose any fraction: -10.7 becomes -10.
bool AutomationHarness::windowCommand(const Line& line, std::string& error)
{
    const std::vector<std::string>& words = line.words;
    long long width = 0;
    long long height = 0;
    if (words.size() == 4 && words[1] == "size" && parseCount(words[2], width) &&
        parseCount(words[3], height)) {
        return m_driver.resizeWindow(static_cast<int>(width), static_cast<int>(height), error);
    }
    double x = 0;
    double y = 0;
    // The limits are checked before the cast because converting a double that does not fit an int
    // is undefined.
    if (words.size() == 4 && words[1] == "position" && parseNumber(words[2], x) && parseNumber(words[3], y) &&
        std::abs(x) <= 65536 && std::abs(y) <= 65536) {
        return m_driver.moveWindow(static_cast<int>(x), static_cast<int>(y), error);
    }
    error = "usage: window size WIDTH HEIGHT | window position X Y";
    return false;
}

// Only asks the Director to end. run() notices before its next line and returns 1 if commands are
// still left, so `quit` belongs at the end of a script.
bool AutomationHarness::quitCommand(const Line& /*line*/, std::string& /*error*/)
{
    Director::shared().end();
    return true;
}

// Last stop for a line that is no built-in command. The invocation carries the words, the output
// stream and an error slot to the application's handler.
bool AutomationHarness::registeredCommand(const Line& line, std::string& error)
{
    const std::string& name = line.words[0];
    AutomationRegistry& registry = AutomationRegistry::shared();
    if (const AutomationRegistry::Command* command = registry.findCommand(name)) {
        AutomationRegistry::Invocation invocation{line.words, line.text, m_out, {}};
        // Tells the handler whether the script's next command has the same name; false for lines
        // run from outside a script.
        invocation.followedBySame = nextCommandIs(name);
        const bool ok = (*command)(invocation);
        m_out.flush();
        if (!ok) {
            // A handler that fails without a message still gives the user something to act on, its
            // usage line.
            error = invocation.error.empty() ? "failed (usage: " + registry.usageOf(name) + ")"
                                             : invocation.error;
        }
        return ok;
    }
    // The registry may know why a name cannot be used at present; an empty message means it has
    // nothing to say and the command is reported as unknown.
    error = registry.unavailableMessage(name);
    if (error.empty()) {
        error = "unknown command \"" + name + "\"";
    }
    return false;
}

} // namespace engine

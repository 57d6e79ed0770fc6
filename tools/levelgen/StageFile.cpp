/*
 * Builds the comma-separated wave list of a stage, encodes it as Base64, and reads such content
 * back into numbers. Writing runs from groupMarkers through tokens and plainText to encode;
 * readValues goes the other way, leaving each token to StageNames.
 */
#include "tools/levelgen/StageFile.h"

#include "game/data/Base64.h"
#include "tools/levelgen/StageNames.h"

namespace levelgen {

std::string StageFile::fileName(int theme, int difficulty, int level)
{
    std::string suffix = difficulty == 0 ? "a" : difficulty == 1 ? "b" : "c";
    if (theme >= 2) {
        suffix += "c";
    }
    return "stage" + std::to_string(theme) + "_" + suffix + "_" + std::to_string(level) + ".dat";
}

// Four records of which the second and third continue a wave give 3, -1, -1, 1.
std::vector<int> StageFile::groupMarkers(const WaveDesign& waves)
{
    std::vector<int> markers(waves.records.size(), 1);
    for (std::size_t i = 0; i < waves.records.size(); ++i) {
        const RecordRole role = waves.records[i].role;
        if (role == RecordRole::continuesWave) {
            markers[i] = -1;
            continue;
        }
        std::size_t size = 1;
        while (i + size < waves.records.size() && waves.records[i + size].role == RecordRole::continuesWave) {
            ++size;
        }
        markers[i] = static_cast<int>(size);
    }
    return markers;
}

std::vector<std::string> StageFile::tokens(const WaveDesign& waves)
{
    // Counts waves, not records: a record that continues a wave is not counted.
    int waveCount = 0;
    for (const WaveRecordDesign& r : waves.records) {
        if (r.role != RecordRole::continuesWave) {
            ++waveCount;
        }
    }
    const std::vector<int> markers = groupMarkers(waves);
    std::vector<std::string> out{std::to_string(waveCount)};
    // A known symbolic name is kept as written; any other text is dropped and the field's number
    // is written instead.
    auto keep = [](const WaveField& f) {
        return StageNames::symbolValue(f.text) ? f.text : std::to_string(f.value);
    };
    for (std::size_t i = 0; i < waves.records.size(); ++i) {
        const WaveRecordDesign& r = waves.records[i];
        out.push_back(std::to_string(markers[i]));
        for (const WaveField* f :
             {&r.count, &r.kind, &r.life, &r.speed, &r.interval, &r.delay, &r.path, &r.cash}) {
            out.push_back(keep(*f));
        }
    }
    // The reader looks one marker ahead after a record that does not stand alone.
    if (!markers.empty() && markers.back() != 1) {
        // The last marker is either 1 or -1, since nothing can follow an opening record there, so
        // this entry is added just when the last record continues a wave.
        out.push_back("0");
    }
    return out;
}

std::string StageFile::plainText(const WaveDesign& waves)
{
    std::string text;
    for (const std::string& t : tokens(waves)) {
        if (!text.empty()) {
            text += ',';
        }
        text += t;
    }
    return text;
}

std::string StageFile::encode(const WaveDesign& waves)
{
    return base64_encode(plainText(waves));
}

std::vector<int> StageFile::readValues(const std::string& fileContent)
{
    std::string text;
    for (char c : base64_decode(fileContent)) {
        if (c != ' ') {
            text += c;
        }
    }
    std::vector<int> values;
    if (text.empty()) {
        return values;
    }
    // The added comma closes the last token, so the search below always finds one. An empty token
    // still counts and reads as 0: "5,,7" gives 5, 0, 7.
    text += ',';
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t comma = text.find(',', pos);
        values.push_back(StageNames::readerValue(text.substr(pos, comma - pos)));
        pos = comma + 1;
    }
    return values;
}

} // namespace levelgen

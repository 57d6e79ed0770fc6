// The generated sounds, decoded by the same mixer the game plays them with: every effect starts
// on its first sound and ends on its fade, and the menu music loops without a gap or a jump.
#include "tests/assets/AssetFixture.h"
#include "tests/assets/NeededNames.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const int kRate = 44100;
const int kPerMs = kRate / 1000;

/// The mixer opened on the dummy audio driver: mono 16-bit at the game's rate, so a loaded
/// chunk holds the decoded samples as they are.
class DecodedSounds : public GeneratedAssets
{
protected:
    static void SetUpTestSuite()
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        s_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0 &&
                 Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        s_open = s_open && Mix_QuerySpec(&rate, &format, &channels) == 1 && rate == kRate &&
                 format == AUDIO_S16SYS && channels == 1;
    }

    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<float> decode(const std::string& name)
    {
        std::vector<float> out;
        Mix_Chunk* chunk = Mix_LoadWAV((assetDir() + "/music/" + name + ".mp3").c_str());
        if (!chunk) {
            return out;
        }
        const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        out.assign(s, s + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return out;
    }

    /// Names and recipes of assets-src/sounds.txt, families expanded.
    static std::vector<std::pair<std::string, std::string>> recipes()
    {
        std::vector<std::pair<std::string, std::string>> out;
        std::ifstream in(sourceDir() + "/sounds.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::vector<std::string> fields;
            std::stringstream ss(line);
            std::string field;
            while (std::getline(ss, field, '|')) {
                field.erase(0, field.find_first_not_of(' '));
                field.erase(field.find_last_not_of(" \r") + 1);
                fields.push_back(field);
            }
            if (fields.size() >= 2) {
                for (const auto& name : expandNames(fields[0], {})) {
                    out.emplace_back(name, fields[1]);
                }
            }
        }
        return out;
    }

    static inline bool s_open = false;
};

float peakOf(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    float m = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) {
        m = std::max(m, std::fabs(s[i]));
    }
    return m;
}

double rmsOf(const std::vector<float>& s, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double v = s[(from + i) % s.size()];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

double decibels(double ratio)
{
    return 20 * std::log10(std::max(ratio, 1e-9));
}

TEST_F(DecodedSounds, EffectsStartOnTheirSoundAndEndOnTheirFade)
{
    ASSERT_TRUE(s_open) << "the mixer does not open on the dummy driver";
    int effects = 0;
    for (const auto& [name, recipe] : recipes()) {
        if (recipe == "music") {
            continue;
        }
        ++effects;
        const auto s = decode(name);
        ASSERT_GT(s.size(), static_cast<std::size_t>(50 * kPerMs)) << name << ": " << Mix_GetError();
        const float peak = peakOf(s, 0, s.size());
        ASSERT_GT(peak, 8000) << name << " is nearly silent";
        // The first sound: the first sample within 40 dB of the peak.
        std::size_t first = 0;
        while (first < s.size() && std::fabs(s[first]) * 100 < peak) {
            ++first;
        }
        EXPECT_LE(first, static_cast<std::size_t>(2 * kPerMs))
            << name << " starts after " << first / kPerMs << " ms";
        const double tail = decibels(peakOf(s, s.size() - 5 * kPerMs, s.size()) / peak);
        EXPECT_LE(tail, -40.0) << name << ": its last 5 ms are only " << -tail << " dB below its peak";
    }
    EXPECT_GT(effects, 50);
}

TEST_F(DecodedSounds, MenuMusicLoopsWithoutAGapOrAJump)
{
    ASSERT_TRUE(s_open) << "the mixer does not open on the dummy driver";
    const auto s = decode("mc_main_bg");
    ASSERT_GT(s.size(), static_cast<std::size_t>(kRate)) << Mix_GetError();
    const float peak = peakOf(s, 0, s.size());
    // The loop is a whole number of bars at 120 beats a minute, with nothing added at either end.
    const std::size_t bar = 2 * kRate;
    EXPECT_EQ(s.size() % bar, 0u) << s.size() << " samples";
    // No silence across the loop point: every 5 ms around it still sounds.
    for (int ms = -25; ms < 25; ms += 5) {
        const std::size_t at = (s.size() + static_cast<std::size_t>(ms * kPerMs)) % s.size();
        EXPECT_GT(rmsOf(s, at, 5 * kPerMs), peak / 100.0) << "silence " << ms << " ms from the loop point";
    }
    // The loop point is a bar line like the others: its rise in loudness is no greater than the
    // greatest rise at a bar line inside the loop, and its last sample leads smoothly into the first.
    const auto riseAt = [&](std::size_t at) {
        return rmsOf(s, at, 10 * kPerMs) / rmsOf(s, at + s.size() - 10 * kPerMs, 10 * kPerMs);
    };
    double inside = 0;
    float step = 0;
    for (std::size_t at = bar; at < s.size(); at += bar) {
        inside = std::max(inside, riseAt(at));
    }
    for (std::size_t i = 1; i < s.size(); ++i) {
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_LE(riseAt(0), inside * 1.1)
        << "the loop point jumps from " << rmsOf(s, s.size() - 10 * kPerMs, 10 * kPerMs) << " to "
        << rmsOf(s, 0, 10 * kPerMs) << " RMS";
    EXPECT_LE(std::fabs(s.front() - s.back()), step);
}

} // namespace

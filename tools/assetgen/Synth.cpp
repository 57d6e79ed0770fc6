#include "tools/assetgen/Synth.h"

#include <cmath>
#include <cstdint>

namespace synth {

namespace {

const double kTau = 6.283185307179586;

struct Noise
{
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2 - 1;
    }
};

double square(double phase)
{
    return std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
}
double triangle(double phase)
{
    const double p = std::fmod(phase, 1.0);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// A note with a quick attack and exponential decay. A looping track wraps a note that rings past
// its end round to its start, so the loop point sounds like any other moment of the tune.
void addNote(std::vector<float>& out, double start, double freq, double length, double gain, int wave,
             double decay = 6, bool wrap = false)
{
    const int size = static_cast<int>(out.size());
    const int from = static_cast<int>(start * kSampleRate);
    const int count = static_cast<int>(length * kSampleRate);
    double phase = 0;
    for (int i = 0; i < count && (wrap || from + i < size); ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        const double env =
            std::min(1.0, t / 0.005) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        phase += freq / kSampleRate;
        double v = 0;
        switch (wave) {
        case 0:
            v = std::sin(kTau * phase);
            break;
        case 1:
            v = square(phase) * 0.5;
            break;
        default:
            v = triangle(phase);
            break;
        }
        out[(from + i) % size] += static_cast<float>(v * env * gain);
    }
}

void addSweep(std::vector<float>& out, double start, double f0, double f1, double length, double gain,
              int wave)
{
    const int from = static_cast<int>(start * kSampleRate);
    const int count = static_cast<int>(length * kSampleRate);
    double phase = 0;
    for (int i = 0; i < count && from + i < static_cast<int>(out.size()); ++i) {
        const double u = i / static_cast<double>(count);
        const double f = f0 * std::pow(f1 / f0, u);
        phase += f / kSampleRate;
        const double env = std::min(1.0, i / 200.0) * (1 - u);
        const double v = wave == 1 ? square(phase) * 0.5 : std::sin(kTau * phase);
        out[from + i] += static_cast<float>(v * env * gain);
    }
}

void addNoise(std::vector<float>& out, double start, double length, double gain, double lowpass,
              uint32_t seed)
{
    Noise n(seed);
    const int from = static_cast<int>(start * kSampleRate);
    const int count = static_cast<int>(length * kSampleRate);
    double y = 0;
    for (int i = 0; i < count && from + i < static_cast<int>(out.size()); ++i) {
        const double u = i / static_cast<double>(count);
        y += (n.next() - y) * lowpass;
        out[from + i] += static_cast<float>(y * std::pow(1 - u, 2) * gain);
    }
}

void normalise(std::vector<float>& s, double peak)
{
    float m = 0;
    for (float v : s) {
        m = std::max(m, std::fabs(v));
    }
    if (m > 0) {
        for (float& v : s) {
            v = static_cast<float>(v * peak / m);
        }
    }
}

// Two passes of a one-pole low-pass: takes the fizz off square waves, whose sharp edges would
// otherwise overshoot past full scale once the encoder has cut their top harmonics.
void soften(std::vector<float>& s, double cutoffHz)
{
    const double a = 1 - std::exp(-kTau * cutoffHz / kSampleRate);
    for (int pass = 0; pass < 2; ++pass) {
        double y = 0;
        for (float& v : s) {
            y += (v - y) * a;
            v = static_cast<float>(y);
        }
    }
}

} // namespace

std::vector<float> effect(const std::string& r, double p, double len, int variant)
{
    std::vector<float> s(static_cast<std::size_t>(len * kSampleRate), 0.0f);
    const uint32_t seed = static_cast<uint32_t>(p * 10 + variant * 7919 + r.size());
    if (r == "blip") {
        addNote(s, 0, p, len, 0.8, 2, 25);
    } else if (r == "chime") {
        addNote(s, 0, p, len, 0.6, 0, 8);
        addNote(s, len * 0.25, p * 1.5, len * 0.75, 0.6, 0, 8);
    } else if (r == "coin") {
        addNote(s, 0, p, 0.08, 0.5, 1, 10);
        addNote(s, 0.07, p * 1.335, len - 0.07, 0.5, 1, 10);
    } else if (r == "tick") {
        addNote(s, 0, p, len, 0.8, 0, 18);
        addNoise(s, 0, 0.02, 0.3, 0.5, seed);
    } else if (r == "go") {
        addNote(s, 0, p, len, 0.5, 1, 4);
        addNote(s, 0, p * 1.26, len, 0.4, 1, 4);
        addNote(s, 0, p * 1.5, len, 0.4, 1, 4);
    } else if (r == "build") {
        addNoise(s, 0, 0.12, 0.6, 0.2, seed);
        addNote(s, 0.05, p, len - 0.05, 0.6, 2, 8);
        addNote(s, 0.15, p * 2, len - 0.15, 0.4, 2, 10);
    } else if (r == "select") {
        addNote(s, 0, p, len, 0.7, 2, 20);
        addNote(s, 0.04, p * 1.5, len - 0.04, 0.5, 2, 20);
    } else if (r == "sell") {
        addNote(s, 0, p * 1.5, 0.1, 0.5, 1, 10);
        addNote(s, 0.09, p, len - 0.09, 0.5, 1, 8);
    } else if (r == "bomb" || r == "boom") {
        addNoise(s, 0, len, 1.0, r == "bomb" ? 0.08 : 0.12, seed);
        addSweep(s, 0, p * 1.5, p * 0.5, len, 0.8, 0);
    } else if (r == "hit") {
        addSweep(s, 0, p * 2, p * 0.7, len, 0.7, 1);
        addNoise(s, 0, 0.1, 0.4, 0.3, seed);
    } else if (r == "error") {
        // Two low "uh-uh" buzzes, clearly a refusal but not harsh.
        addNote(s, 0, p, len * 0.4, 0.35, 1, 6);
        addNote(s, 0, p * 2, len * 0.4, 0.2, 2, 6);
        addNote(s, len * 0.5, p * 0.89, len * 0.5, 0.35, 1, 6);
        addNote(s, len * 0.5, p * 1.78, len * 0.5, 0.2, 2, 6);
    } else if (r == "target") {
        addSweep(s, 0, p * 0.7, p * 1.4, len, 0.6, 0);
    } else if (r == "fanfare" || r == "sad") {
        const double up[5] = {1, 1.26, 1.5, 2, 2};
        const double down[5] = {1.5, 1.41, 1.26, 1.19, 1};
        for (int k = 0; k < 5; ++k) {
            const double start = k * len / 6.5;
            const double ratio = r == "fanfare" ? up[k] : down[k] * 0.75;
            addNote(s, start, p * ratio, len - start, 0.45, r == "fanfare" ? 1 : 2, k == 4 ? 2.5 : 6);
        }
    } else if (r == "pop") {
        const double f = p * (1 + variant * 0.09);
        addSweep(s, 0, f * 2.2, f * 0.6, len * 0.6, 0.8, 0);
        addNoise(s, 0, len, 0.35, 0.25, seed);
    } else if (r == "shot") {
        addNoise(s, 0, len, 0.7, 0.35, seed);
        addSweep(s, 0, p * 1.6, p * 0.6, len, 0.5, 1);
    } else if (r == "zap") {
        addSweep(s, 0, p * 1.5, p * 0.4, len, 0.6, 1);
        addSweep(s, len * 0.2, p * 1.2, p * 0.3, len * 0.8, 0.4, 1);
    } else if (r == "whoosh") {
        addNoise(s, 0, len, 0.9, 0.05 + p / 20000.0, seed);
        addSweep(s, 0, p, p * 1.8, len, 0.25, 0);
    } else if (r == "bubble") {
        addSweep(s, 0, p, p * 2.5, len, 0.7, 0);
    } else if (r == "magic") {
        for (int k = 0; k < 6; ++k) {
            addNote(s, k * len / 8, p * (1 + 0.25 * k), len - k * len / 8, 0.3, 0, 7);
        }
    } else if (r == "power") {
        addSweep(s, 0, p * 0.5, p * 2, len * 0.7, 0.6, 1);
        addNoise(s, len * 0.5, len * 0.5, 0.7, 0.15, seed);
    } else {
        addNote(s, 0, p, len, 0.6, 0);
    }
    soften(s, 7000);
    // Every effect ends on a fade that is some 50 dB down by its last 5 ms: the cut at the end
    // never clicks, even after the encoder has smeared it a little. The fade's curve is flat at
    // its start so it does not dent the sound either.
    const std::size_t fade = std::min<std::size_t>(s.size() / 3, kSampleRate * 40 / 1000);
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = i / static_cast<double>(fade);
        const double smooth = x * x * (3 - 2 * x);
        s[s.size() - 1 - i] *= static_cast<float>(smooth * smooth);
    }
    normalise(s, 0.7);
    return s;
}

std::vector<float> music(double bpm, double seconds)
{
    const double beat = 60.0 / bpm;
    const int beats = static_cast<int>(seconds / beat);
    std::vector<float> s(static_cast<std::size_t>(beats * beat * kSampleRate), 0.0f);
    // C major: C, G, Am, F; a cheerful two-bar melody on the pentatonic scale over it.
    const double roots[4] = {130.81, 98.0, 110.0, 87.31};
    const double thirds[4] = {1.26, 1.26, 1.19, 1.26};
    const double scale[8] = {261.63, 293.66, 329.63, 392.0, 440.0, 523.25, 587.33, 659.25};
    const int melody[32] = {4, 5, 4, 2, 3, 2, 0, -1, 2, 3, 4, 3, 5, 4, 2, -1,
                            4, 6, 5, 4, 3, 4, 2, -1, 1, 2, 3, 2, 1, 0, 0, -1};
    for (int b = 0; b < beats; ++b) {
        const int bar = b / 4;
        const int chord = bar % 4;
        const double t = b * beat;
        // Bass on every beat, chord pad at the start of each bar; both ring a little into the
        // next beat so no bar line falls silent, the loop's own end included.
        addNote(s, t, roots[chord], beat * 1.05, 0.35, 2, 4, true);
        if (b % 4 == 0) {
            for (double ratio : {2.0, 2.0 * thirds[chord], 3.0}) {
                addNote(s, t, roots[chord] * ratio, beat * 4.1, 0.12, 0, 0.8, true);
            }
        }
        // The melody plays in the second half of the loop and an octave up the last quarter.
        const int step = melody[(b * 2) % 32];
        const int step2 = melody[(b * 2 + 1) % 32];
        const double lift = b >= beats * 3 / 4 ? 2.0 : 1.0;
        if (b >= beats / 4) {
            if (step >= 0)
                addNote(s, t, scale[step] * lift, beat * 0.5, 0.22, 2, 5, true);
            if (step2 >= 0)
                addNote(s, t + beat / 2, scale[step2] * lift, beat * 0.5, 0.18, 2, 5, true);
        } else if (b % 2 == 1) {
            addNote(s, t, scale[(b / 2) % 5 + 2], beat * 0.5, 0.12, 0, 6, true);
        }
        // A soft tick keeps time.
        Noise n(static_cast<uint32_t>(b + 1));
        const int from = static_cast<int>(t * kSampleRate);
        for (int i = 0; i < 600 && from + i < static_cast<int>(s.size()); ++i) {
            s[from + i] += static_cast<float>(n.next() * 0.05 * (1 - i / 600.0));
        }
    }
    normalise(s, 0.7);
    return s;
}

} // namespace synth

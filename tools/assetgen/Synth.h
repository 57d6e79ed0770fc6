#pragma once

#include <string>
#include <vector>

/// Makes the game's sounds from short recipes: tones, noise and envelopes, mono floats -1..1.
namespace synth {

const int kSampleRate = 44100;

/// One effect. variant makes numbered members of a family differ (the monster pops).
std::vector<float> effect(const std::string& recipe, double pitch, double seconds, int variant);
/// The menu music loop; its length is a whole number of bars at the tempo.
std::vector<float> music(double beatsPerMinute, double seconds);

} // namespace synth

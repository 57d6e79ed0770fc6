#pragma once

#include <string>
#include <vector>

/// Encodes mono samples (-1..1, synth::kSampleRate) as constant-bit-rate MP3 bytes.
std::string encodeMp3(const std::vector<float>& samples, int kbps);

#include "tools/assetgen/Mp3Writer.h"

#include "tools/assetgen/Synth.h"

#include <lame/lame.h>

std::string encodeMp3(const std::vector<float>& samples, int kbps)
{
    lame_t lame = lame_init();
    if (!lame) {
        return {};
    }
    lame_set_in_samplerate(lame, synth::kSampleRate);
    lame_set_out_samplerate(lame, synth::kSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::string out;
    const int chunk = 8192;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(1.25 * chunk + 7200));
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, samples.size() - at));
        const int written = lame_encode_buffer_ieee_float(lame, samples.data() + at, samples.data() + at, n,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(lame);
            return {};
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) {
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
    }
    lame_close(lame);
    return out;
}

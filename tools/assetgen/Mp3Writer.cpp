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
    // The Info frame's LAME tag records the encoder's delay and padding, so a gapless decoder
    // drops them: effects start on their first sound, end on their own fade, and the music
    // loops without the silence the encoder adds at both ends.
    lame_set_bWriteVbrTag(lame, 1);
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
    // The encoder left an empty frame at the start for the tag; write the finished tag over it.
    const std::size_t tagSize = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    lame_close(lame);
    if (tagSize == 0 || tagSize > buffer.size() || tagSize > out.size()) {
        return {};
    }
    out.replace(0, tagSize, reinterpret_cast<const char*>(buffer.data()), tagSize);
    return out;
}

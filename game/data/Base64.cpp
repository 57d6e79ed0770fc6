/*
 * Converts between bytes and Base64 text. The encoder packs three bytes into a 24-bit group and
 * cuts it into four 6-bit indexes, with a separate ending for one or two bytes left over. The
 * decoder gathers four 6-bit values at a time and then handles an incomplete last group.
 */
#include "game/data/Base64.h"

#include "engine/core/Base64Alphabet.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string base64_encode(const unsigned char* bytes, std::size_t length)
{
    std::string text;
    // Four characters for each started group of three: 4 bytes need 8.
    text.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // "Man" is 77, 97, 110, which splits into 19, 22, 5, 46 and gives "TWFu".
        std::uint32_t group =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t left = length - i;
    // One byte fills the first character and two bits of the second; the rest are zero, so "M"
    // gives "TQ==".
    if (left == 1) {
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += "==";
    } else if (left == 2) {
        std::uint32_t group = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

std::string base64_encode(const std::string& bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64_decode(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    int sextets[4];
    int filled = 0;
    for (unsigned char c : text) {
        const int value = engine::base64SextetOf(static_cast<char>(c));
        if (value < 0) {
            break;
        }
        sextets[filled++] = value;
        if (filled == 4) {
            bytes += char((sextets[0] << 2) | (sextets[1] >> 4));
            // The mask drops the bits that already went into the byte before.
            bytes += char(((sextets[1] & 15) << 4) | (sextets[2] >> 2));
            bytes += char(((sextets[2] & 3) << 6) | sextets[3]);
            filled = 0;
        }
    }
    // The unused low bits of the last value are dropped: "TQ" gives back "M".
    if (filled >= 2) {
        bytes += char((sextets[0] << 2) | (sextets[1] >> 4));
    }
    if (filled == 3) {
        bytes += char(((sextets[1] & 15) << 4) | (sextets[2] >> 2));
    }
    return bytes;
}

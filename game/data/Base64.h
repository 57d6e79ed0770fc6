#pragma once

#include <cstddef>
#include <string>

// These keep the names the rest of the game knows them by.

/// Standard Base64 (alphabet A–Z a–z 0–9 + /, "=" padding to a multiple of four characters).
// NOLINTNEXTLINE(readability-identifier-naming)
std::string base64_encode(const unsigned char* bytes, std::size_t length);
// NOLINTNEXTLINE(readability-identifier-naming)
std::string base64_encode(const std::string& bytes);

/// Decodes from the start, four characters at a time, and stops at the first "=" or at the first
/// character outside the alphabet. A final group of two or three characters gives one or two
/// bytes; a single leftover character gives nothing. Never fails: bad input decodes partly.
// NOLINTNEXTLINE(readability-identifier-naming)
std::string base64_decode(const std::string& text);

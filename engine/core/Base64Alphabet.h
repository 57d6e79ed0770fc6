#pragma once

namespace engine {

/// The value (0–63) of one character of the standard Base64 alphabet (A–Z a–z 0–9 + /), or -1 for
/// any other character. The TMX reader and the game's own codec both decode with it; what each
/// does with padding, white space and stray characters is its own rule.
int base64SextetOf(char c);

} // namespace engine

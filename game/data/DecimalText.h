#pragma once

#include <string>

/// Reads a decimal integer the way saved values and stage tokens are read: optional leading
/// white space, an optional sign, then digits up to the first non-digit. A text without leading
/// digits gives 0; a number beyond the range of int is clamped to it.
int parseDecimalInt(const std::string& text);

/// Reads a word of a script that must be a decimal int and nothing else: an optional sign and
/// digits within the range of int, nothing after them (white space before them is skipped).
/// False, with `value` kept, otherwise.
bool parseWholeInt(const std::string& word, int& value);

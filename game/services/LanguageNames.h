#pragma once

#include <string>

// Pictures that carry words come in a Chinese and an English variant whose names differ only by
// the tag "_zh" or "_en". Every screen builds such names here, so the rule lives in one place.

/// "_zh" when the game shows Chinese (the global isChinese), else "_en".
const char* languageTag();

/// `stem` + the language tag + `tail`: the tag goes before the extension ("main_play", ".png"),
/// before a state suffix ("besc_end_b_retry", "_a.png") or after a number
/// ("mech_theme_pic_3", ".png").
std::string localizedName(const std::string& stem, const std::string& tail = ".png");

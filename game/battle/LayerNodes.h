#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace engine {
class Node;
}

// Small steps the battle's parts share for the nodes they put on the battle layer. They call
// nothing of the battle, so every part can use them.

/// Removes `node` from its parent with clean-up; the end step of many one-shot animations.
void removeFromLayer(engine::Node* node);
/// Enables or disables the menu that is `layer`'s child with `tag`; nothing when there is none.
void setMenuEnabled(engine::Node& layer, int tag, bool enabled);
/// Stretches `node` over the whole window (a picture of no size stays as it is).
void scaleToCoverWindow(engine::Node* node, const engine::Size& winSize);
/// The picture `stem` in the player's language: stem_zh or stem_en, then `tail`.
std::string localizedPicture(const std::string& stem, const std::string& tail = ".png");

/*
 * Helpers for nodes on the battle layer that tolerate missing pieces: a null node to remove, an
 * absent menu or a picture without size is passed over.
 */
#include "game/battle/LayerNodes.h"

#include "engine/core/Menu.h"
#include "engine/core/Node.h"
#include "game/data/Globals.h"

void removeFromLayer(engine::Node* node)
{
    if (node) {
        node->removeFromParent(true);
    }
}

void setMenuEnabled(engine::Node& layer, int tag, bool enabled)
{
    // The cast gives null both for a missing child and for a child that is not a menu.
    if (auto* menu = dynamic_cast<engine::Menu*>(layer.getChildByTag(tag))) {
        menu->setEnabled(enabled);
    }
}

void scaleToCoverWindow(engine::Node* node, const engine::Size& winSize)
{
    const engine::Size& size = node->getContentSize();
    // Guards the divisions. Each axis gets its own scale, so the picture's proportions may change.
    if (size.width > 0 && size.height > 0) {
        node->setScale(winSize.width / size.width, winSize.height / size.height);
    }
}

std::string localizedPicture(const std::string& stem, const std::string& tail)
{
    return stem + (isChinese ? "_zh" : "_en") + tail;
}

/*
 * Builds a three-state button from picture names by making a sprite for each and handing it to the
 * setters inherited from MenuItemSprite.
 */
#include "engine/core/MenuItemImage.h"

#include "engine/core/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    auto* item = new MenuItemImage();
    item->setCallback(std::move(callback));
    item->setNormalImage(Sprite::create(normal));
    // A null leaves the slot empty, so the normal picture shows instead.
    item->setSelectedImage(selected.empty() ? nullptr : Sprite::create(selected));
    item->setDisabledImage(disabled.empty() ? nullptr : Sprite::create(disabled));
    item->autorelease();
    return item;
}

} // namespace engine

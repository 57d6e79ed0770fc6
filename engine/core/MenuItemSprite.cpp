/*
 * Keeps up to three pictures as children of a button and shows the one that fits its state. The
 * setters swap a picture through replaceImage, and each change of picture, enabled or selected
 * state ends in updateImages, which sets the visibility. Opacity and colour are passed on to the
 * pictures held at that moment.
 */
#include "engine/core/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    auto* item = new MenuItemSprite();
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->autorelease();
    return item;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder)
{
    // Setting the same picture again must not remove it, since that would clean it up and drop the
    // parent's reference.
    if (slot == image) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image, zOrder);
    }
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normal, image, 0);
    // The item's touch area comes from this size, so without a normal picture it is empty.
    setContentSize(image ? image->getContentSize() : Size());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image, 1);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image, 2);
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) {
            image->setOpacity(opacity);
        }
    }
}

void MenuItemSprite::setColor(const Color3B& color)
{
    MenuItem::setColor(color);
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) {
            image->setColor(color);
        }
    }
}

void MenuItemSprite::updateImages()
{
    Node* shown = m_normal;
    // Disabled wins over selected: a disabled item without its own picture shows the normal one,
    // even while selected.
    if (!isEnabled()) {
        if (m_disabled) {
            shown = m_disabled;
        }
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine

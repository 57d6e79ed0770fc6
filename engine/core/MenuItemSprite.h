#pragma once

#include "engine/core/MenuItem.h"

namespace engine {

/// A button showing one of three pictures: normal, selected (while touched) and disabled.
/// A missing selected or disabled picture falls back to the normal one. The pictures become
/// children placed at the item's bottom-left; the item's size is the normal picture's.
class MenuItemSprite : public MenuItem
{
public:
    /// Autoreleased; `selected` and `disabled` may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback)
    {
        return create(normal, selected, nullptr, std::move(callback));
    }

    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    /// Sets the opacity of the pictures too.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImages();

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

} // namespace engine

/*
 * Shows a tower's details in a dialog made of nodes that are added directly to the caller's parent
 * node. open must come first: it sets the parent, the panel's place and size and the picture,
 * which addRatingBars and addButton build on. The nodes are recorded in m_parts, apart from the
 * blocker, which has its own pointer, and close uses both to take the dialog down again.
 */
#include "game/menus/TowerInfoPanel.h"

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "game/menus/MenuTables.h"
#include "game/menus/NoTouchLayer.h"

#include <cstdio>

namespace {

// The mask lies one step below the parts, so it does not cover them.
constexpr int kMaskZ = 4;
constexpr int kPartZ = 5;
constexpr float kPanelScale = 1.15f;
constexpr float kRatingIconScale = 1.5f;

} // namespace

void TowerInfoPanel::open(engine::Node* parent, const std::string& picture, float pictureScale, int towerId,
                          std::intptr_t closeCarried, std::function<void(engine::MenuItemImage*)> onClose)
{
    // Opening a second time replaces the dialog that is showing.
    close();
    // Must be set before the first addPart, which does nothing without a parent.
    m_parent = parent;
    const engine::Size winSize = engine::Director::shared().getWinSize();
    const engine::Vec2 centre(winSize.width / 2, winSize.height / 2);

    NoTouchLayer* blocker = NoTouchLayer::create();
    parent->addChild(blocker, NoTouchLayer::kZOrder);
    m_blocker = blocker;

    engine::Sprite* mask = engine::Sprite::create("shop_mask.png");
    mask->setPosition(centre);
    // Scaled by the window's size, so even a picture of one pixel covers the window.
    mask->setScale(winSize.width, winSize.height);
    parent->addChild(mask, kMaskZ);
    // Recorded by hand, because addPart would put the mask at the z of the parts.
    m_parts.emplace_back(mask);

    engine::Sprite* panel = engine::Sprite::create("info_bg.png");
    panel->setPosition(centre);
    panel->setScale(kPanelScale);
    addPart(panel);
    m_panelPosition = centre;
    m_panelSize = panel->getContentSize();

    addButton("shopClose_a.png", "shopClose_b.png",
              engine::Vec2(centre.x + 0.48f * m_panelSize.width, centre.y + 0.48f * m_panelSize.height),
              closeCarried, std::move(onClose));

    // Kept as a member because addRatingBars places its icons relative to it.
    m_picture = engine::Sprite::create(picture);
    m_picture->setScale(pictureScale);
    m_picture->setPosition(centre.x - 0.38f * m_panelSize.width, centre.y + 0.3f * m_panelSize.height);
    addPart(m_picture);

    char description[48];
    // Picture files count from 0: tower 4 uses "info_tower_3_mess.png".
    std::snprintf(description, sizeof description, "info_tower_%d_mess.png", towerId - 1);
    engine::Sprite* text = engine::Sprite::create(description);
    text->setPosition(centre.x + 0.15f * m_panelSize.width, m_picture->getPositionY());
    addPart(text);
}

void TowerInfoPanel::addRatingBars(int towerId, float attackDrop)
{
    // Without an open dialog there is nothing to place the bars against.
    if (!m_parent || !m_picture) {
        return;
    }
    const TowerRating rating = towerRatingTables(towerId);
    struct Bar
    {
        const char* icon;
        float value;
    };
    const Bar bars[3] = {{"info_attack.png", rating.attack},
                         {"info_range.png", rating.range},
                         {"info_speed.png", rating.speed}};
    const engine::Size pictureSize = m_picture->getContentSize();
    // attackDrop is a share of the picture's height: with 0.8 and a picture 100 high, the first
    // icon sits 80 below the picture's centre.
    engine::Vec2 iconPosition(m_picture->getPositionX() + 0.4f * pictureSize.width,
                              m_picture->getPositionY() - attackDrop * pictureSize.height);
    for (const Bar& bar : bars) {
        engine::Sprite* icon = engine::Sprite::create(bar.icon);
        icon->setScale(kRatingIconScale);
        icon->setPosition(iconPosition);
        addPart(icon);

        engine::Sprite* frame = engine::Sprite::create("info_outer.png");
        frame->setPosition(m_panelPosition.x + 0.1f * m_panelSize.width, iconPosition.y);
        addPart(frame);

        engine::Sprite* fill = engine::Sprite::create("info_inner.png");
        if (engine::Texture* texture = fill->getTexture()) {
            const float fullWidth = static_cast<float>(texture->pixelWidth());
            // Cuts the picture instead of scaling it: a value of 0.6 on a texture 200 wide shows
            // the left 120.
            fill->setTextureRect(
                engine::Rect(0, 0, fullWidth * bar.value, static_cast<float>(texture->pixelHeight())));
        }
        // Anchored at the left, so a cut bar still starts at the frame's left edge.
        fill->setAnchorPoint(engine::Vec2(0, 0.5f));
        fill->setPosition(frame->getPositionX() - frame->getContentSize().width / 2, iconPosition.y);
        addPart(fill);

        // The next rating goes 2.3 icon heights further down.
        iconPosition.y -= 2.3f * icon->getContentSize().height;
    }
}

engine::MenuItemImage* TowerInfoPanel::addButton(const std::string& normal, const std::string& pressed,
                                                 const engine::Vec2& position, std::intptr_t carried,
                                                 std::function<void(engine::MenuItemImage*)> onPress)
{
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        normal, pressed, [onPress = std::move(onPress)](engine::MenuItem* sender) {
            // An empty callback is allowed; the button then does nothing when pressed.
            if (onPress) {
                onPress(static_cast<engine::MenuItemImage*>(sender));
            }
        });
    // The callback can read this number back from the item it receives.
    item->setUserData(carried);
    engine::Menu* menu = engine::Menu::create({item});
    // Menus of the dialog take their touch priority from NoTouchLayer, the class that also makes
    // the blocker.
    menu->setTouchPriority(NoTouchLayer::kDialogMenuPriority);
    menu->setPosition(position);
    addPart(menu);
    return item;
}

void TowerInfoPanel::addPart(engine::Node* node)
{
    if (!m_parent) {
        return;
    }
    m_parent->addChild(node, kPartZ);
    // The stored reference keeps the node alive until close has removed it from the parent.
    m_parts.emplace_back(node);
}

// Does no harm when nothing is open: the blocker is null and m_parts is empty.
void TowerInfoPanel::close()
{
    if (m_blocker) {
        m_blocker->removeFromParent(true);
        m_blocker = nullptr;
    }
    for (const engine::RefPtr<engine::Node>& part : m_parts) {
        part->removeFromParent(true);
    }
    m_parts.clear();
    // The picture went with the parts, so the plain pointer must not outlive them; null also makes
    // addRatingBars return early.
    m_picture = nullptr;
    m_parent = nullptr;
}

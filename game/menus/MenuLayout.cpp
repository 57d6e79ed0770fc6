/*
 * Gives the menu screens their shared ways of placing pictures, making buttons, turning pages and
 * leaving. Positions are worked out from the window size, and where needed from the picture size,
 * so they follow both. Nodes that are added here belong to the parent, and the pointers handed
 * back are plain ones that must not be used once the parent has dropped the node. The page dot
 * functions go together: addPageDots fills the array that lightPageDot later indexes.
 */
#include "game/menus/MenuLayout.h"

#include "engine/core/CallFuncN.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/services/M3AudioManager.h"

engine::Sprite* addFilledBackground(engine::Node* parent, const std::string& name, int zOrder,
                                    bool anchoredAtOrigin)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::Sprite* background = engine::Sprite::create(name);
    const engine::Size pictureSize = background->getContentSize();
    // Guards the division: a picture without a size keeps its scale.
    if (pictureSize.width > 0 && pictureSize.height > 0) {
        // Each axis has its own factor, so the window is filled even if the picture is stretched:
        // 480 by 320 in a window of 960 by 480 gives 2 and 1.5.
        background->setScale(winSize.width / pictureSize.width, winSize.height / pictureSize.height);
    }
    if (anchoredAtOrigin) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setPosition(0, 0);
    } else {
        background->setPosition(winSize.width / 2, winSize.height / 2);
    }
    parent->addChild(background, zOrder);
    return background;
}

engine::Sprite* addTopTitle(engine::Node* parent, const std::string& name, int zOrder)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::Sprite* title = engine::Sprite::create(name);
    // Anchored at the middle of its top edge, the title hangs from the top of the window whatever
    // its height.
    title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    title->setPosition(winSize.width / 2, winSize.height);
    parent->addChild(title, zOrder);
    return title;
}

// The row has equal gaps between the dots and at both ends, and is centred as a whole. For 10 dots
// 20 wide in a window 1000 wide, the gap is 25, the row 200 + 275 = 475 and x0 262.5, so dot 0 is
// centred at 297.5 and dot 1 at 342.5.
float pageDotCentreX(int index, int count, float dotWidth, float windowWidth)
{
    const float gap = 0.025f * windowWidth;
    const float rowWidth = static_cast<float>(count) * dotWidth + static_cast<float>(count + 1) * gap;
    const float x0 = (windowWidth - rowWidth) / 2;
    return x0 + static_cast<float>(index + 1) * gap + static_cast<float>(index) * dotWidth + dotWidth / 2;
}

void purgeSpriteFrames()
{
    // The cache is shared by all screens, so the next one has to load the sheets it needs itself.
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

void leaveWithSoundAndPurge(void (*goTo)())
{
    M3AudioManager::shareInstance()->playSound(0);
    purgeSpriteFrames();
    // Comes last on purpose: purging after it could throw away sheets that the next screen has
    // just loaded.
    goTo();
}

engine::MenuItemImage* makeSamePictureButton(const std::string& picture, std::function<void()> onPress)
{
    // The same picture serves for both states, so the button looks no different while pressed. The
    // wrapper drops the item argument, which these callbacks do not take.
    return engine::MenuItemImage::create(picture, picture,
                                         [onPress = std::move(onPress)](engine::MenuItem*) { onPress(); });
}

engine::Menu* addBackNextMenu(engine::Node* parent, const std::string& backPicture,
                              const std::string& nextPicture, int zOrder, std::function<void()> onBack,
                              std::function<void()> onNext)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::Menu* menu = engine::Menu::create({makeSamePictureButton(backPicture, std::move(onBack)),
                                               makeSamePictureButton(nextPicture, std::move(onNext))});
    menu->alignItemsHorizontallyWithPadding(0.5f * winSize.width);
    menu->setPosition(0.5f * winSize.width, 0.07f * winSize.height);
    parent->addChild(menu, zOrder);
    return menu;
}

engine::Size pictureSize(const std::string& name)
{
    // A cached frame gives its size without a sprite; otherwise one is created just to be measured
    // and is never added to a parent.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        return frame->getOriginalSize();
    }
    return engine::Sprite::create(name)->getContentSize();
}

void slideThen(engine::Node* node, float dx, std::function<void(engine::Node*)> then)
{
    engine::MoveBy* move = engine::MoveBy::create(kPageSlideSec, engine::Vec2(dx, 0));
    // An empty function cannot be called at the end of a sequence, so without one the move runs
    // alone.
    if (!then) {
        node->runAction(move);
        return;
    }
    // CallFuncN passes the moved node to the callback, which lets one handler serve several
    // sliding nodes.
    node->runAction(engine::Sequence::create({move, engine::CallFuncN::create(std::move(then))}));
}

void addPageDots(engine::Node* parent, const std::string& normalPicture, int count, float y, int zOrder,
                 engine::Sprite** dots)
{
    const float windowWidth = engine::Director::shared().getWinSize().width;
    // The caller's array must have room for count pointers, as nothing here checks its length.
    for (int i = 0; i < count; ++i) {
        engine::Sprite* dot = engine::Sprite::create(normalPicture);
        dot->setPosition(pageDotCentreX(i, count, dot->getContentSize().width, windowWidth), y);
        parent->addChild(dot, zOrder);
        dots[i] = dot;
    }
}

void lightPageDot(engine::Sprite** dots, int from, int to, const std::string& plainPicture,
                  const std::string& litPicture)
{
    // A negative index means that no dot is lit yet. If both indices are equal, the dot ends up
    // lit, because the lit picture is set last.
    if (from >= 0) {
        dots[from]->setDisplayFrameWithName(plainPicture);
    }
    dots[to]->setDisplayFrameWithName(litPicture);
}

void showPageArrows(engine::Node* left, engine::Node* right, int page, int pageCount)
{
    // With a single page both conditions fail and neither arrow shows.
    left->setVisible(page != 0);
    right->setVisible(page != pageCount - 1);
}

int clampSavedValue(int value, int low, int high, const char* what)
{
    if (value >= low && value <= high) {
        return value;
    }
    // The value is known to be out of range here, so one comparison picks the nearer end: in 0..9,
    // -3 becomes 0 and 12 becomes 9. The save itself is not corrected.
    const int safe = value < low ? low : high;
    ENGINE_LOG_WARNING("saved %s %d is out of range %d..%d; using %d", what, value, low, high, safe);
    return safe;
}

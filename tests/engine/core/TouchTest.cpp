#include "EngineFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A layer that claims every touch, registered with a chosen priority and swallow flag, and logs
// what it gets.
class RecordingLayer : public Layer
{
public:
    static RecordingLayer* create(std::vector<std::string>* log, const char* name, int priority,
                                  bool swallows, bool claims = true)
    {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->m_log = log;
        layer->m_name = name;
        layer->m_priority = priority;
        layer->m_swallows = swallows;
        layer->m_claims = claims;
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }

    void registerWithTouchDispatcher() override
    {
        Director::shared().getTouchDispatcher().addTargetedDelegate(this, m_priority, m_swallows);
    }
    bool onTouchBegan(const Touch&) override
    {
        m_log->push_back(m_name + " began");
        return m_claims;
    }
    void onTouchMoved(const Touch&) override { m_log->push_back(m_name + " moved"); }
    void onTouchEnded(const Touch&) override { m_log->push_back(m_name + " ended"); }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    int m_priority = 0;
    bool m_swallows = false;
    bool m_claims = true;
};

class TouchTest : public EngineFixture
{
protected:
    // A 40 × 20 button centred at `at` (world), in a menu at the origin.
    Menu* addMenu(Node* parent, const Vec2& at, const char* name, int priority = Menu::kDefaultTouchPriority)
    {
        auto* item =
            MenuItem::create([this, name](MenuItem*) { m_log.push_back(std::string(name) + " pressed"); });
        item->setContentSize(Size(40, 20));
        item->setPosition(at);
        Menu* menu = Menu::create({item});
        menu->setPosition(0, 0);
        menu->setTouchPriority(priority);
        parent->addChild(menu);
        return menu;
    }

    void tap(const Vec2& at, int id = 1)
    {
        director().queueTouch(TouchPhase::began, id, at);
        director().queueTouch(TouchPhase::ended, id, at);
        stepFrames(1, 1.0f / 60);
    }

    std::vector<std::string> m_log;
};

} // namespace

// Lower priority numbers are asked first; a swallowing claim hides the touch from the rest.
TEST_F(TouchTest, PriorityOrderAndSwallowing)
{
    Scene* scene = runScene();
    scene->addChild(RecordingLayer::create(&m_log, "late", 10, false));
    scene->addChild(RecordingLayer::create(&m_log, "early", -10, false));
    scene->addChild(RecordingLayer::create(&m_log, "middle", 0, false, false));
    tap(Vec2(1, 1));
    EXPECT_EQ(m_log, std::vector<std::string>(
                         {"early began", "middle began", "late began", "early ended", "late ended"}));
    m_log.clear();
    scene->addChild(RecordingLayer::create(&m_log, "blocker", -5, true));
    tap(Vec2(1, 1));
    EXPECT_EQ(m_log,
              std::vector<std::string>({"early began", "blocker began", "early ended", "blocker ended"}));
}

// A modal blocker (−100000, swallowing) keeps taps from an ordinary menu (−128), while the
// dialog's own menu (−200000) still answers; without the blocker the ordinary menu answers.
TEST_F(TouchTest, ModalBlockerKeepsTapsFromMenusBelow)
{
    Scene* scene = runScene();
    addMenu(scene, Vec2(100, 100), "screen");
    tap(Vec2(100, 100));
    EXPECT_EQ(m_log, std::vector<std::string>({"screen pressed"}));
    m_log.clear();

    auto* blocker = RecordingLayer::create(&m_log, "blocker", -100000, true);
    scene->addChild(blocker, 1000);
    addMenu(scene, Vec2(300, 300), "dialog", -200000);
    tap(Vec2(100, 100));
    tap(Vec2(300, 300));
    EXPECT_EQ(m_log, std::vector<std::string>({"blocker began", "blocker ended", "dialog pressed"}));
    m_log.clear();

    blocker->removeFromParent();
    tap(Vec2(100, 100));
    EXPECT_EQ(m_log, std::vector<std::string>({"screen pressed"}));
}

// A menu that is disabled, invisible (itself or an ancestor), off stage, or whose item is
// disabled or missed claims nothing, so the touch goes on to the handler below.
TEST_F(TouchTest, MenuClaimsOnlyWhenShownEnabledAndHit)
{
    struct Case
    {
        const char* name;
        void (*change)(Menu* menu, Node* holder);
        Vec2 at;
    };
    const std::vector<Case> cases = {
        {"disabled menu", [](Menu* m, Node*) { m->setEnabled(false); }, {100, 100}},
        {"invisible menu", [](Menu* m, Node*) { m->setVisible(false); }, {100, 100}},
        {"invisible parent", [](Menu*, Node* h) { h->setVisible(false); }, {100, 100}},
        {"disabled item",
         [](Menu* m, Node*) { static_cast<MenuItem*>(m->getChildren()[0])->setEnabled(false); },
         {100, 100}},
        {"invisible item", [](Menu* m, Node*) { m->getChildren()[0]->setVisible(false); }, {100, 100}},
        {"miss", [](Menu*, Node*) {}, {121, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEngine();
        m_log.clear();
        Scene* scene = runScene();
        scene->addChild(RecordingLayer::create(&m_log, "below", 0, true));
        Node* holder = Node::create();
        scene->addChild(holder);
        Menu* menu = addMenu(holder, Vec2(100, 100), "menu");
        c.change(menu, holder);
        tap(c.at);
        EXPECT_EQ(m_log, std::vector<std::string>({"below began", "below ended"}));
    }
}

// The item fires only when the touch ends on it; sliding off and back on still fires, sliding
// off and ending elsewhere does not.
TEST_F(TouchTest, MenuItemFiresWhenTouchEndsOnIt)
{
    Scene* scene = runScene();
    Menu* menu = addMenu(scene, Vec2(100, 100), "button");
    auto* item = static_cast<MenuItem*>(menu->getChildren()[0]);
    director().queueTouch(TouchPhase::began, 1, Vec2(100, 100));
    stepFrames(1, 1.0f / 60);
    EXPECT_TRUE(item->isSelected());
    director().queueTouch(TouchPhase::moved, 1, Vec2(200, 100));
    stepFrames(1, 1.0f / 60);
    EXPECT_FALSE(item->isSelected());
    director().queueTouch(TouchPhase::ended, 1, Vec2(200, 100));
    stepFrames(1, 1.0f / 60);
    EXPECT_TRUE(m_log.empty());
    director().queueTouch(TouchPhase::began, 2, Vec2(100, 100));
    director().queueTouch(TouchPhase::moved, 2, Vec2(200, 100));
    director().queueTouch(TouchPhase::moved, 2, Vec2(110, 105));
    director().queueTouch(TouchPhase::ended, 2, Vec2(110, 105));
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(m_log, std::vector<std::string>({"button pressed"}));
}

// A paused director (a frozen battle) freezes timers and actions, yet menus still work.
TEST_F(TouchTest, PausedDirectorStillDeliversTouchesToMenus)
{
    Scene* scene = runScene();
    addMenu(scene, Vec2(100, 100), "continue");
    int ticks = 0;
    scene->schedule("tick", [&](float) { ++ticks; });
    director().pause();
    tap(Vec2(100, 100));
    stepFrames(10, 1.0f / 60);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(m_log, std::vector<std::string>({"continue pressed"}));
}

// Handlers added during a dispatch are first asked on the next touch; handlers removed during
// it are not called again.
TEST_F(TouchTest, HandlersChangedDuringDispatchWaitForTheNextTouch)
{
    Scene* scene = runScene();
    RefPtr<Layer> later = RecordingLayer::create(&m_log, "added", -50, false);
    auto* victim = RecordingLayer::create(&m_log, "removed", 10, false);
    scene->addChild(victim);
    auto* item = MenuItem::create([&](MenuItem*) {
        m_log.push_back("pressed");
        scene->addChild(later.get());
        victim->removeFromParent();
    });
    item->setContentSize(Size(40, 20));
    item->setPosition(100, 100);
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    // Not swallowing, so later handlers would see the touch end.
    scene->addChild(menu);
    director().queueTouch(TouchPhase::began, 1, Vec2(100, 100));
    director().queueTouch(TouchPhase::ended, 1, Vec2(100, 100));
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(m_log, std::vector<std::string>({"pressed"}));
    m_log.clear();
    tap(Vec2(1, 1));
    EXPECT_EQ(m_log, std::vector<std::string>({"added began", "added ended"}));
}

// A sprite button shows its selected picture while touched and its disabled one when disabled;
// a toggle cycles its sub-items and reports the new index.
TEST_F(TouchTest, SpriteItemPicturesAndToggle)
{
    addFrames({"n.png", "s.png", "d.png", "x1.png", "x2.png"}, 40, 20);
    Scene* scene = runScene();
    auto* button =
        MenuItemSprite::create(Sprite::create("n.png"), Sprite::create("s.png"), Sprite::create("d.png"),
                               [this](MenuItem*) { m_log.push_back("button"); });
    button->setPosition(100, 100);
    std::vector<unsigned> indices;
    auto* toggle = MenuItemToggle::create(
        [&](MenuItem* sender) {
            indices.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {MenuItemSprite::create(Sprite::create("x1.png"), nullptr, nullptr),
         MenuItemSprite::create(Sprite::create("x2.png"), nullptr, nullptr)});
    toggle->setPosition(300, 100);
    Menu* menu = Menu::create({button, toggle});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    director().queueTouch(TouchPhase::began, 1, Vec2(100, 100));
    stepFrames(1, 1.0f / 60);
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    director().queueTouch(TouchPhase::ended, 1, Vec2(100, 100));
    stepFrames(1, 1.0f / 60);
    button->setEnabled(false);
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
    tap(Vec2(100, 100));
    EXPECT_EQ(m_log, std::vector<std::string>({"button"}));
    tap(Vec2(300, 100));
    tap(Vec2(300, 100));
    EXPECT_EQ(indices, std::vector<unsigned>({1, 0}));
}

// Alignment centres the items on the menu with the padding between them.
TEST_F(TouchTest, MenuAlignment)
{
    auto make = [](float w, float h) {
        auto* item = MenuItem::create();
        item->setContentSize(Size(w, h));
        return item;
    };
    RefPtr<Menu> menu = Menu::create({make(20, 10), make(40, 30), make(60, 10)});
    menu->alignItemsHorizontallyWithPadding(10);
    std::vector<float> xs;
    for (Node* child : menu->getChildren()) {
        xs.push_back(child->getPositionX());
    }
    EXPECT_EQ(xs, std::vector<float>({-60, -20, 40}));
    menu->alignItemsVerticallyWithPadding(5);
    std::vector<float> ys;
    for (Node* child : menu->getChildren()) {
        ys.push_back(child->getPositionY());
    }
    EXPECT_EQ(ys, std::vector<float>({25, 0, -25}));
}

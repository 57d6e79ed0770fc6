#include "TowerBattleFixture.h"

#include "engine/core/LabelAtlas.h"
#include "game/data/TowerCatalogue.h"
#include "game/towers/TowerSelecter.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleWorld.h"

#include <string>
#include <vector>

namespace {

/// Where a row of icons starts relative to the touched cell.
enum class RowStart
{
    atCell,       // near the left edge: the row runs to the right
    centred,      // the row is centred on the cell
    endingAtCell, // near the right edge: the row runs to the left
};

/// Where a button sits relative to the menu, in units of d (0.75 × the button's width).
struct Place
{
    int dx;
    int dy;
};

int labelCount(const engine::Node* menu, int tag)
{
    int count = 0;
    for (const engine::Node* child : menu->getChildren()) {
        if (child->getTag() == tag && dynamic_cast<const engine::LabelAtlas*>(child)) {
            ++count;
        }
    }
    return count;
}

const engine::LabelAtlas* labelWithTag(const engine::Node* menu, int tag)
{
    return dynamic_cast<const engine::LabelAtlas*>(menu->getChildByTag(tag));
}

} // namespace

class TowerSelecterTest : public TowerBattleFixture
{
protected:
    /// A menu added to the battle over `cell`, as the tap handling places it.
    TowerSelecter* openMenu(int cell)
    {
        TowerSelecter* menu = TowerSelecter::create();
        menu->setPosition(BattleWorld::current().grid().cellCentre(cell));
        battle()->addChild(menu, BattleScene::kZTowerSelecter);
        return menu;
    }

    /// A point in the battle layer's space inside `sprite` of `menu`.
    static engine::Vec2 onSprite(const TowerSelecter* menu, const engine::Sprite* sprite)
    {
        return menu->getPosition() + sprite->getPosition();
    }
};

// The icon row of four loadout towers at every column: it starts at the cell near the left edge,
// ends at the cell near the right edge and is centred elsewhere; both icons of a tower share
// their place, cut to whole points.
TEST_F(TowerSelecterTest, BuildMenuRowsFollowTheGridEdges)
{
    startBattle("lane");
    selectedTowerToBattle = {1, 2, 3, 4};
    struct Case
    {
        int cell;
        RowStart start;
    };
    // With icons about 54 wide the row is 264 long: 132 on each side of a centred cell.
    const std::vector<Case> cases = {
        {0, RowStart::atCell},        {1, RowStart::atCell},   {2, RowStart::centred},
        {9, RowStart::centred},       {10, RowStart::centred}, {11, RowStart::endingAtCell},
        {84, RowStart::atCell},       {90, RowStart::centred}, {95, RowStart::endingAtCell},
        {83, RowStart::endingAtCell},
    };
    for (const Case& c : cases) {
        TowerSelecter* menu = openMenu(c.cell);
        menu->createSpriteNullCell(c.cell);
        ASSERT_EQ(menu->m_iconList.size(), 8u);
        const float w = menu->m_iconList[1]->getContentSize().width;
        ASSERT_GT(w, 33.0f);
        const int gap = BattleWorld::current().grid().cellWidth() / 4;
        const float total = 4 * w + static_cast<float>(3 * gap);
        const float offset = c.start == RowStart::atCell    ? 0.0f
                             : c.start == RowStart::centred ? -total / 2
                                                            : -total;
        for (int k = 0; k < 4; ++k) {
            const float expected = static_cast<float>(
                static_cast<int>(static_cast<float>(k * gap) + offset + static_cast<float>(k) * w));
            for (int lit = 0; lit < 2; ++lit) {
                const engine::Sprite* icon = menu->m_iconList[static_cast<std::size_t>(2 * k + lit)].get();
                EXPECT_EQ(icon->getPositionX(), expected) << "cell " << c.cell << " icon " << k;
                EXPECT_EQ(icon->getPositionY(), 0.0f) << "cell " << c.cell << " icon " << k;
                EXPECT_EQ(static_cast<int>(icon->getUserData()), k + 1);
            }
        }
        menu->removeFromParent(true);
    }
}

// With 300 cash only the bottle (100) is lit, not the evil tower (3000): its unlit icon does not
// answer a touch, the lit one gives its id, and cash rising swaps the icons within a frame.
TEST_F(TowerSelecterTest, BuildMenuAnswersOnlyLitIconsAndFollowsTheCash)
{
    startBattle("lane");
    selectedTowerToBattle = {1, 19};
    currentCash = 300;
    TowerSelecter* menu = openMenu(50);
    menu->createSpriteNullCell(50);
    EXPECT_EQ(menu->m_menuMode, TowerSelecter::kModeBuild);
    const engine::Sprite* bottleLit = menu->m_iconList[0].get();
    const engine::Sprite* evilLit = menu->m_iconList[2].get();
    const engine::Sprite* evilUnlit = menu->m_iconList[3].get();
    EXPECT_TRUE(bottleLit->isVisible());
    EXPECT_FALSE(menu->m_iconList[1]->isVisible());
    EXPECT_FALSE(evilLit->isVisible());
    EXPECT_TRUE(evilUnlit->isVisible());

    EXPECT_EQ(menu->towerSelecterTouchNullCell(onSprite(menu, evilUnlit)), 0);
    EXPECT_EQ(menu->towerSelecterTouchNullCell(onSprite(menu, bottleLit)), 1);
    EXPECT_EQ(menu->towerSelecterTouchNullCell(menu->getPosition() + engine::Vec2(0, 100)), 0);

    currentCash = 3000;
    step(1);
    EXPECT_TRUE(evilLit->isVisible());
    EXPECT_FALSE(evilUnlit->isVisible());
    EXPECT_EQ(menu->towerSelecterTouchNullCell(onSprite(menu, evilLit)), 19);
}

// The tower menu keeps its upgrade button above and its sell button below the tower, except at
// the grid's edges: beside the tower in the top two rows (to the left on cell 23) and the sell
// button beside it in the bottom row (to the left on cell 95). The special menu only has the
// sell button, placed the same way.
TEST_F(TowerSelecterTest, ButtonsMoveBesideTheTowerAtTheGridEdges)
{
    startBattle("lane");
    ASSERT_TRUE(battle()->createTowerById(1, 50, 0));
    ASSERT_TRUE(battle()->createTowerById(11, 52, 0));
    Tower* bottle = towerAt(50);
    Tower* dice = towerAt(52);
    struct Case
    {
        int cell;
        Place upgrade;
        Place sell;
    };
    const std::vector<Case> cases = {
        {0, {1, 0}, {0, -1}},   {11, {1, 0}, {0, -1}}, {20, {1, 0}, {0, -1}}, {22, {1, 0}, {0, -1}},
        {23, {-1, 0}, {0, -1}}, {24, {0, 1}, {0, -1}}, {50, {0, 1}, {0, -1}}, {83, {0, 1}, {0, -1}},
        {84, {0, 1}, {1, 0}},   {85, {0, 1}, {1, 0}},  {94, {0, 1}, {1, 0}},  {95, {0, 1}, {-1, 0}},
    };
    for (const Case& c : cases) {
        TowerSelecter* menu = openMenu(c.cell);
        menu->createSpriteByTower(c.cell, bottle);
        const float d = 0.75f * menu->m_upgradeButton->getContentSize().width;
        const engine::Vec2 upgradeAt(static_cast<float>(c.upgrade.dx) * d,
                                     static_cast<float>(c.upgrade.dy) * d);
        const engine::Vec2 sellAt(static_cast<float>(c.sell.dx) * d, static_cast<float>(c.sell.dy) * d);
        EXPECT_EQ(menu->m_upgradeButton->getPosition(), upgradeAt) << "cell " << c.cell;
        EXPECT_EQ(menu->m_upgradeButtonOff->getPosition(), upgradeAt) << "cell " << c.cell;
        EXPECT_EQ(menu->m_sellButton->getPosition(), sellAt) << "cell " << c.cell;
        menu->removeFromParent(true);

        TowerSelecter* special = openMenu(c.cell);
        special->createSpriteBySpicialTower(c.cell, dice);
        const float ds = 0.75f * special->m_sellButton->getContentSize().width;
        EXPECT_EQ(special->m_sellButton->getPosition(),
                  engine::Vec2(static_cast<float>(c.sell.dx) * ds, static_cast<float>(c.sell.dy) * ds))
            << "special, cell " << c.cell;
        special->removeFromParent(true);
    }
}

// The tower menu shows the next upgrade's price and the sell value, answers 1 on the lit upgrade
// button and 4 on the sell button; the unlit button and empty space answer 0. At the full level
// both buttons show the maximum mark, only the unlit one is visible, and there is no upgrade
// price.
TEST_F(TowerSelecterTest, TowerMenuPricesAnswersAndFullLevel)
{
    startBattle("lane");
    ASSERT_TRUE(battle()->createTowerById(1, 50, 0));
    Tower* bottle = towerAt(50);

    currentCash = 100;
    TowerSelecter* menu = openMenu(50);
    menu->createSpriteByTower(50, bottle);
    EXPECT_EQ(menu->m_shownUpgradePrice, 160);
    EXPECT_EQ(menu->m_shownSellPrice, 80);
    EXPECT_EQ(labelCount(menu, TowerSelecter::kTagUpgradePriceLabel), 2);
    EXPECT_FALSE(menu->m_upgradeButton->isVisible());
    EXPECT_TRUE(menu->m_upgradeButtonOff->isVisible());
    EXPECT_EQ(menu->towerSelecterTouchTower(onSprite(menu, menu->m_upgradeButtonOff)),
              TowerSelecter::kPickNothing);
    EXPECT_EQ(menu->towerSelecterTouchTower(menu->getPosition() + engine::Vec2(200, 0)),
              TowerSelecter::kPickNothing);
    currentCash = 160;
    step(1);
    EXPECT_TRUE(menu->m_upgradeButton->isVisible());
    EXPECT_FALSE(menu->m_upgradeButtonOff->isVisible());
    EXPECT_EQ(menu->towerSelecterTouchTower(onSprite(menu, menu->m_upgradeButton)),
              TowerSelecter::kPickUpgrade);
    menu->removeFromParent(true);

    menu = openMenu(50);
    menu->createSpriteByTower(50, bottle);
    EXPECT_EQ(menu->towerSelecterTouchTower(onSprite(menu, menu->m_sellButton)), TowerSelecter::kPickSell);
    menu->removeFromParent(true);

    bottle->initTowerLevel(3);
    currentCash = 100000;
    menu = openMenu(50);
    menu->createSpriteByTower(50, bottle);
    const std::string mark = "upgrade_max_en.png";
    EXPECT_EQ(menu->m_upgradeButton->getFrameName(), mark);
    EXPECT_EQ(menu->m_upgradeButtonOff->getFrameName(), mark);
    step(1);
    EXPECT_FALSE(menu->m_upgradeButton->isVisible());
    EXPECT_TRUE(menu->m_upgradeButtonOff->isVisible());
    EXPECT_EQ(labelCount(menu, TowerSelecter::kTagUpgradePriceLabel), 1);
    EXPECT_EQ(labelWithTag(menu, TowerSelecter::kTagSellPriceLabel)->getString(), "624");
    EXPECT_EQ(menu->towerSelecterTouchTower(onSprite(menu, menu->m_upgradeButtonOff)),
              TowerSelecter::kPickNothing);
}

// The savings bank's sell label counts up while its menu stays open.
TEST_F(TowerSelecterTest, PiggySellLabelCountsUpWhileOpen)
{
    startBattle("lane");
    ASSERT_TRUE(battle()->createTowerById(9, 50, 0));
    Tower* piggy = towerAt(50);
    TowerSelecter* menu = openMenu(50);
    menu->createSpriteBySpicialTower(50, piggy);
    const int opened = menu->m_shownSellPrice;
    EXPECT_EQ(labelWithTag(menu, TowerSelecter::kTagSpecialSellPriceLabel)->getString(),
              std::to_string(opened));
    ASSERT_TRUE(stepUntil([piggy, opened] { return piggy->getSellPrice() > opened; }, 60 * 12));
    step(1);
    EXPECT_EQ(menu->m_shownSellPrice, piggy->getSellPrice());
    EXPECT_EQ(labelWithTag(menu, TowerSelecter::kTagSpecialSellPriceLabel)->getString(),
              std::to_string(piggy->getSellPrice()));
    EXPECT_EQ(menu->towerSelecterTouchSpicial(onSprite(menu, menu->m_sellButton)), TowerSelecter::kPickSell);
    EXPECT_EQ(menu->towerSelecterTouchSpicial(menu->getPosition() + engine::Vec2(0, 200)),
              TowerSelecter::kPickNothing);
}

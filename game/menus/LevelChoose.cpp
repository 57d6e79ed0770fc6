/*
 * Pages through the levels of one theme and leads on to the store once an unlocked level is
 * picked. A page turn slides the old picture, frame and padlock out and a new set in; currentLevel
 * changes as the slide starts, while the arrows, the new picture's button and the achievements
 * panel come back in moveOverCallBack. The theme, level and frontier are statics that init reads
 * again from the save, and jumpScene writes the level back. The picture and the next button share
 * nextButtonCallBack, whose animation ends in jumpScene.
 */
#include "game/menus/LevelChoose.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuLayout.h"
#include "game/services/LanguageNames.h"
#include "game/services/M3AudioManager.h"
#include "game/services/SceneControl.h"

#include <cstdio>

namespace {

// Draw order from back to front: the frame lies under the picture and the padlock over both.
constexpr int kFrameZ = 1;
constexpr int kPictureZ = 2;
constexpr int kArrowsZ = 3;
constexpr int kPanelZ = 3;
constexpr int kPadlockZ = 4;
constexpr int kDotsZ = 5;
constexpr int kEnterAnimationFrames = 4;
// With four frames the opening takes 4 * 0.05 = 0.2 seconds.
constexpr float kEnterAnimationFrameSec = 0.05f;

const char* const kRowTitleStems[LevelChoose::kAchievementRows] = {"lech_cj_jd_title", "lech_cj_zd_title",
                                                                   "lech_cj_kn_title"};

// One kind of achievement: its picture, its place across the window and the function that tells
// whether it was earned, where any nonzero result counts as yes.
struct Mark
{
    const char* stem;
    float xFraction;
    int (*earned)(int theme, int difficulty, int level);
};
// Left to right as they stand in a row; the level-passed mark also decides the row title.
constexpr int kPassMark = 2;
// kPassMark is an index into this table, so moving the getLevelPassData entry means changing that
// constant too.
const Mark kMarks[LevelChoose::kMarksPerRow] = {
    {"lech_cj_mt_clear", 0.2f, &getMonsterClearData},
    {"lech_cj_ob_clear", 0.77f, &getObjectClearData},
    {"lech_cj_pass", 0.85f, &getLevelPassData},
    {"lech_cj_perfect", 0.93f, &getPerfectData},
};

// Theme 1 and level 3 give "lech_theme_1_level_3.png"; levels are counted from 0 here as
// everywhere on this screen.
std::string levelPictureName(int theme, int level)
{
    char name[64];
    std::snprintf(name, sizeof name, "lech_theme_%d_level_%d.png", theme, level);
    return name;
}

// Index 0 is the still frame behind a picture, and 0 to 3 in turn make up the opening animation.
std::string frameSpriteName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "lech_bd_%d.png", index);
    return name;
}

} // namespace

int LevelChoose::chosenTheme = 0;
int LevelChoose::currentLevel = 0;
int LevelChoose::maxUnlockedLevel = 0;

engine::Scene* LevelChoose::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (LevelChoose* layer = LevelChoose::create()) {
        scene->addChild(layer);
    }
    return scene;
}

LevelChoose* LevelChoose::create()
{
    auto* layer = new LevelChoose();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LevelChoose::init()
{
    if (!Layer::init()) {
        return false;
    }
    const engine::Size winSize = engine::Director::shared().getWinSize();

    // Clamped before use because the number goes into the sheet name and the save keys below. A
    // damaged value of -1, for example, opens theme 0.
    chosenTheme = clampSavedValue(loadDataByKey(kSaveKeyChosenTheme), 0, kThemeCount - 1, "theme");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("level_choose_common.plist");
    char sheet[48];
    std::snprintf(sheet, sizeof sheet, "small_map_theme_%d.plist", chosenTheme);
    frames.addSpriteFramesWithFile(sheet);
    addFilledBackground(this, "lech_bg.png", 0, false);
    // Not clamped like the other two, as this screen only compares it with a level and never
    // indexes by it. A value of 9 or more leaves no page locked.
    maxUnlockedLevel = loadDataByKey(saveKeyUnlockedLevel(chosenTheme));
    addTopTitle(this, localizedName("lech_title"), 1);
    // The page dots and arrows index by level, so a damaged value must not leave 0..9.
    currentLevel =
        clampSavedValue(loadDataByKey(saveKeyChosenLevel(chosenTheme)), 0, kPageCount - 1, "level");

    const engine::Vec2 centre(winSize.width / 2, winSize.height / 2);
    m_pictureMenu = addLevelPicture(currentLevel, centre);
    m_pictureFrame = addPictureFrame(centre);

    m_leftArrow = engine::MenuItemImage::create("lech_lt_a.png", "lech_lt_b.png",
                                                [this](engine::MenuItem*) { levelLeftButtonCallBack(); });
    m_rightArrow = engine::MenuItemImage::create("lech_rt_a.png", "lech_rt_b.png",
                                                 [this](engine::MenuItem*) { levelRightButtonCallBack(); });
    m_arrowsMenu = engine::Menu::create({m_leftArrow, m_rightArrow});
    m_arrowsMenu->alignItemsHorizontallyWithPadding(0.7f * winSize.width);
    m_arrowsMenu->setPosition(centre);
    addChild(m_arrowsMenu, kArrowsZ);
    updateArrows();

    addPageDots(this, "lech_p_a.png", kPageCount, 0.15f * winSize.height, kDotsZ, m_dots.data());
    // The -1 says that no dot is lit yet, so only the dot of the current level changes its
    // picture.
    lightPageDot(m_dots.data(), -1, currentLevel, "lech_p_a.png", "lech_p_b.png");

    m_backNextMenu = addBackNextMenu(
        this, localizedName("lech_button_back"), localizedName("lech_button_next"), kArrowsZ,
        [this] { backButtonCallBack(); }, [this] { nextButtonCallBack(); });
    // Reads chosenTheme and currentLevel, so both must be settled by now.
    createCJ();
    setKeypadEnabled(true);
    return true;
}

engine::Menu* LevelChoose::addLevelPicture(int level, const engine::Vec2& position)
{
    const std::string name = levelPictureName(chosenTheme, level);
    ENGINE_LOG_INFO("level name: %s", name.c_str());
    engine::Menu* menu =
        engine::Menu::create({makeSamePictureButton(name, [this] { nextButtonCallBack(); })});
    menu->setPosition(position);
    addChild(menu, kPictureZ);
    return menu;
}

engine::Sprite* LevelChoose::addPictureFrame(const engine::Vec2& position)
{
    engine::Sprite* frame = engine::Sprite::create(frameSpriteName(0));
    frame->setPosition(position);
    addChild(frame, kFrameZ);
    return frame;
}

void LevelChoose::keyBackClicked()
{
    // The key leaves without the sound and the purge that the back button adds.
    SceneControl::goToThemeChoose();
}

void LevelChoose::levelLeftButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    // On the first page the press still makes its sound but moves nothing, which keeps
    // currentLevel from going below 0.
    if (currentLevel == 0) {
        return;
    }
    levelPicMove(1);
}

void LevelChoose::levelRightButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    if (currentLevel == kPageCount - 1) {
        return;
    }
    levelPicMove(0);
}

// Turns one page; toLeft names the direction of the page, so the pictures themselves travel the
// other way. In a window 960 wide, a nonzero toLeft starts the new picture at -480 and moves
// everything by +960, so it lands at the centre, 480. Zero starts it at 1440 and moves by -960.
// The callers have already ruled out a step past either end.
void LevelChoose::levelPicMove(int toLeft)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    const float dx = toLeft ? winSize.width : -winSize.width;
    const auto dropNode = [this](engine::Node* node) { removeSelf(node); };

    // The outgoing picture is still a button while it slides, so it is disabled to keep a tap on
    // it from starting the opening.
    m_pictureMenu->setEnabled(false);
    deleteCJ();
    slideThen(m_pictureMenu, dx, dropNode);
    slideThen(m_pictureFrame, dx, dropNode);
    // The old padlock removes itself when its slide ends, so the member lets go of it now. It is
    // set again below only if the new page is locked.
    if (m_padlock) {
        slideThen(m_padlock, dx, dropNode);
        m_padlock = nullptr;
    }

    const int newLevel = currentLevel + (toLeft ? -1 : 1);
    const engine::Vec2 start(toLeft ? -0.5f * winSize.width : 1.5f * winSize.width, 0.5f * winSize.height);
    m_pictureMenu = addLevelPicture(newLevel, start);
    m_pictureMenu->setEnabled(false);
    // Only the picture reports the end of the slide. The frame and the padlock cover the same
    // distance from the same start in the same time, so they arrive with it.
    slideThen(m_pictureMenu, dx, [this](engine::Node*) { moveOverCallBack(); });
    m_pictureFrame = addPictureFrame(start);
    slideThen(m_pictureFrame, dx, nullptr);
    // The frontier level itself is open: with maxUnlockedLevel at 4, page 4 has no padlock and
    // page 5 has one.
    if (newLevel > maxUnlockedLevel) {
        m_padlock = engine::Sprite::create("lech_lock.png");
        m_padlock->setPosition(start);
        addChild(m_padlock, kPadlockZ);
        slideThen(m_padlock, dx, nullptr);
    }

    // currentLevel still names the old page here, which is how the old dot is found, so this must
    // come before the assignment below.
    lightPageDot(m_dots.data(), currentLevel, newLevel, "lech_p_a.png", "lech_p_b.png");
    currentLevel = newLevel;
    // Stays off until moveOverCallBack, so the arrows cannot start a second slide while this one
    // runs.
    m_arrowsMenu->setEnabled(false);
}

void LevelChoose::moveOverCallBack()
{
    m_pictureMenu->setEnabled(true);
    m_arrowsMenu->setEnabled(true);
    updateArrows();
    createCJ();
}

void LevelChoose::updateArrows()
{
    showPageArrows(m_leftArrow, m_rightArrow, currentLevel, kPageCount);
}

void LevelChoose::createCJ()
{
    // Takes down a panel that is still up, so a repeated call leaves no sprites behind that the
    // members no longer point to.
    deleteCJ();
    const engine::Size winSize = engine::Director::shared().getWinSize();
    // The first row's height. In a window 640 high it is 524.8, and a second title 50 high then
    // puts its row 30 lower, at 494.8.
    float titleY = 0.82f * winSize.height;
    const float titleX = 0.1f * winSize.width;
    for (int row = 0; row < kAchievementRows; ++row) {
        engine::Sprite* title = engine::Sprite::create(localizedName(kRowTitleStems[row]));
        if (row > 0) {
            // Each row stands 0.6 of its title's height below the row above.
            titleY -= 0.6f * title->getContentSize().height;
        }
        title->setPosition(titleX, titleY);
        addChild(title, kPanelZ);
        m_rowTitles[static_cast<std::size_t>(row)] = title;

        auto& marks = m_marks[static_cast<std::size_t>(row)];
        for (int markIndex = 0; markIndex < kMarksPerRow; ++markIndex) {
            const Mark& kind = kMarks[markIndex];
            engine::Sprite* mark = engine::Sprite::create(localizedName(kind.stem));
            mark->setPosition(kind.xFraction * winSize.width, titleY);
            // The row number is passed as the difficulty, so row 0 asks about easy and row 2 about
            // hard. Marks that were not earned are created too, but stay hidden.
            mark->setVisible(kind.earned(chosenTheme, row, currentLevel) != 0);
            addChild(mark, kPanelZ);
            marks[static_cast<std::size_t>(markIndex)] = mark;
        }
        // Needs the finished marks, so it follows the loop. Only the title depends on the pass
        // mark; other marks earned in the row show without it.
        title->setVisible(marks[kPassMark]->isVisible());
    }
}

// Setting each pointer to null as its sprite goes lets this run on a panel that was never built or
// is already gone.
void LevelChoose::deleteCJ()
{
    for (engine::Sprite*& title : m_rowTitles) {
        if (title) {
            title->removeFromParent(true);
            title = nullptr;
        }
    }
    for (auto& row : m_marks) {
        for (engine::Sprite*& mark : row) {
            if (mark) {
                mark->removeFromParent(true);
                mark = nullptr;
            }
        }
    }
}

void LevelChoose::removeSelf(engine::Node* node)
{
    node->removeFromParent(true);
}

void LevelChoose::nextButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    // A locked level gets the sound and nothing more, whether the press came from the picture or
    // the next button.
    if (currentLevel > maxUnlockedLevel) {
        return;
    }
    // With these three menus off, no further press can start another opening or turn the page
    // during the animation.
    m_pictureMenu->setEnabled(false);
    m_backNextMenu->setEnabled(false);
    m_arrowsMenu->setEnabled(false);
    // The opening sprite takes over the same place at the same depth, so the still frame must not
    // show through.
    m_pictureFrame->setVisible(false);

    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::Animation* animation = engine::Animation::create();
    for (int index = 0; index < kEnterAnimationFrames; ++index) {
        animation->addSpriteFrameWithName(frameSpriteName(index));
    }
    animation->setDelayPerUnit(kEnterAnimationFrameSec);
    animation->setLoops(1);
    engine::Sprite* opening = engine::Sprite::create(frameSpriteName(0));
    opening->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(opening, kFrameZ);
    // The sequence runs jumpScene only after the last animation frame, so the level is saved and
    // the screen cleared at that point, not at the press.
    opening->runAction(engine::Sequence::create(
        {engine::Animate::create(animation), engine::CallFunc::create([this] { jumpScene(); })}));
}

void LevelChoose::jumpScene()
{
    // On this screen the level is saved only here, so paging around and then going back does not
    // change the level it opens on next time.
    saveDataByKeyValue(saveKeyChosenLevel(chosenTheme), currentLevel);
    removeAllChildren(true);
    // Everything from here to the marks pointed at children that have just been removed, so no
    // member may keep its old address.
    m_pictureMenu = nullptr;
    m_pictureFrame = nullptr;
    m_padlock = nullptr;
    m_arrowsMenu = nullptr;
    m_backNextMenu = nullptr;
    m_leftArrow = nullptr;
    m_rightArrow = nullptr;
    m_dots.fill(nullptr);
    m_rowTitles.fill(nullptr);
    for (auto& row : m_marks) {
        row.fill(nullptr);
    }
    purgeSpriteFrames();
    SceneControl::goToStore();
}

void LevelChoose::backButtonCallBack()
{
    leaveWithSoundAndPurge(&SceneControl::goToThemeChoose);
}

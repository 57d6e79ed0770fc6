/*
 * Offers to resume a battle whose journal is still in the data folder when the menu opens.
 * showIfNeeded sorts the journal first: an unreadable, finished, cut or incompatible one is
 * archived at once, and only what remains gets a prompt. The prompt keeps its own copy of the
 * journal, which resume replays and discard archives. Both answers take the prompt down through
 * close.
 */
#include "game/app/ResumePrompt.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/Platform.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/BattleSession.h"
#include "game/data/Globals.h"
#include "game/menus/NoTouchLayer.h"

#include <filesystem>

namespace {

constexpr float kButtonGap = 24;

std::string localized(const std::string& stem)
{
    return stem + (isChinese ? "_zh.png" : "_en.png");
}

} // namespace

void ResumePrompt::showIfNeeded(engine::Node* menu)
{
    const std::string path = BattleJournal::currentPath(engine::Platform::dataDirectory());
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be checked counts as having
    // no journal and the menu opens without a prompt.
    if (!menu || path.empty() || !std::filesystem::exists(path, ignored)) {
        return;
    }
    Journal journal;
    std::int64_t bytes = 0;
    std::string error;
    if (!BattleSession::readJournal(path, journal, bytes, error)) {
        ENGINE_LOG_WARNING("the unfinished battle cannot be resumed (%s); kept as %s", error.c_str(),
                           BattleJournal::archive(path, journal.header, true).c_str());
        return;
    }
    // Tested before the cut and version checks, so a battle that did finish is archived as ended
    // (false) and not as abandoned (true).
    if (journal.end) {
        BattleJournal::archive(path, journal.header, false);
        return;
    }
    if (journal.cutAtFrame || !BattleSession::checkVersion(journal.header, error)) {
        ENGINE_LOG_WARNING("the unfinished battle cannot be resumed (%s); kept as %s",
                           journal.cutAtFrame ? "its journal was cut at its size limit" : error.c_str(),
                           BattleJournal::archive(path, journal.header, true).c_str());
        return;
    }
    auto* prompt = new ResumePrompt();
    // A failed init gives back the reference from new; otherwise autorelease hands it to the pool
    // and the menu keeps the prompt alive.
    if (!prompt->initWith(journal, bytes)) {
        prompt->release();
        return;
    }
    prompt->autorelease();
    menu->addChild(prompt, kZOrder, kTag);
}

bool ResumePrompt::initWith(const Journal& journal, std::int64_t wholeBytes)
{
    if (!Layer::init()) {
        return false;
    }
    // The caller's journal is a local that is gone by the time a button is pressed, hence the
    // copy.
    m_journal = journal;
    m_wholeBytes = wholeBytes;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("journal.plist");
    const engine::Size win = engine::Director::shared().getWinSize();
    addChild(NoTouchLayer::create(), 0);

    engine::Sprite* panel = engine::Sprite::create(localized("resume_panel"));
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 1);

    auto button = [this](const std::string& picture, void (ResumePrompt::*answer)()) {
        return engine::MenuItemImage::create(picture, picture,
                                             [this, answer](engine::MenuItem*) { (this->*answer)(); });
    };
    engine::MenuItemImage* yes = button(localized("resume_yes"), &ResumePrompt::resume);
    engine::MenuItemImage* no = button(localized("resume_no"), &ResumePrompt::discard);
    engine::Menu* buttons = engine::Menu::create({no, yes});
    buttons->setTouchPriority(NoTouchLayer::kDialogMenuPriority);
    buttons->alignItemsHorizontallyWithPadding(kButtonGap);
    const float panelBottom = win.height / 2 - panel->getContentSize().height / 2;
    // Measured up from the panel's lower edge: in a 480 high window a 200 high panel starts at
    // 140, and 50 high buttons put the row at 140 + 45 = 185.
    buttons->setPosition(win.width / 2, panelBottom + yes->getContentSize().height * 0.9f);
    addChild(buttons, 2);
    return true;
}

void ResumePrompt::close()
{
    // The answer runs inside this prompt's own menu: keep both until the frame is over.
    retain();
    autorelease();
    for (engine::Node* child : getChildren()) {
        child->retain();
        child->autorelease();
    }
    removeFromParent(true);
}

void ResumePrompt::resume()
{
    std::string error;
    // Copied out before close, so the replay and the archiving below do not depend on how long the
    // removed prompt lives.
    const Journal journal = m_journal;
    const std::int64_t bytes = m_wholeBytes;
    close();
    if (!BattleSession::shared().startReplay(journal, bytes, BattleSession::Purpose::resume, error)) {
        ENGINE_LOG_WARNING("the battle cannot be resumed: %s", error.c_str());
        // A replay that does not start leaves its journal archived as abandoned, so the menu does
        // not offer the same battle again.
        BattleJournal::archive(BattleJournal::currentPath(engine::Platform::dataDirectory()), journal.header,
                               true);
    }
}

void ResumePrompt::discard()
{
    const std::string path = BattleJournal::currentPath(engine::Platform::dataDirectory());
    ENGINE_LOG_INFO("the unfinished battle is discarded; kept as %s",
                    BattleJournal::archive(path, m_journal.header, true).c_str());
    close();
}

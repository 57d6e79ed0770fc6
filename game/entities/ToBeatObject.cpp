#include "game/entities/ToBeatObject.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/LifeBar.h"
#include "game/services/LocalizedStringGetter.h"
#include "game/world/BattleStats.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr float kHurtEffectSec = 0.3f;
constexpr float kPointFrameSec = 0.2f;
constexpr int kPointFrames = 3;

std::string formatName(const char* pattern, const char* prefix, int number)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, prefix, number);
    return buffer;
}

/// "<name>_blast_" for the tower type `towerId`, kept per type while its name stays the same.
const char* blastPrefix(int towerId, const char* name)
{
    struct Kept
    {
        char name[80] = {};
        char prefix[96] = {};
        bool made = false;
    };
    static Kept kept[TowerCatalogue::kRowCount];
    const char* shown = name ? name : "(null)";
    if (towerId < 0 || towerId >= TowerCatalogue::kRowCount || std::strlen(shown) >= sizeof Kept::name) {
        static char prefix[96];
        std::snprintf(prefix, sizeof prefix, "%s_blast_", name);
        return prefix;
    }
    Kept& entry = kept[towerId];
    if (!entry.made || std::strcmp(entry.name, shown) != 0) {
        std::snprintf(entry.name, sizeof entry.name, "%s", shown);
        std::snprintf(entry.prefix, sizeof entry.prefix, "%s_blast_", name);
        entry.made = true;
    }
    return entry.prefix;
}

/// The hit effect's animation of tower type `towerId` (a type's name and the sprite frames rarely
/// change, so it is looked up again only when either did).
engine::Animation* hurtAnimation(int towerId, const char* name, int frames)
{
    struct Kept
    {
        const char* name = nullptr;
        std::uint64_t generation = 0;
        engine::RefPtr<engine::Animation> animation;
    };
    // Left to the end of the process: the animations it holds must not outlive the pools.
    static Kept* kept = new Kept[TowerCatalogue::kRowCount];
    const std::uint64_t generation = engine::SpriteFrameCache::shared().generation();
    Kept& entry = kept[towerId];
    if (entry.animation && entry.name == name && entry.generation == generation) {
        return entry.animation.get();
    }
    const char* prefix = blastPrefix(towerId, name);
    engine::Animation* animation = engine::AnimationCache::shared().numbered(
        prefix, frames, kHurtEffectSec / static_cast<float>(frames));
    // Making it may have loaded a sheet; it is kept against the frames as they are now.
    entry.name = name;
    entry.generation = engine::SpriteFrameCache::shared().generation();
    entry.animation = animation;
    return animation;
}

/// Hit effects of one tower type that have played, shown again by the next hit of the type on
/// any target: a busy battle starts hundreds a second, and a picture and a run made for each
/// would be made and destroyed again 0.3 s later. Kept for the whole battle, they stay as many
/// as were ever on screen at once.
struct KeptEffects
{
    struct Effect
    {
        engine::RefPtr<engine::Sprite> sprite; // its user data is its place in `all`
        engine::RefPtr<engine::Action> run;    // the animation, then the target takes it off
    };
    engine::Animation* animation = nullptr; // what the runs play (they hold it)
    std::vector<Effect> all;
    // Places of effects that finished; one may have been taken again since (checked when used).
    std::vector<std::uint32_t> finished;
    // When `all` reaches this size, effects whose target went before they finished are looked
    // for; so the list grows to at most twice the effects on screen at once.
    std::size_t sweepAt = 16;
};

constexpr std::size_t kRoomForEffects = 256;

KeptEffects* keptEffects()
{
    // Left to the end of the process, as the pools the effects live in are.
    static KeptEffects* kept = new KeptEffects[TowerCatalogue::kRowCount];
    return kept;
}

bool isFree(const KeptEffects::Effect& effect)
{
    return !effect.sprite->getParent() && !effect.run->getTarget();
}

void finishEffect(int towerId, engine::Node* node)
{
    // The target takes its effect off, as it always did.
    if (auto* target = static_cast<ToBeatObject*>(node->getParent())) {
        target->removeEffect(node);
    } else {
        node->removeFromParent(true);
    }
    KeptEffects& kept = keptEffects()[towerId];
    const auto place = static_cast<std::size_t>(node->getUserData());
    if (place < kept.all.size() && kept.all[place].sprite.get() == node) {
        kept.finished.push_back(static_cast<std::uint32_t>(place));
    }
}

/// An effect of `animation` free to show, made when there is none.
KeptEffects::Effect& freeEffect(int towerId, engine::Animation* animation)
{
    KeptEffects& kept = keptEffects()[towerId];
    if (kept.animation != animation) {
        // The type's pictures changed: the effects of the old ones go once they finish.
        kept = KeptEffects();
        kept.animation = animation;
        // Room for a busy battle's effects of the type from the first one on: the lists growing
        // on the way would take new memory now and then in the middle of the battle.
        kept.all.reserve(kRoomForEffects);
        kept.finished.reserve(kRoomForEffects);
    }
    while (!kept.finished.empty()) {
        const std::uint32_t place = kept.finished.back();
        kept.finished.pop_back();
        if (place < kept.all.size() && isFree(kept.all[place])) {
            return kept.all[place];
        }
    }
    if (kept.all.size() >= kept.sweepAt) {
        for (std::size_t place = 0; place < kept.all.size(); ++place) {
            if (isFree(kept.all[place])) {
                kept.finished.push_back(static_cast<std::uint32_t>(place));
            }
        }
        kept.sweepAt = 2 * kept.all.size();
        if (!kept.finished.empty()) {
            const std::uint32_t place = kept.finished.back();
            kept.finished.pop_back();
            return kept.all[place];
        }
    }
    KeptEffects::Effect effect;
    effect.sprite = engine::Sprite::createWithSpriteFrame(animation->getFrames().front().get());
    effect.sprite->setUserData(static_cast<std::intptr_t>(kept.all.size()));
    effect.run = engine::Sequence::create(
        {engine::Animate::create(animation),
         engine::CallFuncN::create([towerId](engine::Node* node) { finishEffect(towerId, node); })});
    kept.all.push_back(std::move(effect));
    return kept.all.back();
}

} // namespace

void ToBeatObject::forgetKeptHurtEffects()
{
    // Effects still on screen finish as they are; their places are not found any more.
    for (int towerId = 0; towerId < TowerCatalogue::kRowCount; ++towerId) {
        keptEffects()[towerId] = KeptEffects();
    }
}

bool ToBeatObject::init()
{
    m_isPointShown = false;
    m_isDead = false;
    return true;
}

void ToBeatObject::createLifeBar()
{
    LifeBar* bar = LifeBar::create();
    bar->createSpirte();
    const float height = m_targetSprite ? m_targetSprite->getTextureRect().size.height : 0;
    bar->setPosition(0, height);
    addChild(bar, 1);
    m_lifeBar = bar;
}

void ToBeatObject::showHurtEffect(int towerId, int /*towerLevel*/)
{
    if (m_isDead || !TowerCatalogue::isTowerId(towerId)) {
        return;
    }
    const int frames = TowerCatalogue::hurtFrames(towerId);
    if (frames <= 0) {
        return;
    }
    const char* name = LocalizedStringGetter::shareLocalizedStringGetter()->getTowerNameByID(towerId);
    engine::Animation* animation = hurtAnimation(towerId, name, frames);
    const auto& shown = animation->getFrames();
    if (static_cast<int>(shown.size()) != frames) {
        // Pictures are missing: the effect shows what there is of it, made afresh each time.
        engine::Sprite* effect = engine::Sprite::create(formatName("%s_blast_%d.png", name, 0));
        effect->setPosition(convertToNodeSpace(getTargetMiddlePosition()));
        effect->runAction(engine::Sequence::create(
            {engine::Animate::create(animation),
             engine::CallFuncN::create([this](engine::Node* node) { removeEffect(node); })}));
        addChild(effect, 1);
        return;
    }
    KeptEffects::Effect& effect = freeEffect(towerId, animation);
    // As a new picture would stand: on the first frame, where the hit is, last among its equals.
    effect.sprite->setDisplayFrame(shown.front().get());
    effect.sprite->setPosition(convertToNodeSpace(getTargetMiddlePosition()));
    effect.sprite->runAction(effect.run.get());
    addChild(effect.sprite.get(), 1);
}

void ToBeatObject::removeEffect(engine::Node* node)
{
    if (node) {
        node->removeFromParent(true);
    }
}

void ToBeatObject::showDebuff(int /*towerId*/, int /*towerLevel*/) {}

void ToBeatObject::hurt(float damage)
{
    const float before = m_life;
    m_life -= damage;
    if (m_life < 0) {
        m_life = 0;
    }
    BattleStats::shared().lifeRemoved(m_targetKind == kTargetKindEnemy, static_cast<double>(before - m_life),
                                      before > 0 && m_life == 0);
    updateLifeBar();
}

void ToBeatObject::updateLifeBar()
{
    if (!m_lifeBar || m_maxLife <= 0) {
        return;
    }
    m_lifeBar->runProgress(static_cast<int>(m_life * 100 / m_maxLife));
}

engine::Rect ToBeatObject::getSpriteRect() const
{
    const engine::Size size = getTargetSize();
    return engine::Rect(getPositionX() - size.width / 2, getPositionY(), size.width, size.height);
}

engine::Vec2 ToBeatObject::getMinBeatPointByPoint(const engine::Vec2& p) const
{
    const engine::Vec2 q = convertToNodeSpace(p);
    engine::Vec2 spritePosition;
    engine::Vec2 anchor;
    if (m_targetSprite) {
        spritePosition = m_targetSprite->getPosition();
        anchor = m_targetSprite->getAnchorPoint();
    }
    const engine::Size size = getTargetSize();
    const float bottom = spritePosition.y - anchor.y * size.height;
    const float top = spritePosition.y + (1 - anchor.y) * size.height;
    const float middle = bottom + size.height / 2;
    float y = top;
    if (q.y == middle) {
        y = middle;
    } else if (q.y < middle) {
        y = bottom;
    }
    // The picture is taken as centred on its x whatever its horizontal anchor.
    float x = spritePosition.x + size.width / 2;
    if (q.x < spritePosition.x) {
        x = spritePosition.x - size.width / 2;
    } else if (q.x == spritePosition.x) {
        x = spritePosition.x;
    }
    return convertToWorldSpace(engine::Vec2(x, y));
}

void ToBeatObject::showPoint()
{
    if (m_isPointShown) {
        return;
    }
    m_isPointShown = true;
    engine::Sprite* marker = engine::Sprite::create("point_0.png");
    addChild(marker, 2, kPointTag);
    engine::Animation* animation = engine::Animation::create();
    for (int i = 0; i < kPointFrames; ++i) {
        animation->addSpriteFrameWithName("point_" + std::to_string(i) + ".png");
    }
    animation->setDelayPerUnit(kPointFrameSec);
    marker->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void ToBeatObject::removePoint()
{
    engine::Node* marker = getChildByTag(kPointTag);
    if (marker && marker->isRunning()) {
        marker->removeFromParent(true);
        m_isPointShown = false;
    }
}

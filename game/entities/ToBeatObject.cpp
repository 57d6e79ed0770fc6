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

#include <cstdio>
#include <cstring>
#include <string>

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

} // namespace

ToBeatObject::~ToBeatObject() = default;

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
    HurtEffect& effect = hurtEffectFor(animation);
    // As a new picture would stand: on the first frame, where the hit is, last among its equals.
    effect.sprite->setDisplayFrame(shown.front().get());
    effect.sprite->setPosition(convertToNodeSpace(getTargetMiddlePosition()));
    effect.sprite->runAction(effect.run.get());
    addChild(effect.sprite.get(), 1);
}

ToBeatObject::HurtEffect& ToBeatObject::hurtEffectFor(engine::Animation* animation)
{
    // One that finished has left the target, and its run has let go of it.
    for (HurtEffect& effect : m_hurtEffects) {
        if (effect.animation == animation && !effect.sprite->getParent() && !effect.run->getTarget()) {
            return effect;
        }
    }
    HurtEffect effect;
    effect.sprite = engine::Sprite::createWithSpriteFrame(animation->getFrames().front().get());
    effect.animation = animation;
    effect.run = engine::Sequence::create(
        {engine::Animate::create(animation),
         engine::CallFuncN::create([this](engine::Node* node) { removeEffect(node); })});
    m_hurtEffects.push_back(std::move(effect));
    return m_hurtEffects.back();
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

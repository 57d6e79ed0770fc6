#include "game/world/EmptyBattleWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

void EmptyBattleWorld::addToLayer(engine::Node* node, int /*zOrder*/)
{
    // Nothing draws it; the caller's reference (or the pool) ends it.
    ENGINE_LOG_WARNING("no battle to add a node of tag %d to", node ? node->getTag() : -1);
}

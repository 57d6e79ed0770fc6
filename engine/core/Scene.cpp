/*
 * Builds a scene sized to the Director's window size.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    // The creator's reference is not yet in the autorelease pool, so a failed init deletes
    // directly.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
}

bool Scene::init()
{
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace engine

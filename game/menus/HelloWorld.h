#pragma once

#include "engine/core/Layer.h"

namespace engine {
class MenuItemImage;
class Scene;
} // namespace engine

/// The main menu: the first screen. Creating it runs the save store's first-start and upgrade
/// steps; entering the stage decides the language, builds the controls, starts the menu music
/// and shows the banner. The Back key asks the host for its exit dialog once, and quits on the
/// second press.
class HelloWorld : public engine::Layer
{
public:
    /// A new scene holding a new main menu.
    static engine::Scene* scene();
    static HelloWorld* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void menuStartCallback();
    void menuChangeSoundSet();
    void menuRating();
    void menuMoregame();
    void showBanner();

protected:
    HelloWorld() = default;

private:
    engine::MenuItemImage* m_soundOnItem = nullptr;
    engine::MenuItemImage* m_soundOffItem = nullptr;
    bool m_exitAsked = false;
};

#pragma once

#include <functional>
#include <string>

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
struct Size;
} // namespace engine

// Layout pieces every menu screen shares: full-window backgrounds, titles at the top centre,
// rows of page dots, and the way a screen leaves (sound, purge, scene change).

/// A background picture stretched to the window (x and y separately), added at `zOrder`.
/// `anchoredAtOrigin`: lower-left corner at the origin; otherwise centred in the window.
engine::Sprite* addFilledBackground(engine::Node* parent, const std::string& name, int zOrder,
                                    bool anchoredAtOrigin);

/// A picture anchored at its top centre at the window's top centre.
engine::Sprite* addTopTitle(engine::Node* parent, const std::string& name, int zOrder);

/// Centre x of dot `index` in a row of `count` dots of width `dotWidth` separated and framed by
/// gaps of 0.025 × window width, the whole row centred in a window of width `windowWidth`.
float pageDotCentreX(int index, int count, float dotWidth, float windowWidth);

/// A navigation button's leave: sound 0, every sprite frame purged, then `goTo`.
void leaveWithSoundAndPurge(void (*goTo)());

/// Drops every sprite frame (each screen loads its own sheets again).
void purgeSpriteFrames();

/// The back and next buttons of a screen in one menu, `gap` = 0.5 × window width between them,
/// centred at (0.5 × width, 0.07 × height). Each picture is used for the normal and the pressed
/// state.
engine::Menu* addBackNextMenu(engine::Node* parent, const std::string& backPicture,
                              const std::string& nextPicture, int zOrder, std::function<void()> onBack,
                              std::function<void()> onNext);

/// A button showing the same picture when normal and pressed.
engine::MenuItemImage* makeSamePictureButton(const std::string& picture, std::function<void()> onPress);

/// The original size of the picture `name` (frame cache, then image file); 0 × 0 when missing.
engine::Size pictureSize(const std::string& name);

/// Seconds a page picture takes to slide one window width.
constexpr float kPageSlideSec = 0.2f;

/// Slides `node` by `dx` points over kPageSlideSec, then runs `then` with the node.
void slideThen(engine::Node* node, float dx, std::function<void(engine::Node*)> then);

/// A page indicator: `count` sprites showing
/// `normalPicture` at height `y`, laid out by pageDotCentreX.
void addPageDots(engine::Node* parent, const std::string& normalPicture, int count, float y, int zOrder,
                 engine::Sprite** dots);

/// Shows page `to` as the lit dot of a page indicator and page `from` (−1 for none) as a plain one
/// again.
void lightPageDot(engine::Sprite** dots, int from, int to, const std::string& plainPicture,
                  const std::string& litPicture);

/// The paging arrows show only where there is a page to go to.
void showPageArrows(engine::Node* left, engine::Node* right, int page, int pageCount);

/// `value` kept within [low, high]; a value outside (a damaged save) is logged under `what` and
/// brought to the nearest end.
int clampSavedValue(int value, int low, int high, const char* what);

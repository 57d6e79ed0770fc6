#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallObjectPool.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Sprite;
struct ScheduledTimer;

/// Base of everything in the scene tree.
///
/// A parent retains its children; children are drawn and visited in z-order, ties in order of
/// arrival. Positions are in points in the parent's space (origin bottom-left, y up); rotation is
/// in degrees, clockwise on screen. The node is "running" (on stage) between `onEnter()` and
/// `onExit()`; only running nodes advance their timers and actions.
class Node : public Ref
{
public:
    /// Timer call-back; `dtSec` is the scheduler time since the previous firing (for a timer of
    /// interval 0, the frame's scaled time step).
    using TimerCallback = std::function<void(float dtSec)>;

    /// Repeat count meaning "until unscheduled".
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    /// Tag of a node or action that has none.
    static constexpr int kInvalidTag = -1;

    /// An autoreleased empty node.
    static Node* create();
    /// Initialisation run by `create()`; false means failure (create() then returns null).
    virtual bool init() { return true; }

    // Tree ------------------------------------------------------------------------------------

    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// Removes the child; with `cleanup` its actions and timers (and its subtree's) are dropped.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Changes a child's z-order; it goes after its new equals, as if it had just arrived.
    void reorderChild(Node* child, int zOrder);

    /// The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// A node's children (their list's storage comes from the small-object pool).
    using ChildList = std::vector<Node*, PoolAllocator<Node*>>;
    const ChildList& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    int getZOrder() const { return m_zOrder; }
    /// Sets the z-order; when the node has a parent it is re-sorted there.
    void setZOrder(int zOrder);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /// Free values a button or an icon carries for the game; the node does not own the pointer.
    std::intptr_t getUserData() const { return m_userData; }
    void setUserData(std::intptr_t value) { m_userData = value; }
    void* getUserPointer() const { return m_userPointer; }
    void setUserPointer(void* pointer) { m_userPointer = pointer; }

    // Properties ------------------------------------------------------------------------------

    const Vec2& getPosition() const { return m_position; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    /// Anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const Vec2& anchor);
    /// The anchor in points of the content (zero when the anchor is ignored).
    Vec2 getAnchorPointInPoints() const;
    /// Layers and scenes ignore their anchor: their position is their bottom-left corner.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPoint; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// The x scale (the same as y unless they were set apart).
    float getScale() const { return m_scaleX; }
    void setScaleX(float scale);
    void setScaleY(float scale);
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);

    /// Degrees, clockwise on screen.
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees);

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }

    /// Opacity 0–255; it applies to this node's own drawing (children keep their own).
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& color) { m_color = color; }

    // Space conversion ------------------------------------------------------------------------

    /// From this node's space (origin at its content's bottom-left) to the parent's space.
    const AffineTransform& getNodeToParentTransform() const
    {
        if (m_transformDirty) {
            makeNodeToParent();
        }
        return m_nodeToParent;
    }
    /// Kept until the node or one above it moves, so hit tests may ask as often as they like.
    const AffineTransform& getNodeToWorldTransform() const
    {
        if (m_worldDirty) {
            makeNodeToWorld();
        }
        return m_nodeToWorld;
    }
    const AffineTransform& getWorldToNodeTransform() const
    {
        if (m_worldDirty || !m_inverseValid) {
            makeWorldToNode();
        }
        return m_worldToNode;
    }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const
    {
        return getNodeToWorldTransform().apply(nodePoint);
    }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const
    {
        return getWorldToNodeTransform().apply(worldPoint);
    }
    /// The same, with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// The content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;
    /// A node that counts its moves adds one to a shared count whenever its transform or size
    /// changes, or an ancestor's move takes it along (once its world transform was asked for),
    /// or it changes parent: a cache of where such nodes stand knows it is stale when the count
    /// has moved on.
    void setCountsMoves(bool counts) { m_countsMoves = counts; }
    static std::uint64_t countedMoves() { return s_countedMoves; }

    // Lifecycle -------------------------------------------------------------------------------

    /// The node joins the stage: marks it running, then its children (parent first).
    /// Overrides must call the base.
    virtual void onEnter();
    /// Runs after `onEnter()` on the frame the node's scene becomes the running scene (or right
    /// after `onEnter()` when the node joins a scene that is already running). Parent first.
    virtual void onEnterTransitionDidFinish();
    /// The node leaves the stage: marks it not running, then its children.
    virtual void onExit();
    /// Stops the actions and timers of this node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    /// This node as a sprite, or null: what a dynamic_cast finds, for the actions that start
    /// on a node many times a second (an animation's every round).
    virtual Sprite* asSprite() { return nullptr; }
    /// On stage, and this node and every ancestor visible: what a touch handler may answer for.
    bool isShownOnStage() const;

    // Timers ----------------------------------------------------------------------------------

    /// Schedules `callback` under `key` on this node: it first fires `delaySec` after now (or
    /// `intervalSec` after now when no delay is given), then every `intervalSec`; interval 0
    /// means every frame. `repeat` is the number of firings after the first (kRepeatForever for
    /// no end). Scheduling a key that is already scheduled keeps its pending time and callback
    /// and only updates the interval.
    void schedule(std::string_view key, TimerCallback callback, float intervalSec = 0,
                  unsigned repeat = kRepeatForever, float delaySec = 0);
    /// Fires once, `delaySec` from now. A pending one-shot re-scheduled keeps its first time.
    void scheduleOnce(std::string_view key, TimerCallback callback, float delaySec);
    /// The same, holding `held` (if given) as long as the timer lives: a call-back that needs an
    /// object kept alive names it here rather than capturing a reference, which would make the
    /// function allocate.
    void scheduleOnce(std::string_view key, TimerCallback callback, float delaySec, Ref* held);
    /// Safe from inside the timer's own call-back.
    void unschedule(std::string_view key);
    void unscheduleAllSelectors();
    bool isScheduled(std::string_view key) const;
    /// Calls `update(dtSec)` every frame, before the other timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Per-frame hook for `scheduleUpdate()`; `dtSec` is the scaled frame time.
    virtual void update(float dtSec);

    // Actions ---------------------------------------------------------------------------------

    /// Starts the action on this node (the node retains it until it ends or is stopped).
    /// Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Drawing ---------------------------------------------------------------------------------

    /// Draws this node and its subtree; `parentToWorld` is the parent's world transform.
    /// Children with negative z draw before the node, the others after it.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    /// Draws this node's own content; `nodeToWorld` maps its space to the world.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    Node();
    ~Node() override;

    /// Called when the node's transform changed (position, anchor, size, scale, rotation).
    void markTransformDirty() { transformChanged(); }

private:
    friend class Scheduler;
    friend class ActionManager;

    // The caches' slow paths, out of line: most questions find them valid.
    void makeNodeToParent() const;
    void makeNodeToWorld() const;
    void makeWorldToNode() const;
    void insertChild(Node* child, int zOrder);
    /// The child's place in m_children, or end() when it is not a child of this node.
    ChildList::iterator findChild(const Node* child);
    void transformChanged();
    void invalidateWorld();
    void detachChild(std::size_t index, bool cleanup);

    Node* m_parent = nullptr;
    ChildList m_children;
    int m_zOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::intptr_t m_userData = 0;
    void* m_userPointer = nullptr;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_ignoreAnchorPoint = false;
    std::uint8_t m_opacity = 255;
    Color3B m_color;

    mutable AffineTransform m_nodeToParent;
    mutable bool m_transformDirty = true;
    // The world transform and its inverse, cached until this node or an ancestor moves or the
    // node changes parent.
    mutable AffineTransform m_nodeToWorld;
    mutable AffineTransform m_worldToNode;
    mutable bool m_worldDirty = true;
    mutable bool m_inverseValid = false;

    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_countsMoves = false;
    static std::uint64_t s_countedMoves;
    // How many timers and actions the scheduler holds for this node, so that clean-up of a node
    // without any costs nothing.
    std::uint32_t m_timerCount = 0;
    std::uint32_t m_actionCount = 0;
    // No live action of the node sits before this place in the action manager's list (while it
    // has any), so that finding them does not walk every action of the scene.
    std::size_t m_firstActionAt = 0;
    // The same for the scheduler: how many of the node's timers are not its per-frame update, the
    // first of its live ones in a chain of them all (so that finding one by key costs only the
    // node's own timers, not a walk past everyone else's), and where its update is.
    std::uint32_t m_plainTimerCount = 0;
    ScheduledTimer* m_firstTimer = nullptr;
    std::size_t m_updateAt = 0;
};

} // namespace engine

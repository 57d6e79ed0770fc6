#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace engine {
namespace {

std::uint64_t nextOrderOfArrival = 1;

Scheduler& scheduler()
{
    return Director::shared().getScheduler();
}

} // namespace

Node* Node::create()
{
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node()
{
    if (m_timerCount > 0) {
        scheduler().unscheduleAllForTarget(this);
    }
    if (m_actionCount > 0) {
        scheduler().getActionManager().removeAllActionsFromTarget(this, true);
    }
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->invalidateWorld();
        child->release();
    }
}

// Tree --------------------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    assert(child && "addChild: null child");
    assert(!child || !child->m_parent);
    if (!child || child->m_parent || child == this) {
        return;
    }
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    child->invalidateWorld();
    insertChild(child, zOrder);
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished && child->m_parent == this && m_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = nextOrderOfArrival++;
    // Later arrivals go after their equals, so a plain upper bound on z keeps the order stable.
    auto position = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                                     [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(position, child);
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    Node* child = m_children[index];
    // The child leaves the list first, so that its exit hooks see a consistent tree and a
    // second removal from inside them finds nothing to do.
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->m_parent = nullptr;
    child->invalidateWorld();
    child->release();
}

Node::ChildList::iterator Node::findChild(const Node* child)
{
    if (!child || child->m_parent != this) {
        return m_children.end();
    }
    // The children stand in order of z, then of arrival (insertChild), so the place is found by
    // halving instead of a walk past a battle's hundreds of children.
    auto it = std::lower_bound(m_children.begin(), m_children.end(), child, [](const Node* n, const Node* c) {
        return n->m_zOrder != c->m_zOrder ? n->m_zOrder < c->m_zOrder
                                          : n->m_orderOfArrival < c->m_orderOfArrival;
    });
    if (it != m_children.end() && *it == child) {
        return it;
    }
    return std::find(m_children.begin(), m_children.end(), child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = findChild(child);
    if (it == m_children.end()) {
        return;
    }
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    while (!m_children.empty()) {
        detachChild(m_children.size() - 1, cleanup);
    }
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder)
{
    auto it = findChild(child);
    if (it == m_children.end()) {
        return;
    }
    m_children.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder)
{
    if (m_parent) {
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

// Properties --------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    // Nodes are often told where they already are; the world caches below them stay valid.
    if (position.x == m_position.x && position.y == m_position.y) {
        return;
    }
    m_position = position;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchorPoint = anchor;
    transformChanged();
}

Vec2 Node::getAnchorPointInPoints() const
{
    if (m_ignoreAnchorPoint) {
        return {};
    }
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPoint = ignore;
    transformChanged();
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
    transformChanged();
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
    transformChanged();
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
    transformChanged();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    transformChanged();
}

void Node::setRotation(float degrees)
{
    if (degrees == m_rotation) {
        return;
    }
    m_rotation = degrees;
    transformChanged();
}

// Space conversion --------------------------------------------------------------------------------

void Node::makeNodeToParent() const
{
    float cosine = 1;
    float sine = 0;
    if (m_rotation != 0) {
        const float radians = m_rotation * 3.14159265358979323846f / 180.0f;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    AffineTransform& t = m_nodeToParent;
    // Scale, then rotate clockwise, about the anchor; the anchor lands on the position.
    t.a = cosine * m_scaleX;
    t.b = -sine * m_scaleX;
    t.c = sine * m_scaleY;
    t.d = cosine * m_scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    m_transformDirty = false;
}

std::uint64_t Node::s_countedMoves = 0;

void Node::transformChanged()
{
    if (m_countsMoves) {
        ++s_countedMoves;
    }
    m_transformDirty = true;
    invalidateWorld();
}

void Node::invalidateWorld()
{
    // A node whose world cache is stale has only stale ones below it, so the walk stops there.
    if (m_worldDirty) {
        return;
    }
    if (m_countsMoves) {
        ++s_countedMoves;
    }
    m_worldDirty = true;
    m_inverseValid = false;
    for (Node* child : m_children) {
        child->invalidateWorld();
    }
}

void Node::makeNodeToWorld() const
{
    // The parent's cache is made valid first: a valid cache never sits below a stale one,
    // or a later move of the parent would not reach it.
    if (m_parent) {
        m_parent->getNodeToWorldTransform();
    }
    // Composed from the node upwards, as always, so that the floats come out the same.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        t = p->getNodeToParentTransform().after(t);
    }
    m_nodeToWorld = t;
    m_worldDirty = false;
    m_inverseValid = false;
}

void Node::makeWorldToNode() const
{
    m_worldToNode = getNodeToWorldTransform().inverted();
    m_inverseValid = true;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Lifecycle ---------------------------------------------------------------------------------------

namespace {

/// A retained copy of a node's children to walk while hooks change the list. Nodes join and
/// leave the stage by the hundred a second in a busy scene: the copies' storage is kept for the
/// next walk (nested walks each take their own), so a walk allocates nothing once warm.
class ChildrenCopy
{
public:
    using List = std::vector<RefPtr<Node>>;

    explicit ChildrenCopy(const Node::ChildList& children)
    {
        if (children.empty()) {
            return;
        }
        std::vector<std::unique_ptr<List>>& lists = spare();
        if (lists.empty()) {
            m_items = std::make_unique<List>();
        } else {
            m_items = std::move(lists.back());
            lists.pop_back();
        }
        m_items->assign(children.begin(), children.end());
    }
    ~ChildrenCopy()
    {
        if (!m_items) {
            return;
        }
        // Released first to last, as the copy's destructor did, before the storage goes back:
        // a release may end a node whose clean-up walks again, and that walk takes other storage.
        m_items->clear();
        spare().push_back(std::move(m_items));
    }
    ChildrenCopy(const ChildrenCopy&) = delete;
    ChildrenCopy& operator=(const ChildrenCopy&) = delete;

    List::const_iterator begin() const { return m_items ? m_items->cbegin() : List::const_iterator(); }
    List::const_iterator end() const { return m_items ? m_items->cend() : List::const_iterator(); }

private:
    static std::vector<std::unique_ptr<List>>& spare()
    {
        static std::vector<std::unique_ptr<List>> lists;
        return lists;
    }

    std::unique_ptr<List> m_items;
};

} // namespace

void Node::onEnter()
{
    m_running = true;
    if (m_actionCount > 0 || m_plainTimerCount > 0) {
        scheduler().targetRunningChanged(this);
    }
    // Hooks may add or remove children; walk a retained copy and skip those that left.
    const ChildrenCopy children(m_children);
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && m_running && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish()
{
    m_transitionFinished = true;
    const ChildrenCopy children(m_children);
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && m_running && child->m_running && !child->m_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit()
{
    m_running = false;
    if (m_actionCount > 0 || m_plainTimerCount > 0) {
        scheduler().targetRunningChanged(this);
    }
    m_transitionFinished = false;
    const ChildrenCopy children(m_children);
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    const ChildrenCopy children(m_children);
    for (const RefPtr<Node>& child : children) {
        child->cleanup();
    }
}

// Timers ------------------------------------------------------------------------------------------

void Node::schedule(std::string_view key, TimerCallback callback, float intervalSec, unsigned repeat,
                    float delaySec)
{
    scheduler().schedule(this, key, std::move(callback), intervalSec, repeat, delaySec);
}

void Node::scheduleOnce(std::string_view key, TimerCallback callback, float delaySec)
{
    scheduler().schedule(this, key, std::move(callback), 0, 0, delaySec);
}

void Node::scheduleOnce(std::string_view key, TimerCallback callback, float delaySec, Ref* held)
{
    scheduler().schedule(this, key, std::move(callback), 0, 0, delaySec, held);
}

void Node::unschedule(std::string_view key)
{
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllSelectors()
{
    if (m_timerCount > 0) {
        scheduler().unscheduleAllForTarget(this);
    }
}

bool Node::isScheduled(std::string_view key) const
{
    return scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate()
{
    scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// Actions -----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    assert(action);
    if (!action) {
        return nullptr;
    }
    Scheduler& s = scheduler();
    s.getActionManager().addAction(action, this, s.isUpdating() ? s.getTick() + 1 : s.getTick());
    return action;
}

void Node::stopAllActions()
{
    if (m_actionCount > 0) {
        scheduler().getActionManager().removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action)
{
    scheduler().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    scheduler().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return scheduler().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return m_actionCount;
}

// Drawing -----------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!m_visible) {
        return;
    }
    const AffineTransform toWorld = parentToWorld.after(getNodeToParentTransform());
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, toWorld);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

bool Node::isShownOnStage() const
{
    if (!isRunning()) {
        return false;
    }
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace engine

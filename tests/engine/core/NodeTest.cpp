#include "EngineFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class NodeTest : public EngineFixture
{
protected:
    // Outlives the scenes, which the fixture tears down after the test body.
    std::vector<std::string> m_log;
};

// A node that logs its lifecycle hooks.
class LoggingNode : public Node
{
public:
    static LoggingNode* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* node = new LoggingNode();
        node->m_log = log;
        node->m_name = name;
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        Node::onEnter();
        m_log->push_back(m_name + " enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        m_log->push_back(m_name + " finish");
    }
    void onExit() override
    {
        m_log->push_back(m_name + " exit");
        Node::onExit();
    }
    ~LoggingNode() override { m_log->push_back(m_name + " destroyed"); }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class LoggingScene : public Scene
{
public:
    static LoggingScene* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* scene = new LoggingScene();
        scene->init();
        scene->m_log = log;
        scene->m_name = name;
        scene->addChild(LoggingNode::create(log, name + ".child"));
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        m_log->push_back(m_name + " enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        m_log->push_back(m_name + " finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        m_log->push_back(m_name + " exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

// Replacing the scene takes effect at the start of the next frame: the old scene leaves the
// stage, the new one enters and then finishes its transition (parents before children).
TEST_F(NodeTest, SceneReplacementLifecycleOrder)
{
    std::vector<std::string>& log = m_log;
    runScene(LoggingScene::create(&log, "menu"));
    EXPECT_EQ(log, std::vector<std::string>(
                       {"menu enter", "menu.child enter", "menu finish", "menu.child finish"}));
    log.clear();
    director().replaceScene(LoggingScene::create(&log, "battle"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(director().getRunningScene()->isRunning());
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(log,
              std::vector<std::string>({"menu exit", "menu.child exit", "battle enter", "battle.child enter",
                                        "battle finish", "battle.child finish", "menu.child destroyed"}));
}

// A child added to a running scene enters and finishes at once; removal leaves the stage.
TEST_F(NodeTest, ChildJoiningRunningSceneEntersAtOnce)
{
    std::vector<std::string>& log = m_log;
    Scene* scene = runScene();
    RefPtr<LoggingNode> node = LoggingNode::create(&log, "n");
    scene->addChild(node.get());
    EXPECT_TRUE(node->isRunning());
    node->removeFromParent();
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(log, std::vector<std::string>({"n enter", "n finish", "n exit"}));
    node.reset();
}

// Children keep z-order, ties in arrival order; reordering moves a child after its new equals.
TEST_F(NodeTest, ZOrderAndArrival)
{
    RefPtr<Node> parent = Node::create();
    auto add = [&](int z, int tag) { parent->addChild(Node::create(), z, tag); };
    add(5, 1);
    add(0, 2);
    add(5, 3);
    add(-1, 4);
    add(0, 5);
    auto tags = [&] {
        std::vector<int> out;
        for (Node* child : parent->getChildren()) {
            out.push_back(child->getTag());
        }
        return out;
    };
    EXPECT_EQ(tags(), std::vector<int>({4, 2, 5, 1, 3}));
    parent->reorderChild(parent->getChildByTag(2), 5);
    EXPECT_EQ(tags(), std::vector<int>({4, 5, 1, 3, 2}));
    parent->getChildByTag(4)->setZOrder(0);
    EXPECT_EQ(tags(), std::vector<int>({5, 4, 1, 3, 2}));
    parent->removeChildByTag(1);
    EXPECT_EQ(parent->getChildByTag(1), nullptr);
    EXPECT_EQ(tags(), std::vector<int>({5, 4, 3, 2}));

    // Removal finds each child by its z and arrival, among many equals and reordered ones; a
    // node that is not a child (or a child of another) is left alone.
    for (int tag = 10; tag < 40; ++tag) {
        add(tag % 3, tag);
    }
    parent->reorderChild(parent->getChildByTag(11), 1);
    parent->reorderChild(parent->getChildByTag(30), -1);
    RefPtr<Node> stranger = Node::create();
    RefPtr<Node> otherParent = Node::create();
    otherParent->addChild(stranger.get(), 1, 99);
    parent->removeChild(stranger.get(), true);
    EXPECT_EQ(stranger->getParent(), otherParent.get());
    std::vector<int> expected = tags();
    for (int tag : {30, 11, 5, 39, 12, 20, 2, 21, 10, 3, 4, 38, 25}) {
        parent->removeChildByTag(tag);
        expected.erase(std::find(expected.begin(), expected.end(), tag));
        ASSERT_EQ(tags(), expected) << "after removing " << tag;
    }
}

// Node ↔ world conversion honours position, anchor, scale and clockwise rotation through the
// parents, and the two directions are inverse.
TEST_F(NodeTest, WorldSpaceConversion)
{
    struct Case
    {
        const char* name;
        Vec2 parentPosition;
        float parentRotation;
        float parentScale;
        Vec2 anchor;
        Size size;
        Vec2 position;
        float scale;
        float rotation;
        Vec2 nodePoint;
        Vec2 expectedWorld;
    };
    const std::vector<Case> cases = {
        {"plain", {0, 0}, 0, 1, {0, 0}, {10, 10}, {5, 6}, 1, 0, {1, 2}, {6, 8}},
        {"centre anchor", {0, 0}, 0, 1, {0.5f, 0.5f}, {10, 20}, {100, 100}, 1, 0, {0, 0}, {95, 90}},
        {"scaled about anchor", {0, 0}, 0, 1, {0.5f, 0.5f}, {10, 20}, {100, 100}, 2, 0, {10, 20}, {110, 120}},
        {"clockwise 90", {0, 0}, 0, 1, {0, 0}, {10, 10}, {50, 50}, 1, 90, {10, 0}, {50, 40}},
        {"rotated about anchor", {0, 0}, 0, 1, {0.5f, 0.5f}, {10, 10}, {50, 50}, 1, 90, {10, 5}, {50, 45}},
        {"parent moved and scaled", {100, 0}, 0, 2, {0, 0}, {10, 10}, {10, 10}, 1, 0, {1, 1}, {122, 22}},
        {"parent rotated", {100, 100}, 180, 1, {0, 0}, {10, 10}, {10, 0}, 1, 0, {0, 0}, {90, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        parent->setPosition(c.parentPosition);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScale);
        Node* node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        parent->addChild(node);
        expectNear(node->convertToWorldSpace(c.nodePoint), c.expectedWorld);
        expectNear(node->convertToNodeSpace(c.expectedWorld), c.nodePoint);
    }
}

// Layers and scenes ignore their anchor; a sprite's bounding box is centred on its position.
TEST_F(NodeTest, AnchorsAndBoundingBoxes)
{
    RefPtr<Layer> layer = Layer::create();
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    EXPECT_EQ(layer->getContentSize(), Size(800, 480));

    addFrames({"box.png"}, 40, 20);
    RefPtr<Sprite> sprite = Sprite::create("box.png");
    sprite->setPosition(100, 100);
    EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 90, 40, 20));
    sprite->setScale(2);
    EXPECT_EQ(sprite->getBoundingBox(), Rect(60, 80, 80, 40));
    sprite->setScale(1);
    sprite->setRotation(90);
    const Rect turned = sprite->getBoundingBox();
    EXPECT_NEAR(turned.getMinX(), 90, 1e-3f);
    EXPECT_NEAR(turned.size.width, 20, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40, 1e-3f);
}

// Rectangles that only touch along an edge or at a corner intersect; a point on the edge is
// contained.
TEST_F(NodeTest, RectangleIntersectionCountsTouchingEdges)
{
    struct Case
    {
        Rect a;
        Rect b;
        bool intersects;
    };
    const Rect base(0, 0, 10, 10);
    const std::vector<Case> cases = {
        {base, Rect(5, 5, 10, 10), true},     {base, Rect(10, 0, 5, 5), true},
        {base, Rect(0, 10, 5, 5), true},      {base, Rect(10, 10, 5, 5), true},
        {base, Rect(-5, -5, 5, 5), true},     {base, Rect(10.01f, 0, 5, 5), false},
        {base, Rect(0, -5.01f, 5, 5), false}, {base, Rect(2, 2, 1, 1), true},
        {base, Rect(-1, -1, 20, 20), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects) << c.b.origin.x << "," << c.b.origin.y;
        EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects);
    }
    EXPECT_TRUE(base.containsPoint(Vec2(10, 10)));
    EXPECT_TRUE(base.containsPoint(Vec2(0, 5)));
    EXPECT_FALSE(base.containsPoint(Vec2(10.01f, 5)));
}

// Sprites resolve a picture name through the frame cache first, then as an image file; a
// missing name gives an empty sprite and is reported once.
TEST_F(NodeTest, SpritePictureResolution)
{
    addFrames({"shared.png"}, 30, 30);
    int loads = 0;
    TextureCache::shared().setLoader([&](const std::string& name) -> RefPtr<Texture> {
        ++loads;
        if (name == "file.png" || name == "shared.png") {
            return FakeTexture::make(64, 32);
        }
        return nullptr;
    });
    RefPtr<Sprite> fromFrame = Sprite::create("shared.png");
    EXPECT_EQ(fromFrame->getContentSize(), Size(30, 30));
    EXPECT_EQ(loads, 0);
    RefPtr<Sprite> fromFile = Sprite::create("file.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(64, 32));
    EXPECT_EQ(fromFile->getFrameName(), "file.png");

    fromFile->setPosition(5, 6);
    fromFile->setAnchorPoint(Vec2(0, 1));
    fromFile->setDisplayFrameWithName("shared.png");
    EXPECT_EQ(fromFile->getPosition(), Vec2(5, 6));
    EXPECT_EQ(fromFile->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(fromFile->getFrameName(), "shared.png");

    expectWarnings();
    RefPtr<Sprite> missing = Sprite::create("nowhere.png");
    RefPtr<Sprite> again = Sprite::create("nowhere.png");
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(MissingAssets::names(), std::vector<std::string>({"nowhere.png"}));
    Scene* scene = runScene();
    scene->addChild(missing.get());
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(m_renderer.getQuadCount(), 0u);
}

// A sprite's quad goes through its world transform with its trimming offset, flips, colour and
// opacity, and children draw in z-order around their parent.
TEST_F(NodeTest, SpriteQuadAndDrawOrder)
{
    RefPtr<Texture> texture = FakeTexture::make(100, 100);
    // A 20 × 10 picture trimmed out of a 40 × 40 original, shifted right by 5.
    SpriteFrameCache::shared().addSpriteFrame(
        SpriteFrame::create(texture.get(), Rect(0, 0, 20, 10), false, Vec2(5, 0), Size(40, 40)), "trim.png");
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("trim.png");
    sprite->setPosition(100, 100);
    sprite->setColor(Color3B(1, 2, 3));
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Sprite* behind = Sprite::create("trim.png");
    sprite->addChild(behind, -1);
    Sprite* front = Sprite::create("trim.png");
    sprite->addChild(front, 1);
    m_renderer.setRecording(true);
    stepFrames(1, 1.0f / 60);
    ASSERT_EQ(m_renderer.getQuadCount(), 3u);
    const auto& v = m_renderer.getVertices();
    // The parent's quad is the second one: bottom-left at 100 − 20 + 10 + 5, 100 − 20 + 15.
    EXPECT_FLOAT_EQ(v[4].x, 95);
    EXPECT_FLOAT_EQ(v[4].y, 95);
    EXPECT_FLOAT_EQ(v[7].x, 115);
    EXPECT_FLOAT_EQ(v[7].y, 105);
    EXPECT_FLOAT_EQ(v[4].u, 0);
    EXPECT_FLOAT_EQ(v[4].v, 0.1f);
    EXPECT_EQ(v[4].a, 128);
    EXPECT_EQ(v[4].b, 3);
    sprite->setFlipX(true);
    stepFrames(1, 1.0f / 60);
    // Mirrored: the picture now sits 5 left of centre and its left corner shows the right edge.
    EXPECT_FLOAT_EQ(m_renderer.getVertices()[4].x, 85);
    EXPECT_FLOAT_EQ(m_renderer.getVertices()[4].u, 0.2f);
}

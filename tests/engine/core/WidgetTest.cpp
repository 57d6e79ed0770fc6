#include "EngineFixture.h"

#include "engine/core/Application.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/LabelTtf.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/core/TableView.h"

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

class WidgetTest : public EngineFixture
{
};

// Ten cells of 100 × 80 whose pictures are counted, for a 250-point-wide view.
class Strip : public TableViewDataSource, public TableViewDelegate
{
public:
    Size cellSizeForTable(TableView*) override { return Size(100, 80); }
    unsigned numberOfCellsInTableView(TableView*) override { return 10; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override
    {
        ++asked;
        if (TableViewCell* cell = table->dequeueCell()) {
            ++reused;
            return cell;
        }
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(TableView*) override { ++scrolls; }

    int asked = 0;
    int reused = 0;
    int scrolls = 0;
    std::vector<unsigned> touched;
};

std::set<unsigned> shownCells(TableView* table)
{
    std::set<unsigned> shown;
    for (unsigned i = 0; i < 10; ++i) {
        if (table->cellAtIndex(i)) {
            shown.insert(i);
        }
    }
    return shown;
}

} // namespace

// A digit label's size is characters × item size whatever the text, and each known glyph is
// cut from its place in the character map.
TEST_F(WidgetTest, DigitLabelSizeAndGlyphs)
{
    // "0" to "9" and ":" in one row of 16 × 25 glyphs.
    TextureCache::shared().addTexture("money_text.png", FakeTexture::make(16 * 11, 25).get());
    Scene* scene = runScene();
    LabelAtlas* label = LabelAtlas::create("300", "money_text.png", 16, 25, '0');
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(48, 25));
    label->setString("12:5");
    EXPECT_EQ(label->getContentSize(), Size(64, 25));
    label->setAnchorPoint(Vec2(0, 0));
    m_renderer.setRecording(true);
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(m_renderer.getQuadCount(), 4u);
    // The third glyph, ':' (index 10), starts at u = 160 / 176 and x = 32.
    const Vertex& colon = m_renderer.getVertices()[8];
    EXPECT_FLOAT_EQ(colon.u, 160.0f / 176.0f);
    EXPECT_FLOAT_EQ(colon.x, 32);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 25));
}

// A character map that is a frame of a sheet is cut from the frame's place in the sheet.
TEST_F(WidgetTest, DigitLabelFromSheetFrame)
{
    RefPtr<Texture> sheet = FakeTexture::make(200, 100);
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(sheet.get(), Rect(20, 40, 110, 25)),
                                              "digits.png");
    Scene* scene = runScene();
    LabelAtlas* label = LabelAtlas::create("1", "digits.png", 10, 25, '0');
    label->setAnchorPoint(Vec2(0, 0));
    scene->addChild(label);
    m_renderer.setRecording(true);
    stepFrames(1, 1.0f / 60);
    ASSERT_EQ(m_renderer.getQuadCount(), 1u);
    // Top-left corner of glyph 1: pixel (30, 40) of the sheet.
    const Vertex& topLeft = m_renderer.getVertices()[2];
    EXPECT_FLOAT_EQ(topLeft.u, 30.0f / 200.0f);
    EXPECT_FLOAT_EQ(topLeft.v, 40.0f / 100.0f);
}

// A label whose character map is missing keeps its size, draws nothing and is reported.
TEST_F(WidgetTest, DigitLabelWithMissingMap)
{
    expectWarnings();
    RefPtr<LabelAtlas> label = LabelAtlas::create("42", "nowhere.png", 18, 35, '0');
    EXPECT_EQ(label->getContentSize(), Size(36, 35));
    EXPECT_EQ(MissingAssets::names(), std::vector<std::string>({"nowhere.png"}));
}

// A system-font label takes its size from the rasterised texture, or an estimate without one.
TEST_F(WidgetTest, SystemFontLabel)
{
    RefPtr<LabelTtf> plain = LabelTtf::create("abc\nde", "font", 20);
    EXPECT_EQ(plain->getString(), "abc\nde");
    EXPECT_FLOAT_EQ(plain->getContentSize().width, 36);
    EXPECT_FLOAT_EQ(plain->getContentSize().height, 48);
    std::vector<std::string> rendered;
    LabelTtf::setRasterizer([&](const std::string& text, const std::string&, float size) {
        rendered.push_back(text);
        return FakeTexture::make(static_cast<int>(text.size()) * 10, static_cast<int>(size));
    });
    RefPtr<LabelTtf> label = LabelTtf::create("hello", "font", 24);
    EXPECT_EQ(label->getContentSize(), Size(50, 24));
    label->setString("hello");
    label->setString("hi");
    EXPECT_EQ(label->getContentSize(), Size(20, 24));
    EXPECT_EQ(rendered, std::vector<std::string>({"hello", "hi"}));
    LabelTtf::setRasterizer(nullptr);
}

// A bar progress timer filling from the left draws that share of the sprite's quad.
TEST_F(WidgetTest, BarProgressTimerDrawsItsShare)
{
    SpriteFrameCache::shared().addSpriteFrame(
        SpriteFrame::create(FakeTexture::make(100, 10).get(), Rect(0, 0, 100, 10)), "lifebar_green.png");
    Scene* scene = runScene();
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("lifebar_green.png"));
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPercentage(40);
    scene->addChild(bar);
    m_renderer.setRecording(true);
    stepFrames(1, 1.0f / 60);
    ASSERT_EQ(m_renderer.getQuadCount(), 1u);
    const auto& v = m_renderer.getVertices();
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[1].x, 40);
    EXPECT_FLOAT_EQ(v[1].u, 0.4f);
    EXPECT_FLOAT_EQ(v[3].y, 10);
    // Midpoint (1, 0) fills from the right; 0 % and values out of range clamp.
    bar->setMidpoint(Vec2(1, 0));
    stepFrames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(m_renderer.getVertices()[0].x, 60);
    bar->setPercentage(-5);
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(m_renderer.getQuadCount(), 0u);
    bar->setPercentage(150);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

// The table shows only the cells in view, reuses cells that scroll out, keeps the offset in
// bounds, and tells taps from drags.
TEST_F(WidgetTest, HorizontalTableView)
{
    Strip strip;
    Scene* scene = runScene();
    TableView* table = TableView::create(&strip, Size(250, 80));
    table->setDelegate(&strip);
    table->setPosition(100, 50);
    scene->addChild(table);
    EXPECT_EQ(shownCells(table), std::set<unsigned>({0, 1, 2}));

    // A tap on the second cell.
    director().queueTouch(TouchPhase::began, 1, Vec2(250, 90));
    director().queueTouch(TouchPhase::moved, 1, Vec2(253, 90));
    director().queueTouch(TouchPhase::ended, 1, Vec2(253, 90));
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(strip.touched, std::vector<unsigned>({1}));

    // A drag of 230 points to the left scrolls and is no tap.
    director().queueTouch(TouchPhase::began, 2, Vec2(340, 90));
    director().queueTouch(TouchPhase::moved, 2, Vec2(200, 90));
    director().queueTouch(TouchPhase::moved, 2, Vec2(110, 90));
    director().queueTouch(TouchPhase::ended, 2, Vec2(110, 90));
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(strip.touched, std::vector<unsigned>({1}));
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -230);
    EXPECT_EQ(shownCells(table), std::set<unsigned>({2, 3, 4}));
    EXPECT_GT(strip.reused, 0);
    EXPECT_GT(strip.scrolls, 0);

    // Bounds: the strip is 1000 wide, so the offset stays within [−750, 0].
    table->setContentOffset(Vec2(-5000, 0));
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -750);
    EXPECT_EQ(shownCells(table), std::set<unsigned>({7, 8, 9}));
    table->setContentOffset(Vec2(300, 0));
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 0);

    // A touch outside the view is left to others.
    director().queueTouch(TouchPhase::began, 3, Vec2(90, 90));
    director().queueTouch(TouchPhase::ended, 3, Vec2(90, 90));
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(strip.touched, std::vector<unsigned>({1}));
}

// The same seed gives the same numbers; choices use the value modulo the count.
TEST_F(WidgetTest, SeededRandom)
{
    Random::seed(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Random::next());
    }
    Random::seed(42);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Random::next(), first[static_cast<std::size_t>(i)]);
    }
    Random::seed(42);
    EXPECT_EQ(Random::nextBelow(7), first[0] % 7);
    EXPECT_EQ(Random::nextBelow(0), 0u);
    // The default seed of the standard Mersenne Twister: its 10000th output is fixed.
    Random::seed(5489);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = Random::next();
    }
    EXPECT_EQ(value, 4123659995u);
    const float f = Random::nextFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
}

namespace {

class BackLayer : public Layer
{
public:
    static BackLayer* create(int* presses)
    {
        auto* layer = new BackLayer();
        layer->init();
        layer->m_presses = presses;
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override { ++*m_presses; }

private:
    int* m_presses = nullptr;
};

class RecordingApplication : public Application
{
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { Director::shared().pause(); }
    void willEnterForeground() override { Director::shared().resume(); }
};

} // namespace

// The Back key reaches the layers of the running scene that enabled it, on the next frame;
// the application delegate receives background and foreground.
TEST_F(WidgetTest, BackKeyAndApplicationDelegate)
{
    int enabledPresses = 0;
    int otherPresses = 0;
    Scene* scene = runScene();
    BackLayer* listening = BackLayer::create(&enabledPresses);
    listening->setKeypadEnabled(true);
    scene->addChild(listening);
    scene->addChild(BackLayer::create(&otherPresses));
    RefPtr<BackLayer> offStage = BackLayer::create(&otherPresses);
    offStage->setKeypadEnabled(true);
    director().queueBackKey();
    EXPECT_EQ(enabledPresses, 0);
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(enabledPresses, 1);
    EXPECT_EQ(otherPresses, 0);
    listening->removeFromParent();
    director().queueBackKey();
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(enabledPresses, 1);

    RecordingApplication app;
    ASSERT_EQ(Application::getInstance(), &app);
    Application::getInstance()->didEnterBackground();
    EXPECT_TRUE(director().isPaused());
    Application::getInstance()->willEnterForeground();
    EXPECT_FALSE(director().isPaused());
}

// A colour layer draws one untextured quad over its size.
TEST_F(WidgetTest, ColourLayer)
{
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 175), 100, 50));
    m_renderer.setRecording(true);
    stepFrames(1, 1.0f / 60);
    ASSERT_EQ(m_renderer.getDrawCalls().size(), 1u);
    EXPECT_EQ(m_renderer.getDrawCalls()[0].texture, nullptr);
    EXPECT_EQ(m_renderer.getVertices()[3].x, 100);
    EXPECT_EQ(m_renderer.getVertices()[3].a, 175);
}

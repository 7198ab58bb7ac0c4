#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/widgets.h"

using namespace eng;

namespace {

// Counts destroyed buttons, so that a test can tell an object that was really freed from one that
// only left its parent.
int deletions = 0;
// Shared by the button callbacks of all tests. It lives outside the fixture, so a callback can
// write to it without holding a pointer to the test.
std::vector<std::string> log_;

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the cases above; it also gives every path a return value.
    return "?";
}

// A button that reports its own destruction and otherwise behaves like the real one.
struct CountedButton : Button {
    ~CountedButton() override { ++deletions; }
};

// A touch-enabled button covering r (in its parent's space) that logs "name:phase".
CountedButton* button(Node* parent, const std::string& name, Rect r, int z = 0) {
    auto* b = make<CountedButton>();
    b->setName(name);
    // With the anchor in the corner, the position is the corner of r, and the hit area is exactly
    // r.
    b->setAnchorPoint(0, 0);
    b->setPosition(r.x, r.y);
    b->setContentSize({r.width, r.height});
    b->setTouchEnabled(true);
    b->setTouchCallback(
        [name](Widget*, TouchPhase p) { log_.push_back(name + ":" + phaseName(p)); });
    parent->addChild(b, z);
    return b;
}

// The panel does not take touches until a test enables that, so it can serve as a plain container,
// a clip or a cover.
Panel* panel(Node* parent, Rect r, int z = 0) {
    auto* p = Panel::create();
    p->setPosition(r.x, r.y);
    p->setContentSize({r.width, r.height});
    parent->addChild(p, z);
    return p;
}

class TouchTest : public ::testing::Test {
  protected:
    Director& d = Director::shared();
    Scene* scene = nullptr;
    void SetUp() override {
        // The reset comes before the counters are cleared: buttons left from earlier work may be
        // destroyed by it and must not count for this test.
        d.reset();
        deletions = 0;
        log_.clear();
        scene = Scene::create();
        // The scene is running as soon as this returns, so tests can dispatch touches without
        // stepping a frame first. A later replaceScene does need a frame.
        d.runWithScene(scene);
    }
    void TearDown() override {
        d.reset();
        // Frees objects still waiting in the pool, so that their destructors run here and not in
        // the middle of the next test.
        drainPool();
    }
    // Asks who would take a touch at p without sending one, so no callback runs. Widgets must be
    // named for the answer to mean anything; "-" stands for nobody.
    std::string at(Vec2 p) const {
        Widget* w = d.widgetAt(p);
        return w ? w->name() : "-";
    }
    // Began and Ended at p through the dispatcher; returns the name of the first taker.
    std::string tap(Vec2 p) {
        d.dispatchTouch(TouchPhase::Began, p);
        // The taker must be read between the two phases, because it is forgotten once the touch
        // ends.
        Widget* w = d.touchedWidget();
        std::string name = w ? w->name() : "-";
        d.dispatchTouch(TouchPhase::Ended, p);
        return name;
    }
};

TEST_F(TouchTest, HitTestingFollowsReverseDrawingOrder) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    button(layer, "low", {0, 0, 200, 200}, 0);
    button(layer, "high", {100, 100, 200, 200}, 1);
    button(layer, "first", {400, 0, 100, 100});
    button(layer, "second", {450, 0, 100, 100});  // same z, inserted later: on top
    button(layer, "floor", {600, 0, 100, 100});
    // Covers the whole screen at a higher z, so its button would win over "floor" at (650, 50) if
    // hiding a parent did not also hide its children from touches.
    Panel* hiddenParent = panel(layer, {0, 0, 1136, 640}, 5);
    button(hiddenParent, "ghost", {600, 0, 100, 100});
    hiddenParent->setVisible(false);
    button(layer, "under", {900, 0, 100, 100}, -1);
    Panel* clip = panel(layer, {800, 0, 100, 100}, 1);
    clip->setClipping(true);
    // The button spans x 850 to 950 and the clip ends at 900. So (875, 50) hits it, while (925,
    // 50) passes on to "under", although that has the lowest z.
    button(clip, "clipped", {50, 0, 100, 100});           // half of it outside the clip
    Panel* glass = panel(layer, {0, 300, 300, 300}, 10);  // not touch-enabled: lets touches through
    button(layer, "below", {50, 350, 100, 100}, 0);
    auto* diamond = button(layer, "diamond", {650, 400, 100, 100});
    diamond->setAnchorPoint(0.5f, 0.5f);
    diamond->setPosition(700, 450);
    // The turned square reaches about 70.7 from its centre along each axis. (700, 510) is 60 above
    // the centre: outside the unturned square but inside the diamond. (640, 395) is inside the
    // diamond's bounding box but off its slanted edge, so a test against the box alone would
    // wrongly hit.
    diamond->setRotation(45);
    (void)glass;
    button(layer, "empty", {1000, 500, 0, 0}, 50);  // no picture: no hit area, even at its corner

    const std::vector<std::pair<Vec2, std::string>> cases = {
        {{50, 50}, "low"},     {{150, 150}, "high"},    {{250, 250}, "high"},
        {{425, 50}, "first"},  {{475, 50}, "second"},   {{525, 50}, "second"},
        {{650, 50}, "floor"},  {{875, 50}, "clipped"},  {{925, 50}, "under"},
        {{100, 400}, "below"}, {{700, 510}, "diamond"}, {{640, 395}, "-"},
        {{1100, 600}, "-"},    {{1000, 500}, "-"},
    };
    for (const auto& [p, want] : cases) {
        // The lookup and the real dispatch must agree on every point.
        EXPECT_EQ(at(p), want) << p.x << "," << p.y;
        EXPECT_EQ(tap(p), want) << p.x << "," << p.y;
    }

    // A touch-enabled panel larger than the screen takes every touch under it.
    Panel* dialog = panel(layer, {0, 0, 1136, 1136}, 100);
    dialog->setName("dialog");
    dialog->setTouchEnabled(true);
    // Drops what the buttons logged in the first round, so that the emptiness check below covers
    // only taps made under the dialog.
    log_.clear();
    for (const auto& [p, want] : cases) {
        EXPECT_EQ(at(p), "dialog");
        EXPECT_EQ(tap(p), "dialog");
    }
    EXPECT_TRUE(log_.empty());  // no button heard anything
    dialog->setVisible(false);
    EXPECT_EQ(tap({50, 50}), "low");
}

// The dispatcher keeps its list of touch takers between touches: every change to the tree that
// decides who is on top must reach it, after a touch has already been looked up.
TEST_F(TouchTest, WhoTakesATouchFollowsEveryChangeOfTheTree) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    CountedButton* low = button(layer, "low", {0, 0, 100, 100}, 0);
    CountedButton* high = button(layer, "high", {0, 0, 100, 100}, 1);
    Panel* box = panel(layer, {0, 0, 100, 100}, 2);
    const Vec2 p{20, 20};
    CountedButton* boxed = nullptr;
    // Each step works on the tree the previous one left, so the order matters. For example, once
    // the box is at (50, 50) its button starts there too and misses (20, 20). Moving the button to
    // (-50, -50) inside the box brings it back to (0, 0) in the layer, where it is hit until the
    // box starts clipping.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] {}, "high"},
        {[&] { high->setLocalZOrder(-1); }, "low"},
        {[&] { layer->reorderChild(high, 0); }, "high"},  // a fresh insertion among equal z
        {[&] { high->setVisible(false); }, "low"},
        {[&] {
             // Set only when this step runs; the later step that moves the button relies on it.
             boxed = button(box, "boxed", {0, 0, 100, 100});
         },
         "boxed"},
        {[&] { box->setPosition(50, 50); }, "low"},  // moving needs no change of the tree
        {[&] { boxed->setPosition(-50, -50); }, "boxed"},
        {[&] { box->setClipping(true); }, "low"},  // outside the box, the clip hides it
        {[&] { box->setClipping(false); }, "boxed"},
        {[&] { box->setVisible(false); }, "low"},
        {[&] { low->setTouchEnabled(false); }, "-"},
        {[&] { high->setVisible(true); }, "high"},
        {[&] { high->removeFromParent(); }, "-"},
        {[&] { low->setTouchEnabled(true); }, "low"},
        {[&] { layer->removeAllChildren(); }, "-"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(at(p), steps[i].second) << "step " << i;
        EXPECT_EQ(tap(p), steps[i].second) << "step " << i;
    }
    // A new scene starts with its own takers.
    Ptr<Scene> next(Scene::create());
    button(next.get(), "next", {0, 0, 100, 100});
    d.replaceScene(next.get());
    // The replacement happens during a frame, not in the replaceScene call.
    d.frame(1.0 / 60);
    EXPECT_EQ(at(p), "next");
}

TEST_F(TouchTest, PressZoomFollowsTheTouchAndEndingOutsideCancels) {
    // The button covers x 100 to 200 and y 100 to 150, so (300, 125) is outside it, while (110,
    // 140) and (190, 101) are inside.
    auto* b = button(scene, "b", {100, 100, 100, 50});
    b->setPressZoom(true);
    b->loadPressed("pressed.png", true);
    b->setContentSize({100, 50});  // no pictures in this test
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.0f);

    d.dispatchTouch(TouchPhase::Began, {150, 125});
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.1f);
    EXPECT_EQ(b->shownPicture().name, "pressed.png");
    d.dispatchTouch(TouchPhase::Moved, {300, 125});
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.0f);
    d.dispatchTouch(TouchPhase::Moved, {110, 140});
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.1f);
    // The button was last zoomed with the finger inside; the lift position alone turns this into a
    // cancel, and the zoom is undone all the same.
    d.dispatchTouch(TouchPhase::Ended, {300, 125});
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.0f);
    EXPECT_EQ(d.touchedWidget(), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"b:began", "b:moved", "b:moved", "b:cancelled"}));

    log_.clear();
    d.dispatchTouch(TouchPhase::Began, {150, 125});
    d.dispatchTouch(TouchPhase::Moved, {300, 125});
    // The opposite case: the last move was outside, but lifting inside still counts as a normal
    // end.
    d.dispatchTouch(TouchPhase::Ended, {190, 101});  // back inside when lifted
    EXPECT_EQ(log_, (std::vector<std::string>{"b:began", "b:moved", "b:ended"}));
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.0f);

    // Without press zoom the button never grows.
    b->setPressZoom(false);
    d.dispatchTouch(TouchPhase::Began, {150, 125});
    EXPECT_FLOAT_EQ(b->zoomFactor(), 1.0f);
    EXPECT_TRUE(b->isHighlighted());
    // Cancelling needs no position: the highlight goes even though the point passed is just a
    // default.
    d.dispatchTouch(TouchPhase::Cancelled, {});
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(TouchTest, ATakerThatChangesMidTouchGetsCancelled) {
    // Each entry is applied between Began and Ended to a freshly built panel and button, so the
    // entries don't affect one another.
    const std::map<std::string, std::function<void(CountedButton*, Panel*)>> changes = {
        {"untouchable", [](CountedButton* b, Panel*) { b->setTouchEnabled(false); }},
        {"disabled", [](CountedButton* b, Panel*) { b->setEnabled(false); }},
        {"hidden", [](CountedButton* b, Panel*) { b->setVisible(false); }},
        {"parent hidden", [](CountedButton*, Panel* p) { p->setVisible(false); }},
        {"removed", [](CountedButton* b, Panel*) { b->removeFromParent(); }},
        {"parent removed", [](CountedButton*, Panel* p) { p->removeFromParent(); }},
        {"unchanged", [](CountedButton*, Panel*) {}},
    };
    for (const auto& [what, change] : changes) {
        log_.clear();
        Panel* holder = panel(scene, {0, 0, 400, 400});
        auto* b = button(holder, "b", {10, 10, 100, 100});
        d.dispatchTouch(TouchPhase::Began, {50, 50});
        change(b, holder);
        d.dispatchTouch(TouchPhase::Ended, {50, 50});
        // A taker that left the tree gets no call at all: its handler's owner may be gone.
        std::vector<std::string> want{"b:began"};
        if (what == "unchanged")
            want.push_back("b:ended");
        else if (what.find("removed") == std::string::npos)
            want.push_back("b:cancelled");
        EXPECT_EQ(log_, want) << what;
        // The button can still be read here even if it was removed, because removed objects are
        // freed only when the frame below runs.
        EXPECT_FALSE(b->isHighlighted()) << what;
        // In the "parent removed" case the panel has no parent any more, so this second removal
        // has to be harmless.
        holder->removeFromParent();
        d.frame(1.0 / 60);
    }
    // One button per entry, each freed: a finished or cancelled touch keeps no reference to its
    // taker.
    EXPECT_EQ(deletions, static_cast<int>(changes.size()));
}

// A finger held across a scene change: the old scene's handlers point into objects that are
// freed with it, so lifting (or moving) must reach none of them.
TEST_F(TouchTest, AFingerHeldAcrossASceneChangeReachesNoHandlerOfTheOldScene) {
    // Both ways a touch can finish are tried, since either could call a stale handler.
    for (TouchPhase lift : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        log_.clear();
        deletions = 0;
        Scene* old = Scene::create();
        d.replaceScene(old);
        d.frame(1.0 / 60);
        auto* b = button(old, "b", {0, 0, 100, 100});
        // Without swallowing, the touch also goes on to the layer behind, so the finger holds a
        // widget and a layer at once and both must be let go.
        b->setSwallowTouches(false);
        auto* layer = Layer::create();
        layer->setTouchEnabled(true);
        // Claims the touch without logging, so anything from the layer in the log would be a call
        // that came after the scene change.
        layer->onTouchBegan = [](Vec2) { return true; };
        layer->onTouchMoved = [](Vec2) { log_.push_back("layer:moved"); };
        layer->onTouchEnded = [](Vec2) { log_.push_back("layer:ended"); };
        layer->onTouchCancelled = [](Vec2) { log_.push_back("layer:cancelled"); };
        old->addChild(layer, -1);
        d.dispatchTouch(TouchPhase::Began, {50, 50});
        ASSERT_EQ(d.touchedWidget(), b);

        d.replaceScene(Scene::create());
        // The old scene is dropped in this frame, with the finger still down.
        d.frame(1.0 / 60);
        EXPECT_EQ(d.touchedWidget(), nullptr);
        EXPECT_EQ(deletions, 1) << "the old scene's button is not kept alive by the finger";
        d.dispatchTouch(TouchPhase::Moved, {60, 60});
        d.dispatchTouch(lift, {60, 60});
        // The button's own Began is the only entry; neither the move nor the lift adds one.
        EXPECT_EQ(log_, std::vector<std::string>{"b:began"});
    }
}

// Only what lies in the visible design area can be touched: a widget parked to the right of
// it, or the part of one that hangs over its edge, takes nothing.
TEST_F(TouchTest, NothingOutsideTheDesignAreaTakesATouch) {
    d.setDesignSize(1136, 640);
    // Spans x 1036 to 1236, so it crosses the right border at 1136. (1100, 50) hits it, but (1136,
    // 50) already misses: the border itself is outside.
    button(scene, "edge", {1036, 0, 200, 100});
    button(scene, "parked", {1400, 0, 100, 100});
    for (auto [p, want] : std::vector<std::pair<Vec2, std::string>>{{{1100, 50}, "edge"},
                                                                    {{1136, 50}, "-"},
                                                                    {{1200, 50}, "-"},
                                                                    {{1450, 50}, "-"},
                                                                    {{1100, -1}, "-"}}) {
        log_.clear();
        EXPECT_EQ(at(p), want) << p.x << "," << p.y;
        EXPECT_EQ(tap(p), want) << p.x << "," << p.y;
        if (want == "-") {
            EXPECT_TRUE(log_.empty()) << p.x;
        }
    }
}

TEST_F(TouchTest, ButtonRemovingItselfInItsCallbackStaysValidUntilTheFrameEnds) {
    auto* b = button(scene, "b", {0, 0, 100, 100});
    std::string seen;
    b->setTouchCallback([&](Widget* sender, TouchPhase p) {
        // Began must leave the button in the tree, or there would be no Ended to test.
        if (p != TouchPhase::Ended) return;
        // This drops the parent's hold on the button while its own callback is still running, so
        // something else must keep it alive for the calls that follow.
        sender->removeFromParent();
        seen = sender->name();  // the object is still whole
        sender->setVisible(false);
    });
    // Queued input is dispatched in the frame's first phase.
    d.queueTouchBegan({50, 50});
    d.queueTouchEnded({50, 50});
    // Queueing alone calls no handler.
    EXPECT_TRUE(seen.empty());
    d.frame(1.0 / 60);
    EXPECT_EQ(seen, "b");
    EXPECT_EQ(scene->childCount(), 0u);
    // The delay lasts no longer than the frame: the button is already destroyed when frame()
    // returns.
    EXPECT_EQ(deletions, 1);
}

TEST_F(TouchTest, InputQueuedByAHandlerWaitsForTheNextFrame) {
    auto* b = button(scene, "b", {0, 0, 100, 100});
    b->setTouchCallback([&](Widget*, TouchPhase p) {
        log_.push_back(phaseName(p));
        // The size limit ends the chain. The first frame logs two entries and queues another pair;
        // the second frame brings the log to four, so nothing more is queued.
        if (p == TouchPhase::Ended && log_.size() < 4) {
            d.queueTouchBegan({50, 50});
            d.queueTouchEnded({50, 50});
        }
    });
    d.queueTouchBegan({50, 50});
    d.queueTouchEnded({50, 50});
    d.frame(1.0 / 60);
    EXPECT_EQ(log_.size(), 2u);
    d.frame(1.0 / 60);
    EXPECT_EQ(log_.size(), 4u);
    // Stopped animation still drains input.
    d.stopAnimation();
    d.queueTouchBegan({50, 50});
    d.frame(1.0 / 60);
    // A lone Began adds the fifth entry and, not being an Ended, queues nothing.
    EXPECT_EQ(log_.size(), 5u);
    // The third call handled input but was not counted as a frame, because animation was stopped.
    EXPECT_EQ(d.frameCount(), 2u);
}

TEST_F(TouchTest, DisabledButtonsPassTouchesAndNonSwallowingWidgetsShare) {
    button(scene, "bottom", {0, 0, 100, 100});
    auto* top = button(scene, "top", {0, 0, 100, 100});
    // "top" has the same z and was added later, so it would win if it were enabled.
    top->setEnabled(false);
    EXPECT_EQ(tap({50, 50}), "bottom");
    top->setEnabled(true);
    top->setSwallowTouches(false);
    log_.clear();
    EXPECT_EQ(tap({50, 50}), "top");
    // The upper widget hears each phase first, and every widget that got Began also gets the end
    // of the touch.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"top:began", "bottom:began", "top:ended", "bottom:ended"}));
}

TEST_F(TouchTest, TouchEnabledLayersHearWhatWidgetsAboveThemLeave) {
    // Logs what one layer hears. The handlers keep a pointer to this object, so it must stay in
    // place and outlive every touch sent to the layer.
    struct Listener {
        std::vector<std::string>* out;
        std::string name;
        // Read again at every Began, so a test can change the answer after attaching.
        bool claim = true;
        void attach(Layer* l) {
            l->setTouchEnabled(true);
            l->onTouchBegan = [this](Vec2) {
                out->push_back(name + ":began");
                return claim;
            };
            l->onTouchEnded = [this](Vec2) { out->push_back(name + ":ended"); };
            l->onTouchCancelled = [this](Vec2) { out->push_back(name + ":cancelled"); };
        }
    };
    Layer* back = Layer::create();
    Layer* front = Layer::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    button(back, "b", {0, 0, 100, 100});
    Listener lb{&log_, "back"}, lf{&log_, "front"};
    lb.attach(back);
    lf.attach(front);

    tap({50, 50});  // front is drawn above the button; the button swallows before back
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began", "b:began", "b:ended", "front:ended"}));
    log_.clear();
    // Away from the button nothing swallows, so both layers hear the touch, the front one first.
    tap({500, 500});
    EXPECT_EQ(log_,
              (std::vector<std::string>{"front:began", "back:began", "front:ended", "back:ended"}));
    log_.clear();
    front->setSwallowTouches(true);
    lf.claim = false;  // a layer that declines doesn't swallow
    tap({500, 500});
    // Having declined, the front layer gets no end of the touch, and the back layer hears it in
    // full.
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began", "back:began", "back:ended"}));
    log_.clear();
    lf.claim = true;
    // The front layer now claims and swallows, so the back layer is silent, and the front layer's
    // Began is the only entry left once it has been removed.
    d.dispatchTouch(TouchPhase::Began, {500, 500});
    front->removeFromParent();
    d.dispatchTouch(TouchPhase::Ended, {500, 500});
    // A layer that left the tree hears nothing more: its owner may be gone.
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began"}));
}

TEST_F(TouchTest, KeysReachKeyEnabledLayersInDrawingOrder) {
    std::vector<std::string> heard;
    // Adds a layer whose key handler logs "name:code". The name is copied into the handler because
    // the parameter is gone by the time a key arrives.
    auto layer = [&](Node* parent, const std::string& name, int z, bool keys) {
        Layer* l = Layer::create();
        l->setKeyEnabled(keys);
        l->keyHandler = [&heard, name](int code) {
            heard.push_back(name + ":" + std::to_string(code));
        };
        parent->addChild(l, z);
        return l;
    };
    // The layers are added in a different order from their z values, so the expected order can
    // only come from drawing order: b (1), a (2) with its child, then c (3).
    Layer* a = layer(scene, "a", 2, true);
    layer(scene, "b", 1, true);
    layer(scene, "mute", 0, false);
    Layer* nested = layer(a, "nested", 0, true);
    nested->setVisible(false);  // keys don't care about visibility
    Layer* c = layer(scene, "c", 3, true);

    d.dispatchKey(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:6", "a:6", "nested:6", "c:6"}));

    // A handler that opens a new layer and closes a later one.
    heard.clear();
    bool once = true;
    a->keyHandler = [&](int code) {
        heard.push_back("a:" + std::to_string(code));
        // True on the first key only, so the second key doesn't add another layer or remove c
        // again.
        if (std::exchange(once, false)) {
            layer(scene, "late", 9, true);
            c->removeFromParent();
        }
    };
    d.queueKey(7);
    d.frame(1.0 / 60);
    // The key in progress skips both changed layers: "late" was added too late for it, and c was
    // removed before its turn.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:7", "a:7", "nested:7"}));
    heard.clear();
    d.dispatchKey(7);
    // The next key sees the new tree, so "late", with z 9, hears it last.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:7", "a:7", "nested:7", "late:7"}));
}

// A hover reaches every listening layer, even under a widget that swallows touches, takes no
// touch and leaves the touch in progress alone; a listener removed by another is skipped.
TEST_F(TouchTest, HoverReachesListeningLayersAndTakesNoTouch) {
    std::vector<std::string> heard;
    auto listen = [&](const std::string& name, int z) {
        Layer* l = Layer::create();
        l->onHover = [&heard, name](Vec2 p) {
            heard.push_back(name + ":" + std::to_string(int(p.x)));
        };
        scene->addChild(l, z);
        return l;
    };
    Layer* under = listen("under", 0);
    button(scene, "cover", {0, 0, 200, 200}, 5);
    Layer* over = listen("over", 9);
    d.queueHover({50, 50});
    d.frame(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"under:50", "over:50"}));
    EXPECT_EQ(d.touchedWidget(), nullptr);
    EXPECT_TRUE(log_.empty());

    heard.clear();
    under->onHover = [&](Vec2) {
        heard.push_back("under");
        over->removeFromParent();
    };
    d.dispatchHover({60, 60});
    EXPECT_EQ(heard, std::vector<std::string>{"under"});
}

}  // namespace

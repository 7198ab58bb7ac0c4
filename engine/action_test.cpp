#include "engine/action.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60;

// Tells when it is really deleted.
class Probe : public Node {
  public:
    explicit Probe(bool* deleted) : deleted_(deleted) {}
    ~Probe() override { *deleted_ = true; }

  private:
    bool* deleted_;
};

class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::shared().reset();
        root_ = Node::create();
    }
    void TearDown() override {
        root_.reset();
        Director::shared().reset();
        drainPool();
    }
    // The action phase and the end of a frame.
    void tick(double dt = kFrame) {
        Director::shared().actions().step(dt);
        drainPool();
    }
    Node* child() {
        Node* n = Node::create();
        root_->addChild(n);
        return n;
    }
    Ptr<Node> root_;
};

// Frame on which delay 0.12, move 0.1, call-back fires, for several frame lengths: the time
// left over by each step flows into the next action.
TEST_F(ActionTest, SequenceLandsWhenTheArithmeticSays) {
    struct Case {
        double dt;
        int frame;
    };
    for (Case c : {Case{kFrame, 14}, Case{1.0 / 30, 7}, Case{0.05, 5}, Case{0.1, 3},
                   Case{1.0 / 144, 32}, Case{0.3, 1}}) {
        SCOPED_TRACE(c.dt);
        Node* n = child();
        int firedAt = 0, frame = 0;
        float xAtCall = 0;
        n->runAction(act::sequence({act::delay(0.12), act::moveTo(0.1, {100, 0}), act::call([&] {
                                        firedAt = frame;
                                        xAtCall = n->position().x;
                                    })}));
        float xBefore = 0;
        for (frame = 1; frame <= 60 && !firedAt; ++frame) {
            tick(c.dt);
            if (!firedAt) xBefore = n->position().x;
        }
        EXPECT_EQ(firedAt, c.frame);
        EXPECT_LT(xBefore, 100);
        EXPECT_FLOAT_EQ(xAtCall, 100);
        EXPECT_EQ(n->runningActionCount(), 0);
        n->removeFromParent();
    }
}

// Durations often come as floats, a little over or under their decimal value.
TEST_F(ActionTest, FloatDurationsEndOnTheirDecimalFrame) {
    const float speed = 0.8f;
    struct Case {
        double seconds;
        int frame;
    };
    for (Case c :
         {Case{0.3f, 18}, Case{0.13f, 8}, Case{1.5f * speed, 72}, Case{5.3f, 318}, Case{0.5, 30}}) {
        SCOPED_TRACE(c.seconds);
        Node* n = child();
        int frame = 0, firedAt = 0;
        n->runAction(act::sequence({act::delay(c.seconds), act::call([&] { firedAt = frame; })}));
        for (frame = 1; frame <= 400 && !firedAt; ++frame) tick();
        EXPECT_EQ(firedAt, c.frame);
        n->removeFromParent();
    }
}

// The same through whole frames of the director, counted from the frame after runAction.
TEST_F(ActionTest, SequenceThroughDirectorFrames) {
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int frame = 0, firedAt = 0;
    n->runAction(act::sequence(
        {act::delay(0.12), act::moveTo(0.1, {50, 50}), act::call([&] { firedAt = frame; })}));
    for (frame = 1; frame <= 30; ++frame) Director::shared().frame(kFrame);
    EXPECT_EQ(firedAt, 14);
    EXPECT_EQ(n->position(), Vec2(50, 50));
}

TEST_F(ActionTest, CallBacksInASequenceRunInOneStepInOrder) {
    Node* n = child();
    std::vector<int> order;
    n->runAction(act::sequence({act::call([&] { order.push_back(1); }), act::callN([&](Node* t) {
                                    EXPECT_EQ(t, n);
                                    order.push_back(2);
                                }),
                                act::hide(), act::call([&] { order.push_back(3); })}));
    EXPECT_TRUE(order.empty());  // nothing runs inside runAction
    tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->runningActionCount(), 0);
}

// A 0.07 s period is 4.2 frames: without carried leftovers it would drift to 5 frames.
TEST_F(ActionTest, ForeverKeepsItsPeriodOverAThousandFrames) {
    Node* n = child();
    std::vector<int> fired;
    int frame = 0;
    n->runAction(act::forever(
        act::sequence({act::delay(0.07), act::call([&] { fired.push_back(frame); })})));
    for (frame = 1; frame <= 1000; ++frame) tick();
    ASSERT_EQ(fired.size(), 238u);  // floor(1000 / 4.2)
    for (std::size_t k = 1; k <= fired.size(); ++k)
        ASSERT_EQ(fired[k - 1], static_cast<int>(std::ceil(4.2 * k - 1e-6))) << "firing " << k;
    EXPECT_EQ(n->runningActionCount(), 1);
}

TEST_F(ActionTest, ForeverOfAnInstantRunsOncePerStep) {
    Node* n = child();
    int calls = 0;
    n->runAction(act::forever(act::call([&] { ++calls; })));
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(calls, 10);
}

// A pulsing or blinking node runs all round long: its periods must not create objects.
TEST_F(ActionTest, ForeverCreatesNoObjectsPerPeriod) {
    Node* n = child();
    n->runAction(act::forever(
        act::sequence({act::scaleTo(0.05, 1.1f), act::scaleTo(0.05, 0.9f), act::call([] {})})));
    tick();
    for (int i = 0; i < 100; ++i) {
        Director::shared().actions().step(kFrame);
        ASSERT_EQ(pooledCount(), 0u) << "frame " << i;
    }
}

// Each pass starts afresh: moveBy re-reads the position, so three passes add up.
TEST_F(ActionTest, RepeatRunsFreshCopiesAndHandsOnItsLeftover) {
    Node* n = child();
    int passes = 0, doneAt = 0, frame = 0;
    n->runAction(act::sequence(
        {act::repeat(act::sequence({act::moveBy(0.1, {10, 0}), act::call([&] { ++passes; })}), 3),
         act::call([&] { doneAt = frame; })}));
    for (frame = 1; frame <= 40; ++frame) tick();
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(doneAt, 18);
    EXPECT_FLOAT_EQ(n->position().x, 30);
}

TEST_F(ActionTest, ParallelLastsAsLongAsItsLongestChild) {
    Node* n = child();
    int doneAt = 0, frame = 0;
    n->runAction(act::sequence(
        {act::parallel({act::delay(0.05), act::moveTo(0.1, {60, 0}), act::fadeOut(0.02)}),
         act::call([&] { doneAt = frame; })}));
    for (frame = 1; frame <= 20; ++frame) {
        tick();
        if (frame == 3) {
            EXPECT_FLOAT_EQ(n->position().x, 30);
            EXPECT_EQ(n->opacity(), 0);
        }
    }
    EXPECT_EQ(doneAt, 6);
}

// "To" actions read their start value when they start, mid-sequence included.
TEST_F(ActionTest, ToActionsInterpolateFromTheirStartValue) {
    Node* n = child();
    n->setPosition(10, 10);
    n->setOpacity(0);
    n->setRotation(90);
    n->runAction(act::moveTo(0.1, {20, 30}));
    n->runAction(act::fadeIn(0.1));
    n->runAction(act::rotateTo(0.1, 0));
    n->runAction(act::scaleTo(0.1, 2, 3));
    Node* m = child();
    n->runAction(act::sequence({act::delay(0.05), act::callN([&](Node*) {
                                    m->setPosition(100, 0);
                                    m->runAction(act::moveBy(0.05, {0, 10}));
                                })}));
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(n->position(), Vec2(15, 20));
    EXPECT_NEAR(n->opacity(), 128, 1);
    EXPECT_FLOAT_EQ(n->rotation(), 45);
    EXPECT_FLOAT_EQ(n->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->scaleY(), 2);
    for (int i = 0; i < 7; ++i) tick();
    EXPECT_EQ(n->position(), Vec2(20, 30));
    EXPECT_EQ(n->opacity(), 255);
    EXPECT_EQ(m->position(), Vec2(100, 10));
}

TEST_F(ActionTest, StoppedActionsNeverCallBack) {
    Node* n = child();
    int calls = 0;
    n->runAction(act::sequence({act::delay(0.1), act::call([&] { ++calls; })}));
    Action* tagged = act::sequence({act::delay(0.1), act::call([&] { calls += 10; })});
    tagged->setTag(7);
    n->runAction(tagged);
    Action* other =
        n->runAction(act::sequence({act::delay(0.1), act::call([&] { calls += 100; })}));
    tick();
    n->stopActionByTag(7);
    EXPECT_EQ(n->runningActionCount(), 2);
    n->stopAction(other);
    EXPECT_EQ(n->runningActionCount(), 1);
    n->stopAllActions();
    EXPECT_EQ(n->runningActionCount(), 0);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, RemovingWithCleanupStopsTheSubtreesActions) {
    Node* n = child();
    Node* grandchild = Node::create();
    n->addChild(grandchild);
    int calls = 0;
    grandchild->runAction(act::sequence({act::delay(0.05), act::call([&] { ++calls; })}));
    tick();
    n->removeFromParent();
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::shared().actions().size(), 0u);
}

// The rest of the sequence must not run, and the node stays valid until the frame ends.
TEST_F(ActionTest, CallBackRemovingItsOwnNodeEndsTheSequence) {
    bool deleted = false;
    Node* n = make<Probe>(&deleted);
    root_->addChild(n);
    int after = 0;
    n->runAction(act::sequence({act::delay(0.05), act::callN([&](Node* t) {
                                    t->removeFromParent();
                                    EXPECT_FALSE(deleted);
                                    t->setPosition(1, 1);  // still a live object
                                }),
                                act::call([&] { ++after; }), act::moveTo(0.1, {5, 5})}));
    for (int i = 0; i < 10 && !deleted; ++i) tick();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(root_->childCount(), 0u);
}

TEST_F(ActionTest, RemoveSelfInsideNestedComposites) {
    bool deleted = false;
    Node* n = make<Probe>(&deleted);
    root_->addChild(n);
    int after = 0;
    n->runAction(act::forever(act::sequence(
        {act::parallel({act::delay(0.02), act::sequence({act::delay(0.01), act::removeSelf(),
                                                         act::call([&] { ++after; })})}),
         act::call([&] { ++after; })})));
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, RemoveSelfWithoutCleanupKeepsOtherActions) {
    Node* n = child();
    Ptr<Node> keep(n);
    int calls = 0;
    n->runAction(act::sequence({act::delay(0.1), act::call([&] { ++calls; })}));
    n->runAction(act::removeSelf(false));
    tick();
    EXPECT_EQ(n->parent(), nullptr);
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, CallBackRestartingItsNodesActions) {
    Node* n = child();
    int later = 0, rest = 0;
    n->runAction(act::sequence({act::callN([&](Node* t) {
                                    t->stopAllActions();
                                    t->runAction(act::call([&] { ++later; }));
                                }),
                                act::call([&] { ++rest; })}));
    tick();
    EXPECT_EQ(rest, 0);
    EXPECT_EQ(later, 0);  // added during the step: runs on the next one
    EXPECT_EQ(n->runningActionCount(), 1);
    tick();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(rest, 0);
}

// A running action keeps its node alive even when nothing else does.
TEST_F(ActionTest, RunningActionRetainsItsTarget) {
    bool deleted = false;
    Node* n = make<Probe>(&deleted);
    int calls = 0;
    n->runAction(act::sequence({act::delay(0.05), act::call([&] { ++calls; })}));
    for (int i = 0; i < 2; ++i) tick();
    EXPECT_FALSE(deleted);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(deleted);
}

TEST_F(ActionTest, FramesShowEachPictureInTurn) {
    ImageView* iv = ImageView::create();
    root_->addChild(iv);
    iv->runAction(act::forever(act::frames({"c1.png", "c2.png", "c3.png"}, true, 0.1)));
    EXPECT_EQ(iv->picture().name, "c1.png");
    EXPECT_TRUE(iv->picture().fromSheet);
    std::vector<std::string> seen;
    for (int i = 1; i <= 36; ++i) {
        tick();
        if (i % 6 == 5) seen.push_back(iv->picture().name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c1.png", "c2.png", "c3.png", "c1.png", "c2.png",
                                              "c3.png"}));
}

TEST_F(ActionTest, DurationsOfComposites) {
    Ptr<Action> s(act::sequence({act::delay(0.1), act::parallel({act::delay(0.2), act::delay(0.3)}),
                                 act::repeat(act::delay(0.1), 3), act::call([] {})}));
    EXPECT_NEAR(s->duration(), 0.7, 1e-12);
    Ptr<Action> f(act::forever(act::delay(1)));
    EXPECT_TRUE(std::isinf(f->duration()));
}

// Finished actions go back to free lists by size and the next ones reuse that memory: a card
// move costs no heap once the lists are warm. Their destructors still run (a call-back's
// captures are released), and every block handed out comes back.
TEST_F(ActionTest, RecycledActionsReuseMemoryAndRunDestructors) {
    auto token = std::make_shared<int>(0);
    auto build = [&] {
        return act::sequence({act::moveTo(0.05, {10, 0}), act::delay(0.02),
                              act::parallel({act::fadeOut(0.03), act::scaleTo(0.03, 2)}),
                              act::call([token, pad = std::array<double, 6>{}] { ++*token; }),
                              act::callN([token](Node*) { ++*token; })});
    };
    const std::size_t inUse = detail::recycleStats().inUse;
    Node* n = child();
    Action* first = build();
    n->runAction(first);
    EXPECT_GT(detail::recycleStats().inUse, inUse);
    EXPECT_EQ(token.use_count(), 3);  // held by the two call-backs
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(*token, 2);
    EXPECT_EQ(token.use_count(), 1);  // their captures went with them
    EXPECT_EQ(detail::recycleStats().inUse, inUse);

    // The same shape again is served whole from the free lists.
    const detail::RecycleStats before = detail::recycleStats();
    Action* second = build();
    const detail::RecycleStats after = detail::recycleStats();
    EXPECT_EQ(after.fromHeap, before.fromHeap);
    EXPECT_EQ(after.reused - before.reused, after.inUse - before.inUse);
    EXPECT_GE(after.reused - before.reused, 8u);  // 8 actions and 2 child lists
    n->runAction(second);
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(*token, 4);
    EXPECT_EQ(detail::recycleStats().inUse, inUse);

    // An action stopped half-way and one never run are given back all the same.
    n->runAction(build());
    tick();
    n->stopAllActions();
    { Ptr<Action> unused(build()); }
    drainPool();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(detail::recycleStats().inUse, inUse);
    EXPECT_EQ(*token, 4);

    // The last block given back is the next one handed out.
    const void* freed = first = act::delay(0.1);
    { Ptr<Action> once(first); }
    drainPool();
    EXPECT_EQ(static_cast<const void*>(act::delay(0.2)), freed);
    drainPool();
}

// A capture too big for any size class takes the heap and gives it back; clones of composites
// own fresh children.
TEST_F(ActionTest, LargeCallBacksAndClonesAreFreedToo) {
    const std::size_t inUse = detail::recycleStats().inUse;
    std::array<char, 1000> big{};
    big[999] = 7;
    int seen = 0;
    Node* n = child();
    n->runAction(act::repeat(
        act::sequence({act::delay(0.02), act::call([big, &seen] { seen += big[999]; })}), 3));
    Ptr<Action> proto(act::sequence({act::delay(0.01), act::callN([&seen](Node*) { ++seen; })}));
    n->runAction(proto->clone());
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(seen, 22);
    proto.reset();
    drainPool();
    EXPECT_EQ(detail::recycleStats().inUse, inUse);
}

}  // namespace
TEST_F(ActionTest, DecorationPausedWhileHiddenResumesWhereItStopped) {
    Node* blink = child();
    Node* plain = child();
    int blinks = 0, plains = 0;
    blink->setPausedWhileHidden(true);
    blink->runAction(act::forever(act::sequence({act::delay(0.05), act::call([&] { ++blinks; })})));
    plain->runAction(act::forever(act::sequence({act::delay(0.05), act::call([&] { ++plains; })})));
    blink->setVisible(false);
    plain->setVisible(false);
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(blinks, 0);   // waits while hidden
    EXPECT_EQ(plains, 10);  // an ordinary action runs hidden or not
    blink->setVisible(true);
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(blinks, 10);
    EXPECT_EQ(blink->runningActionCount(), 1);
}

}  // namespace eng

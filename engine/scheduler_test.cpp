#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60;

class Counter : public Node {
  public:
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    float lastDt = 0;
    std::function<void()> onUpdate;
};

class SchedulerTest : public ::testing::Test {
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
    void tick() {
        Director::shared().scheduler().step(kFrame);
        drainPool();
    }
    Counter* counter() {
        auto* c = make<Counter>();
        root_->addChild(c);
        return c;
    }
    Ptr<Node> root_;
};

// Firing frames of timed calls: (interval, repeat, delay) → the frames within 100.
TEST_F(SchedulerTest, TimedCallsFireOnTheirFrames) {
    struct Case {
        float interval;
        int repeat;
        float delay;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0, 0, 5.0f / 6, {50}},                            // once, after its delay
        {0, 0, 1.3f, {78}},                                // 1.3f is a little over 1.3
        {0.25f, 2, 0, {15, 30, 45}},                       // no delay: first after one interval
        {0.25f, 1, 0.5f, {30, 45}},                        // delay, then every interval
        {0, 2, 0, {1, 2, 3}},                              // every frame, three times
        {0.0625f, -1, 0, {4, 8, 12, 15, 19, 23, 27, 30}},  // 3.75 frames: carried, no drift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        Node* n = counter();
        std::vector<int> fired;
        int frame = 0;
        n->schedule(
            "k", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 100; ++frame) tick();
        fired.resize(std::min(fired.size(), c.frames.size() + (c.repeat < 0 ? 0 : 1)));
        EXPECT_EQ(fired, c.frames);
        EXPECT_EQ(n->isScheduled("k"), c.repeat < 0);
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceAtFiveSecondsFiresOnFrame300) {
    Node* n = counter();
    int at = 0, frame = 0;
    n->scheduleOnce(
        "later", [&](float) { at = frame; }, 5.0f);
    for (frame = 1; frame <= 400; ++frame) tick();
    EXPECT_EQ(at, 300);
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameFromTheNextOne) {
    Counter* a = counter();
    Counter* b = counter();
    a->scheduleUpdate();
    a->scheduleUpdate();  // no second entry
    // Scheduled during a step: first called on the next step.
    a->onUpdate = [&] {
        if (a->updates == 1) b->scheduleUpdate();
    };
    tick();
    EXPECT_EQ(a->updates, 1);
    EXPECT_FLOAT_EQ(a->lastDt, static_cast<float>(kFrame));
    EXPECT_EQ(b->updates, 0);
    tick();
    EXPECT_EQ(b->updates, 1);
    a->unscheduleUpdate();
    tick();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 2);
}

// Updates run in the order scheduled; one that removes a later node stops it at once.
TEST_F(SchedulerTest, RemovalDuringAStepMarksEntriesDead) {
    Counter* a = counter();
    Counter* b = counter();
    Ptr<Counter> keepB(b);
    int timed = 0;
    a->scheduleUpdate();
    b->scheduleUpdate();
    b->schedule("t", [&](float) { ++timed; });
    a->onUpdate = [&] { b->removeFromParent(); };
    tick();
    EXPECT_EQ(b->updates, 0);
    EXPECT_EQ(timed, 0);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(a->updates, 6);
    EXPECT_EQ(Director::shared().scheduler().size(), 1u);
}

TEST_F(SchedulerTest, CallUnschedulingOrReschedulingItself) {
    Node* n = counter();
    int first = 0, second = 0;
    n->schedule("k", [&](float) {
        ++first;
        n->schedule("k", [&](float) { ++second; });  // same key replaces, from the next step
    });
    Node* m = counter();
    int selfStop = 0;
    m->schedule("s", [&](float) {
        ++selfStop;
        m->unschedule("s");
    });
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(selfStop, 1);
    EXPECT_FALSE(m->isScheduled("s"));
    EXPECT_TRUE(n->isScheduled("k"));
}

// A node whose last holder lets go inside its own call is deleted only at the frame's end,
// and its destructor takes its entries out.
TEST_F(SchedulerTest, NodeDestroyedAfterItsCall) {
    Ptr<Counter> c(make<Counter>());
    Counter* raw = c.get();
    int calls = 0;
    raw->schedule("k", [&](float) {
        ++calls;
        c.reset();
    });
    raw->scheduleUpdate();
    tick();
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Director::shared().scheduler().size(), 0u);
}

}  // namespace
}  // namespace eng

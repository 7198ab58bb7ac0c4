/*
 * Exercises the shared notification centre, mostly with observers that change the list while a
 * post is running, and the replaceable clock source. Observers are keyed by the address of a local
 * or of a Listener and write to the test's locals, so the fixture clears the centre on both sides
 * of each test.
 */
#include "engine/notify.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"

namespace eng {
namespace {

// Observes "ping" for as long as it lives, as the game's layers do.
class Listener {
  public:
    // The registered function captures this, so it must not outlive the object; the destructor
    // removes it under the same key.
    explicit Listener(std::vector<int>& log, int id) : log_(log), id_(id) {
        Notifications::shared().add(this, "ping", [this](Ref*) { log_.push_back(id_); });
    }
    ~Listener() { Notifications::shared().removeAll(this); }

  private:
    std::vector<int>& log_;
    int id_;
};

class NotifyTest : public ::testing::Test {
  protected:
    void SetUp() override { Notifications::shared().clear(); }
    void TearDown() override {
        Notifications::shared().clear();
        drainPool();
    }
    Notifications& nc = Notifications::shared();
};

TEST_F(NotifyTest, PostReachesObserversOfThatNameWithTheObject) {
    Ptr<Node> obj(Node::create());
    int owner = 0;
    std::vector<Ref*> got;
    nc.add(&owner, "video", [&](Ref* r) { got.push_back(r); });
    // Would add a stray null to got if post ignored the name.
    nc.add(&owner, "other", [&](Ref*) { got.push_back(nullptr); });
    nc.post("video", obj.get());
    nc.post("video");
    EXPECT_EQ(got, (std::vector<Ref*>{obj.get(), nullptr}));
    EXPECT_EQ(nc.observerCount("video"), 1u);
    nc.remove(&owner, "video");
    EXPECT_EQ(nc.observerCount("video"), 0u);
    EXPECT_EQ(nc.observerCount("other"), 1u);
}

TEST_F(NotifyTest, ObserverDestroyedBeforeThePostIsNotCalled) {
    std::vector<int> log;
    auto a = std::make_unique<Listener>(log, 1);
    auto b = std::make_unique<Listener>(log, 2);
    a.reset();
    nc.post("ping");
    EXPECT_EQ(log, (std::vector<int>{2}));
}

// One observer's call destroys another owner (a dialog closing its parent): the destroyed one
// is not called in that post, nor later.
TEST_F(NotifyTest, RemovalDuringPostTakesEffectAtOnce) {
    std::vector<int> log;
    std::unique_ptr<Listener> victim;
    int killer = 0;
    // victim is captured by reference and still empty here; it is filled before the post.
    nc.add(&killer, "ping", [&](Ref*) {
        log.push_back(1);
        victim.reset();
        // Only marks the entry dead, so the lambda and its captures last until the post has
        // finished.
        nc.removeAll(&killer);  // and itself, while its own function runs
    });
    victim = std::make_unique<Listener>(log, 2);  // observes after the killer
    nc.post("ping");
    EXPECT_EQ(log, (std::vector<int>{1}));
    nc.post("ping");
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(nc.observerCount("ping"), 0u);
}

TEST_F(NotifyTest, ObserversAddedDuringPostWaitForTheNextPost) {
    // inner serves both as the owner key and as the call counter of the second observer.
    int owner = 0, inner = 0, outerCalls = 0;
    nc.add(&owner, "ping", [&](Ref*) {
        // The condition adds the observer once; otherwise the second post would register another.
        if (++outerCalls == 1) nc.add(&inner, "ping", [&](Ref*) { ++inner; });
    });
    nc.post("ping");
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(nc.observerCount("ping"), 2u);
    nc.post("ping");
    EXPECT_EQ(inner, 1);
}

TEST_F(NotifyTest, NestedPosts) {
    int owner = 0;
    std::vector<std::string> log;
    nc.add(&owner, "outer", [&](Ref*) {
        log.push_back("outer");
        nc.post("inner");
        // The inner post has returned but the outer one has not, so this only marks the entry. The
        // second outer post then finds no inner observer, hence three log entries and not four.
        nc.remove(&owner, "inner");
    });
    nc.add(&owner, "inner", [&](Ref*) { log.push_back("inner"); });
    nc.post("outer");
    nc.post("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer"}));
}

TEST(ClockTest, InjectedSourceAndBack) {
    Clock::set([] { return int64_t{1234567890}; });
    EXPECT_EQ(Clock::now(), 1234567890);
    // Null brings back the default source; otherwise the fixed time would stay in force for later
    // tests in this process.
    Clock::set(nullptr);
    EXPECT_GT(Clock::now(), int64_t{1700000000});
}

}  // namespace
}  // namespace eng

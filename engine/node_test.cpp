/*
 * Checks the node tree through records that its nodes leave behind. Probe and ProbeScene append
 * their life-cycle calls to events and count their destructions in deletions; Probe also logs its
 * draw calls in drawn. These records are shared by the tests, so the fixture empties them, and
 * resets the shared Director, before each one. Nodes come from make with a count of 0 and wait in
 * a pool, so a test that needs one to outlive a drain or a removal holds it in a Ptr or keeps it
 * in a tree.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/widgets.h"

using namespace eng;

namespace {

// Counts Probe and ProbeScene objects only; plain nodes, and scenes from Scene::create, leave it
// alone.
int deletions = 0;
std::vector<std::string> events;

// Records its life cycle and its deletion.
struct Probe : Node {
    explicit Probe(std::string n = "") { setName(std::move(n)); }
    ~Probe() override { ++deletions; }
    // Logs before calling the base, so whatever the base call sets off is logged after this node's
    // own entry.
    void onEnter() override {
        events.push_back("enter " + name());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        events.push_back("finish " + name());
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        events.push_back("exit " + name());
        Node::onExit();
    }
    // draw is const and the order across siblings is what matters, so the names go to one static
    // list instead of a field of each probe.
    void draw(Canvas&, const Affine&, float) const override { drawn.push_back(name()); }
    static std::vector<std::string> drawn;
};
std::vector<std::string> Probe::drawn;

// A running scene must be a Scene, so this repeats Probe's records on that base and feeds the same
// two globals.
struct ProbeScene : Scene {
    explicit ProbeScene(std::string n) { setName(std::move(n)); }
    ~ProbeScene() override { ++deletions; }
    void onEnter() override {
        events.push_back("enter " + name());
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        events.push_back("finish " + name());
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        events.push_back("exit " + name());
        Scene::onExit();
    }
};

// Records clip pushes and pops and the opacity each picture is drawn at.
struct RecordingCanvas : Canvas {
    std::vector<std::string> log;
    void drawPicture(const Picture& p, const Affine&, Size, float op, Color3) override {
        // Opacity is logged as a rounded whole percentage, which lets the logs be compared as
        // exact strings.
        log.push_back(p.name + "@" + std::to_string(int(op * 100 + 0.5f)));
    }
    void drawPictureRegion(const Picture&, Rect, const Affine&, Size, float) override {}
    void fillRect(const Affine&, Size, Color3, float) override { log.push_back("fill"); }
    void drawText(const std::string&, const TextStyle&, const Affine&, Size, float) override {}
    void pushClip(const Rect&) override { log.push_back("push"); }
    void popClip() override { log.push_back("pop"); }
};

class NodeTest : public ::testing::Test {
  protected:
    // The Director is reset first: anything that sets off in leftover nodes is recorded before the
    // counters are emptied, not after.
    void SetUp() override {
        Director::shared().reset();
        deletions = 0;
        events.clear();
        Probe::drawn.clear();
    }
    // The drain follows the reset so that nodes the Director lets go of are deleted here and not
    // during the next test.
    void TearDown() override {
        Director::shared().reset();
        drainPool();
    }
    static void frame() { Director::shared().frame(1.0 / 60); }
};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->children()) out.push_back(c->name());
    return out;
}

TEST_F(NodeTest, FloatingObjectsLiveUntilThePoolDrains) {
    auto* n = make<Probe>();
    EXPECT_EQ(n->refCount(), 0);
    EXPECT_GE(pooledCount(), 1u);
    {
        // The count goes to 1 here and back to 0 at the end of the block. Neither step deletes, so
        // n can still be used after the block until the next drain.
        Ptr<Probe> keep(n);
        drainPool();
        EXPECT_EQ(deletions, 0);  // retained
    }
    EXPECT_EQ(deletions, 0);  // released to 0, but only the pool deletes
    drainPool();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(pooledCount(), 0u);
}

TEST_F(NodeTest, NodeRemovedInsideItsOwnCallbackStaysValidUntilFrameEnd) {
    auto* scene = Scene::create();
    Director::shared().runWithScene(scene);
    auto* n = make<Probe>("n");
    scene->addChild(n);
    int calls = 0;
    bool sawParentCleared = false;
    // The function unschedules itself while it runs, because removeFromParent cleans up by
    // default. It captures locals by reference, so they must outlive the frames below.
    n->schedule("self", [&](float) {
        ++calls;
        n->removeFromParent();
        // Still a valid object: its fields can be read and written.
        n->setTag(7);
        // The result goes into a local because n is already deleted when frame() returns.
        sawParentCleared = n->parent() == nullptr && n->tag() == 7 && !n->isRunning();
        EXPECT_EQ(deletions, 0);
    });
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawParentCleared);
    EXPECT_EQ(deletions, 1);  // drained at the end of the same frame
    frame();
    EXPECT_EQ(calls, 1);  // the removal with cleanup unscheduled it
}

TEST_F(NodeTest, ReplacedSceneExitsAndIsDeletedAfterTheFrame) {
    auto& d = Director::shared();
    auto* first = make<ProbeScene>("A");
    auto* child = make<Probe>("a1");
    auto* grandchild = make<Probe>("a2");
    // The subtree is put together before the scene runs, so a single runWithScene enters three
    // levels at once.
    child->addChild(grandchild);
    first->addChild(child);
    d.runWithScene(first);
    // The whole tree enters, parents first, before the first node is told that the transition
    // finished.
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "enter a1", "enter a2", "finish A",
                                                "finish a1", "finish a2"}));
    int ticks = 0;
    grandchild->schedule("tick", [&](float) { ++ticks; });
    events.clear();

    auto* second = make<ProbeScene>("B");
    second->addChild(make<Probe>("b1"));
    d.replaceScene(second);
    EXPECT_EQ(d.runningScene(), first);  // only recorded
    EXPECT_TRUE(d.hasPendingScene());
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(d.runningScene(), second);
    EXPECT_FALSE(d.hasPendingScene());
    EXPECT_EQ(ticks, 1);  // phase 2 ran before the replacement
    // The old scene has left completely before the new one enters, so the two are never in the
    // running state together.
    EXPECT_EQ(events, (std::vector<std::string>{"exit A", "exit a1", "exit a2", "enter B",
                                                "enter b1", "finish B", "finish b1"}));
    EXPECT_EQ(deletions, 3);  // A, a1 and a2, in the same frame's drain
    frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(deletions, 3);
}

TEST_F(NodeTest, SchedulesOfARemovedSubtreeStopOnlyWithCleanup) {
    auto* scene = Scene::create();
    Director::shared().runWithScene(scene);
    auto* keep = make<Probe>("keep");
    auto* drop = make<Probe>("drop");
    // Without this hold, keep would lose its last reference on removal and be deleted with its
    // leaf at the end of the frame.
    Ptr<Probe> hold(keep);
    int keptTicks = 0, droppedTicks = 0;
    auto* keptLeaf = make<Probe>();
    auto* droppedLeaf = make<Probe>();
    keep->addChild(keptLeaf);
    drop->addChild(droppedLeaf);
    keptLeaf->schedule("t", [&](float) { ++keptTicks; });
    droppedLeaf->schedule("t", [&](float) { ++droppedTicks; });
    scene->addChild(keep);
    scene->addChild(drop);
    frame();
    scene->removeChild(keep, false);
    scene->removeChild(drop, true);
    frame();
    frame();
    // One frame before the removal and two after it make 3 ticks. The leaf kept ticking outside
    // the running scene: a timed call depends on cleanup, not on isRunning. The cleaned-up leaf
    // stays at the 1 tick of the first frame.
    EXPECT_EQ(keptTicks, 3);
    EXPECT_EQ(droppedTicks, 1);
    EXPECT_FALSE(keptLeaf->isRunning());
    EXPECT_EQ(deletions, 2);  // drop and its leaf; keep is held
}

TEST_F(NodeTest, DeepAndWideTreesAreFreedWhole) {
    auto* scene = Scene::create();
    Director::shared().runWithScene(scene);
    Node* top = make<Probe>();
    Node* n = top;
    int made = 1;
    // Each level adds four leaves and one link to the next, so made ends at 1 + 500 × 5 = 2501 and
    // the tree is 501 levels deep. Freeing or exiting it must cope with that depth.
    for (int depth = 0; depth < 500; ++depth) {
        // The leaves get z 0, 1, 2 and 0, and the link added after them has z 0. It therefore
        // lands third of five, and the deep branch hangs from the middle of the children.
        for (int i = 0; i < 4; ++i, ++made) n->addChild(make<Probe>(), i % 3);
        auto* next = make<Probe>();
        ++made;
        n->addChild(next);
        n = next;
    }
    scene->addChild(top);
    // Adding top to the running scene has just logged its enter events; they must go for the count
    // of exits below to be exact.
    events.clear();
    frame();
    EXPECT_EQ(deletions, 0);
    top->removeFromParent();
    EXPECT_EQ(static_cast<int>(events.size()), made);  // every node exited
    frame();
    EXPECT_EQ(deletions, made);
    EXPECT_EQ(pooledCount(), 0u);
}

TEST_F(NodeTest, ChildrenDrawByZThenInsertion) {
    auto* p = Node::create();
    Ptr<Node> hold(p);
    for (auto [name, z] : {std::pair{"a", 1}, {"b", 0}, {"c", 1}, {"d", -2}, {"e", 0}})
        p->addChild(make<Probe>(name), z);
    // d has the lowest z. b and e share 0, a and c share 1, and each pair keeps the order in which
    // it was added.
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

    // Reordering counts as a fresh insertion among equal z.
    p->reorderChild(p->children()[1], 1);  // b
    // b goes from z 0 to 1 and lands behind a and c, although it was added before c.
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    p->children()[0]->setLocalZOrder(5);  // d
    EXPECT_EQ(names(p), (std::vector<std::string>{"e", "a", "c", "b", "d"}));

    RecordingCanvas canvas;
    p->visit(canvas, Affine{}, 1.0f);
    EXPECT_EQ(Probe::drawn, (std::vector<std::string>{"e", "a", "c", "b", "d"}));

    // The order holds as children move down, leave and come back.
    p->children()[4]->setLocalZOrder(-3);  // d
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    // The hold keeps c alive while it has no parent, so that it can be added again.
    Ptr<Node> c(p->children()[3]);
    p->removeChild(c.get());
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "a", "b"}));
    // The z given here replaces c's former 1, and the new insertion puts it behind e, which also
    // has 0.
    p->addChild(c.get(), 0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "c", "a", "b"}));
}

TEST_F(NodeTest, ChildByTagIsTheFirstInDrawingOrder) {
    auto* p = Node::create();
    Ptr<Node> hold(p);
    // Added first but drawn last of the three, so a search in insertion order would wrongly return
    // this one.
    p->addChild(make<Probe>("late"), 5, 9);
    p->addChild(make<Probe>("early"), 1, 9);
    p->addChild(make<Probe>("other"), 0, 3);
    EXPECT_EQ(p->getChildByTag(9)->name(), "early");
    EXPECT_EQ(p->getChildByTag(42), nullptr);
    // Only the first match goes, which leaves the other child with tag 9 to be found next.
    p->removeChildByTag(9);
    EXPECT_EQ(p->getChildByTag(9)->name(), "late");
    // addChild without z keeps the child's own z and tag
    auto* q = make<Probe>("q");
    q->setLocalZOrder(3);
    q->setTag(4);
    p->addChild(q);
    EXPECT_EQ(q->localZOrder(), 3);
    EXPECT_EQ(p->getChildByTag(4), q);
}

TEST_F(NodeTest, AddingANodeThatAlreadyHasAParentOrItsAncestorIsRefused) {
    auto* a = Node::create();
    auto* b = Node::create();
    Ptr<Node> ha(a), hb(b);
    auto* c = make<Probe>("c");
    a->addChild(c);
    b->addChild(c);  // already has a parent
    EXPECT_EQ(c->parent(), a);
    EXPECT_EQ(b->childCount(), 0u);
    // a has no parent, so only the check for ancestors can refuse this. A cycle of parents
    // retaining their children would never be freed.
    c->addChild(a);  // would be a cycle
    EXPECT_EQ(c->childCount(), 0u);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(NodeTest, VisitSkipsHiddenSubtreesCascadesOpacityAndClips) {
    struct Pic : ImageView {
        explicit Pic(const std::string& n) { loadPicture(n, false); }
    };
    auto* root = Panel::create();
    Ptr<Node> hold(root);
    root->setOpacity(128);
    root->setClipping(true);
    auto* shown = make<Pic>("shown.png");
    shown->setOpacity(128);
    auto* hidden = make<Pic>("hidden.png");
    hidden->setVisible(false);
    // This picture is itself visible, so its absence from the log shows that hiding a node skips
    // its whole subtree.
    hidden->addChild(make<Pic>("under_hidden.png"));
    root->addChild(shown);
    root->addChild(hidden);
    RecordingCanvas canvas;
    root->visit(canvas, Affine{}, 1.0f);
    // Root and child each have opacity 128: 128/255 × 128/255 is about 0.252, logged as 25. The
    // clip opens before the child is drawn and closes after it.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"push", "shown.png@25", "pop"}));
}

TEST_F(NodeTest, GeometryOfAScaledRotatedAnchoredChild) {
    auto* parent = Node::create();
    Ptr<Node> hold(parent);
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint(0.5f, 0.5f);
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    auto near = [](Vec2 a, Vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    // The quarter turn swaps 40 × 20 into 20 × 40 around the anchor at (10,10), so the box starts
    // at (10 - 10, 10 - 20) = (0,-10).
    Rect local = child->boundingBox();
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, -10, 1e-3);
    EXPECT_NEAR(local.width, 20, 1e-3);
    EXPECT_NEAR(local.height, 40, 1e-3);
    // The parent doubles the local box and shifts it by (100,50): x is 0 × 2 + 100, y is -10 × 2 +
    // 50 = 30, and the size becomes 40 × 80.
    Rect world = child->worldBoundingBox();
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 30, 1e-3);
    EXPECT_NEAR(world.width, 40, 1e-3);
    EXPECT_NEAR(world.height, 80, 1e-3);
    // The content's left edge turns upwards: its bottom-left corner ends up at the top left.
    EXPECT_TRUE(near(child->toWorld({0, 0}), {100, 110}));
    // The bottom-right corner lies (20,-10) from the anchor. Turned clockwise that is (-10,-20),
    // so (0,-10) in the parent and (100,30) in the world.
    EXPECT_TRUE(near(child->toWorld({40, 0}), {100, 30}));
    EXPECT_TRUE(
        near(child->toWorld({20, 10}), {120, 70}));  // the anchor, at 2 × (10,10) + (100,50)
    EXPECT_TRUE(
        near(child->toLocal({131, 42}), child->worldTransform().inverse().apply({131, 42})));
    EXPECT_TRUE(near(child->toWorld(child->toLocal({131, 42})), {131, 42}));

    // A collapsed node maps nothing inside itself.
    child->setScale(0);
    // Scale 0 has no inverse. The point tested is where the anchor sits in the world, the
    // likeliest to be taken for a hit, and it must still fall outside the content.
    Vec2 p = child->toLocal({120, 70});
    EXPECT_FALSE(Rect(0, 0, 40, 20).contains(p));
}

}  // namespace

/*
 * Implements the scene tree: ownership of children, drawing order, enter and exit call-backs,
 * transforms and drawing. A parent retains its children and keeps them sorted by drawsBefore, so
 * the sort key of an attached node changes only through its parent. Entering, exiting and drawing
 * run down the tree, while worldTransform climbs it through the parent links. Actions and timed
 * calls live in the shared director's action list and scheduler, registered for the node, and
 * cleanup withdraws both for a whole subtree.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/widgets.h"

namespace eng {

namespace {
unsigned nextOrder = 0;  // insertion stamps shared by all parents
}

Node::Node() = default;

Node::~Node() {
    treeChanged();  // nothing may keep a pointer to a node that is gone
    // Scheduler entries refer to nodes raw; never leave one behind.
    Director::shared().scheduler().unscheduleAll(this);
    std::vector<Node*> old;
    // The list is emptied before the first release, so code run by a child's destructor does not
    // find a half-released list here.
    old.swap(children_);
    for (Node* c : old) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->z_ : 0);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int z, int tag) {
    // Adding is not a move: a node must leave its old parent first, and a refused call changes
    // nothing.
    if (!child || child == this || child->parent_) {
        logLine("Node", "addChild ignored: null, self or already has a parent");
        return;
    }
    // child has no parent at this point, so it can only match the root of the tree this node is
    // in.
    for (const Node* p = this; p; p = p->parent_)
        if (p == child) {
            logLine("Node", "addChild ignored: would make a cycle");
            return;
        }
    child->retain();
    child->parent_ = this;
    // The sort key must be final before the insertion below, which compares by it.
    child->z_ = z;
    child->tag_ = tag;
    child->order_ = ++nextOrder;
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore),
                     child);
    treeChanged();
    // Comes last because onEnter may change the tree; by now the child is linked and in its sorted
    // place.
    if (running_) child->enterTree();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto it = findChild(child);
    if (it == children_.end()) return;
    // Detach first so call-backs in onExit see a consistent tree; the release is deferred to
    // the pool, so the child stays valid for whoever is still using it this frame.
    children_.erase(it);
    child->parent_ = nullptr;
    treeChanged();
    if (child->running_) child->exitTree();
    // Follows the exit, so actions and timed calls started in onExit are withdrawn too. When
    // cleanupChild is false they stay registered.
    if (cleanupChild) child->cleanup();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Node*> old;
    old.swap(children_);
    // Every child is unlinked before the first call-back, so an onExit does not find siblings
    // still attached.
    for (Node* c : old) c->parent_ = nullptr;
    treeChanged();
    for (Node* c : old) {
        if (c->running_) c->exitTree();
        if (cleanupChildren) c->cleanup();
        c->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children())
        if (c->tag_ == tag) return c;
    return nullptr;
}

std::vector<Node*>::iterator Node::findChild(const Node* child) {
    // The children are sorted by a key no two share.
    auto it = std::lower_bound(children_.begin(), children_.end(), child, drawsBefore);
    // The linear search covers a child whose key no longer matches its place; end() then means
    // that it is not in the list.
    return it != children_.end() && *it == child
               ? it
               : std::find(children_.begin(), children_.end(), child);
}

void Node::moveChild(Node* child, int z, unsigned order) {
    // Found and erased under the old key, then inserted under the new one. Changing z_ first would
    // break the order the binary search relies on.
    auto it = findChild(child);
    if (it != children_.end()) children_.erase(it);
    child->z_ = z;
    child->order_ = order;
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore),
                     child);
    treeChanged();
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // Counts as a fresh insertion among siblings of the same z.
    moveChild(child, z, ++nextOrder);
}

// Keeps the insertion stamp, unlike reorderChild. If A was added before B and A's z changes to
// B's, A still draws before B; reorderChild would put it after.
void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    if (parent_)
        parent_->moveChild(this, z, order_);
    else
        z_ = z;
}

void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return asScene(const_cast<Node*>(n));
}

// Position places the anchor point; rotation is clockwise in a y-up space.
Affine Node::localTransform() const {
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Affine t;
    t.a = cs * scaleX_;
    // The minus sign makes the rotation clockwise: at 90 degrees and scale 1 the point (1, 0) goes
    // to about (0, -1).
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // The anchor is a fraction of the size, and the translation puts that point on pos_. With size
    // 100 x 40, anchor (0.5, 0.5), position (200, 100) and no rotation or scaling, tx is 150 and
    // ty is 80.
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    t.tx = pos_.x - (t.a * ax + t.c * ay);
    t.ty = pos_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::worldTransform() const {
    Affine t = localTransform();
    // Runs from the nearest parent outwards, since then applies its argument last.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localTransform());
    return t;
}

Vec2 Node::toWorld(Vec2 local) const {
    return worldTransform().apply(local);
}

// If this node has a scale of 0, the inverse yields NaN coordinates, and Rect::contains is false
// for them.
Vec2 Node::toLocal(Vec2 world) const {
    return worldTransform().inverse().apply(world);
}

Rect Node::boundingBox() const {
    return localTransform().mapRect(size_);
}

Rect Node::worldBoundingBox() const {
    return worldTransform().mapRect(size_);
}

Action* Node::runAction(Action* a) {
    if (!a) return nullptr;
    Director::shared().actions().add(a, this);
    return a;
}

void Node::stopAllActions() {
    Director::shared().actions().removeAll(this);
}

void Node::stopAction(Action* a) {
    if (a) Director::shared().actions().remove(a);
}

void Node::stopActionByTag(int tag) {
    Director::shared().actions().removeByTag(this, tag);
}

int Node::runningActionCount() const {
    return Director::shared().actions().count(this);
}

void Node::scheduleUpdate() {
    Director::shared().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::shared().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    int repeat, float delay) {
    Director::shared().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::shared().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::shared().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    Director::shared().scheduler().unscheduleAll(this);
}

// Call-backs may add or remove children while the tree enters or exits, so both walk a copy
// and skip children that have left meanwhile.
void Node::onEnter() {
    // Set before the children's turn, so a child that a call-back removes and adds again enters
    // through addChild; the running_ test below then keeps it from entering twice.
    running_ = true;
    if (children_.empty()) return;
    std::vector<Node*> kids = children();
    for (Node* c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    if (children_.empty()) return;
    std::vector<Node*> kids = children();
    for (Node* c : kids)
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    if (!children_.empty()) {
        std::vector<Node*> kids = children();
        for (Node* c : kids)
            if (c->parent_ == this && c->running_) c->onExit();
    }
    // Cleared after the children, so this node still counts as running during their onExit.
    running_ = false;
}

void Node::enterTree() {
    onEnter();
    // onEnter may have taken this node out of the tree again, in which case the second call-back
    // is skipped.
    if (running_) onEnterTransitionDidFinish();
}

void Node::exitTree() {
    onExit();
}

void Node::cleanup() {
    Director& d = Director::shared();
    d.actions().removeAll(this);
    d.scheduler().unscheduleAll(this);
    // Descends whether or not the children are running, so a subtree that never entered is
    // withdrawn as well.
    for (Node* c : children_) c->cleanup();
}

void Node::visit(Canvas& canvas, const Affine& parent, float parentOpacity) const {
    if (!visible_) return;
    Affine world = localTransform().then(parent);
    // Opacity multiplies down the tree: 128 under a parent at 0.5 gives about 0.25.
    float op = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    draw(canvas, world, op);
    if (children_.empty()) return;
    bool clip = clipsChildren();
    // Set after the node's own draw, so it limits only the children. The clip is an upright
    // bounding box, so a rotated node clips to an area larger than itself.
    if (clip) canvas.pushClip(world.mapRect(size_));
    for (const Node* c : children()) c->visit(canvas, world, op);
    if (clip) canvas.popClip();
}

void Node::draw(Canvas&, const Affine&, float) const {}

}  // namespace eng

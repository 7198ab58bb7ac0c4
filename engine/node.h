#pragma once
// The node tree. A parent retains its children; siblings draw in order of z, then insertion,
// and are kept in that order as they come and go or change z.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Action;
class Canvas;
class Scene;

class Node : public Ref {
  public:
    Node();
    ~Node() override;
    static Node* create() { return make<Node>(); }

    // Tree. addChild without z keeps the child's own z (0 for a new node).
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // cleanup stops the removed subtree's actions and schedules.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;  // first child with that tag in drawing order
    Node* parent() const { return parent_; }
    // Children in drawing order (z, then insertion).
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    void reorderChild(Node* child, int z);

    // Properties.
    void setPosition(float x, float y) { pos_ = {x, y}; }
    void setPosition(Vec2 p) { pos_ = p; }
    Vec2 position() const { return pos_; }
    void setPositionX(float x) { pos_.x = x; }
    void setPositionY(float y) { pos_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    void setAnchorPoint(float x, float y) { anchor_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size contentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float rotation() const { return rotation_; }
    void setOpacity(int o);  // 0..255, clamped
    int opacity() const { return opacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    virtual void setVisible(bool v) {
        if (v == visible_) return;
        visible_ = v;
        ++treeRevision_;
    }
    bool isVisible() const { return visible_; }
    // While set, this node's actions do not advance while it is hidden (blinking or bobbing
    // decoration), so hidden widgets add nothing to a frame's cost.
    void setPausedWhileHidden(bool on) { pauseHidden_ = on; }
    bool pausesWhileHidden() const { return pauseHidden_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& name() const { return name_; }

    // True between onEnter and onExit: the node is in the running scene.
    bool isRunning() const { return running_; }
    Scene* scene() const;

    // Geometry. The anchor point is a fraction of the content size; the node's origin (0,0)
    // is its content's bottom-left corner.
    Affine localTransform() const;
    Affine worldTransform() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    Rect boundingBox() const;       // in the parent's space
    Rect worldBoundingBox() const;  // in design space

    // Timed actions (the node is retained by its running actions).
    Action* runAction(Action* a);
    void stopAllActions();
    void stopAction(Action* a);
    void stopActionByTag(int tag);
    int runningActionCount() const;

    // Per-frame update: calls update(dt) every frame from the next frame on.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timed calls by key: fn(dt) every interval seconds (0 = every frame), repeat times after
    // the first (-1 forever), first call after delay. Same key replaces.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();  // updates and timed calls

    // Life cycle, called by the tree. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and schedules of this node and its subtree.
    void cleanup();

    // Drawing: visit draws this node then its children in order; draw is per node type.
    void visit(Canvas& canvas, const Affine& parent, float parentOpacity) const;
    virtual void draw(Canvas& canvas, const Affine& world, float opacity) const;

    // Touch hit-test helpers for widgets (see widgets.h).
    virtual bool clipsChildren() const { return false; }

    // Changes whenever any tree changes shape (a child added or removed, a node destroyed), a
    // visibility or a sibling order changes, or a clipping is switched: what caches a walk of
    // the tree (the touch index) compares it instead of walking again.
    static uint64_t treeRevision() { return treeRevision_; }

    // What the node is, for walks of the tree that run every frame (cheaper than a cast).
    enum class Kind : unsigned char { Plain, Widget, Layer, Scene };
    Kind kind() const { return kind_; }

  protected:
    static void treeChanged() { ++treeRevision_; }
    explicit Node(Kind k) : kind_(k) {}
    std::vector<Node*> children_;
    Node* parent_ = nullptr;

  private:
    // Drawing order among siblings: z, then insertion.
    static bool drawsBefore(const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
    }
    // Where child is among the children (end when it is not one).
    std::vector<Node*>::iterator findChild(const Node* child);
    // Gives a child a new z and insertion stamp and moves it to its place.
    void moveChild(Node* child, int z, unsigned order);
    void enterTree();
    void exitTree();

    Vec2 pos_, anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int opacity_ = 255;
    Color3 color_;
    Kind kind_ = Kind::Plain;
    bool visible_ = true, running_ = false, pauseHidden_ = false;
    int tag_ = -1, z_ = 0;
    unsigned order_ = 0;  // insertion order among siblings
    std::string name_;
    static inline uint64_t treeRevision_ = 0;
};

}  // namespace eng

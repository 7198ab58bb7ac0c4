#pragma once
// Timed actions. Time is carried exactly: the leftover of a finished step flows into the next
// one, so a sequence lands at the same moment whatever the frame length. An action started
// while actions are being stepped (from a call-back) takes its first step on the next frame;
// one started earlier in a frame (input, timed calls) steps in that frame's action phase.
// A running action retains its target; when the target leaves with clean-up, its actions stop
// and their call-backs never run.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Node;

// Actions come and go with every card move: their memory is recycled (see Recycled).
class Action : public Ref, public Recycled {
  public:
    ~Action() override;
    virtual double duration() const = 0;
    // Called once before the first step.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over once done (>= 0), or -1 while running.
    virtual double step(double dt) = 0;
    // A fresh copy for repeats.
    virtual Action* clone() const = 0;
    virtual void stop();
    bool isDone() const { return done_; }
    Node* target() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }

  protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

// Factories (floating objects; hand them to Node::runAction or a composite).
namespace act {
Action* delay(double seconds);
Action* moveTo(double seconds, Vec2 to);
Action* moveBy(double seconds, Vec2 by);
Action* scaleTo(double seconds, float s);
Action* scaleTo(double seconds, float sx, float sy);
Action* fadeIn(double seconds);
Action* fadeOut(double seconds);
Action* fadeTo(double seconds, int opacity);
Action* rotateTo(double seconds, float degrees);
Action* parallel(std::initializer_list<Action*> actions);
Action* parallel(const std::vector<Action*>& actions);
Action* sequence(std::initializer_list<Action*> actions);
Action* sequence(const std::vector<Action*>& actions);
// A run of n actions, null ones left out (steps built on the stack: no vector to allocate).
Action* sequence(Action* const* actions, std::size_t n);
Action* repeat(Action* a, int times);
Action* forever(Action* a);
Action* call(std::function<void()> fn);
Action* callN(std::function<void(Node*)> fn);
Action* removeSelf(bool cleanup = true);
Action* hide();
Action* show();
// Frame animation on an ImageView: shows each picture for perFrame seconds.
Action* frames(const std::vector<std::string>& names, bool fromSheet, double perFrame);
}  // namespace act

namespace detail {
// An instant call-back that keeps its callable as it is: no std::function in between, so a
// capture of any size lives inside the (recycled) action.
class CallBase : public Action {
  public:
    double duration() const override { return 0; }
    double step(double dt) override;

  protected:
    virtual void fire() = 0;
};

template <class F, bool WithNode>
class CallFn final : public CallBase {
  public:
    explicit CallFn(F fn) : fn_(std::move(fn)) {}
    Action* clone() const override { return make<CallFn>(fn_); }

  protected:
    void fire() override {
        if constexpr (std::is_pointer_v<F>)
            if (!fn_) return;
        if constexpr (WithNode)
            fn_(target_);
        else
            fn_();
    }

  private:
    F fn_;
};

template <class F, class Std>
concept PlainCallable =
    !std::is_same_v<std::decay_t<F>, Std> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
    std::is_copy_constructible_v<std::decay_t<F>>;
}  // namespace detail

namespace act {
template <class F>
requires detail::PlainCallable<F, std::function<void()>> && std::is_invocable_v < std::decay_t<F>
& > Action* call(F&& fn) {
    return make<detail::CallFn<std::decay_t<F>, false>>(std::forward<F>(fn));
}
template <class F>
requires detail::PlainCallable<F, std::function<void(Node*)>> &&
    std::is_invocable_v < std::decay_t<F>
&, Node* > Action* callN(F&& fn) {
    return make<detail::CallFn<std::decay_t<F>, true>>(std::forward<F>(fn));
}
}  // namespace act

// Steps every running action once per frame (owned by the Director).
class ActionRunner {
  public:
    ActionRunner();
    ~ActionRunner();
    void add(Action* a, Node* target);
    void removeAll(Node* target);
    void remove(Action* a);
    void removeByTag(Node* target, int tag);
    int count(const Node* target) const;
    void step(double dt);
    void clear();
    std::size_t size() const;

  private:
    struct Entry;
    std::vector<Entry> running_, added_;
    bool stepping_ = false;
};

}  // namespace eng

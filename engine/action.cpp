/*
 * Runs timed changes on nodes, such as moves, fades, picture frames and call-backs, and composites
 * that chain, join or repeat them. The act functions build actions, and ActionRunner starts them
 * on a node and passes each step's time down through the composites. A step result of zero or more
 * means finished, with that much time left for the next action; a negative one means nothing is
 * left to pass on, normally because the action still runs. Call-backs may add or stop actions in
 * the middle of a step, so the runner defers changes to its lists and composites check done_ after
 * stepping a child.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/node.h"
#include "engine/timing.h"
#include "engine/widgets.h"

namespace eng {

namespace detail {
// done_ is set before fire(), so a call-back that leads back here does not fire again. No time is
// used and all of dt is handed on; the clamp keeps the result from being negative, which would
// read as still running.
double CallBase::step(double dt) {
    if (!done_) {
        done_ = true;
        fire();
    }
    return std::max(0.0, dt);
}
}  // namespace detail

namespace {

using detail::reached;
// Tolerance in seconds for Repeat's test of whether an iteration used any time.
constexpr double kEpsilon = 1e-9;
// Infinity carries through the sums and maxima of the composites, so one that holds an endless
// action reports an endless duration too.
constexpr double kForever = std::numeric_limits<double>::infinity();

// Base of actions that run over time: update(t) gets the progress in [0, 1].
class Interval : public Action {
  public:
    explicit Interval(double seconds) : duration_(std::max(0.0, seconds)) {}
    double duration() const override { return duration_; }
    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
    }
    // With a duration of 0.5 and two steps of 0.3, the first calls update(0.6) and returns -1; the
    // second calls update(1), not update(1.2), and returns the 0.1 left over.
    double step(double dt) override {
        if (done_) return 0;
        elapsed_ += dt;
        if (reached(elapsed_, duration_)) {
            update(1);
            done_ = true;
            return std::max(0.0, elapsed_ - duration_);
        }
        update(static_cast<float>(elapsed_ / duration_));
        return -1;
    }

  protected:
    virtual void update(float t) = 0;
    double duration_, elapsed_ = 0;
};

class Delay : public Interval {
  public:
    using Interval::Interval;
    Action* clone() const override { return make<Delay>(duration_); }

  protected:
    void update(float) override {}
};

class MoveTo : public Interval {
  public:
    MoveTo(double s, Vec2 to, bool relative) : Interval(s), to_(to), relative_(relative) {}
    // The start point is read here and not on construction, so a move in a sequence begins where
    // the action before it left the node. A relative move by (30, 0) from (100, 50) ends at (130,
    // 50), and a repeat walks on from there.
    void start(Node* target) override {
        Interval::start(target);
        from_ = target ? target->position() : Vec2{};
        end_ = relative_ ? from_ + to_ : to_;
    }
    Action* clone() const override { return make<MoveTo>(duration_, to_, relative_); }

  protected:
    void update(float t) override {
        if (target_) target_->setPosition(from_ + (end_ - from_) * t);
    }

  private:
    Vec2 to_, from_, end_;
    bool relative_;
};

class ScaleTo : public Interval {
  public:
    ScaleTo(double s, float sx, float sy) : Interval(s), sx_(sx), sy_(sy) {}
    void start(Node* target) override {
        Interval::start(target);
        if (target) {
            fx_ = target->scaleX();
            fy_ = target->scaleY();
        }
    }
    Action* clone() const override { return make<ScaleTo>(duration_, sx_, sy_); }

  protected:
    void update(float t) override {
        if (target_) target_->setScale(fx_ + (sx_ - fx_) * t, fy_ + (sy_ - fy_) * t);
    }

  private:
    float sx_, sy_, fx_ = 1, fy_ = 1;
};

class FadeTo : public Interval {
  public:
    FadeTo(double s, int to) : Interval(s), to_(std::clamp(to, 0, 255)) {}
    void start(Node* target) override {
        Interval::start(target);
        from_ = target ? target->opacity() : 255;
    }
    Action* clone() const override { return make<FadeTo>(duration_, to_); }

  protected:
    // Rounds to the nearest whole opacity: half way from 255 to 0 is 127.5, which sets 128.
    void update(float t) override {
        if (target_) target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
    }

  private:
    int to_, from_ = 255;
};

class RotateTo : public Interval {
  public:
    RotateTo(double s, float to) : Interval(s), to_(to) {}
    void start(Node* target) override {
        Interval::start(target);
        from_ = target ? target->rotation() : 0;
    }
    Action* clone() const override { return make<RotateTo>(duration_, to_); }

  protected:
    // Plain interpolation without looking for the shorter way round: from 350 to 10 degrees it
    // passes 180 half way.
    void update(float t) override {
        if (target_) target_->setRotation(from_ + (to_ - from_) * t);
    }

  private:
    float to_, from_ = 0;
};

class Frames : public Interval {
  public:
    // The base is built before the members, so names.size() is read before the list is moved into
    // names_.
    Frames(std::vector<std::string> names, bool sheet, double perFrame)
        : Interval(perFrame * static_cast<double>(names.size())),
          names_(std::move(names)),
          sheet_(sheet),
          per_(std::max(0.0, perFrame)) {}
    void start(Node* target) override {
        Interval::start(target);
        shown_ = -1;
        show(0);
    }
    Action* clone() const override { return make<Frames>(names_, sheet_, per_); }

  protected:
    // Uses elapsed_, not the progress. At 0.1 seconds per picture, 0.25 elapsed gives floor(2.5) =
    // 2, the third picture. The small addition stops rounding just below a boundary from holding
    // back the next picture, and the clamp keeps the last one when the final step overshoots. With
    // no time per picture the last one is shown directly.
    void update(float) override {
        if (names_.empty()) return;
        int n = static_cast<int>(names_.size());
        int i = per_ > 0 ? static_cast<int>(std::floor(elapsed_ / per_ + 1e-6)) : n - 1;
        show(std::clamp(i, 0, n - 1));
    }

  private:
    // Skips the load while the same picture stays up, and covers the call from start() with an
    // empty list.
    void show(int i) {
        if (i == shown_ || i >= static_cast<int>(names_.size())) return;
        if (auto* iv = dynamic_cast<ImageView*>(target_)) iv->loadPicture(names_[i], sheet_);
        shown_ = i;
    }
    std::vector<std::string> names_;
    bool sheet_;
    double per_;
    int shown_ = -1;
};

// Instant actions take no time: the whole step is left over.
class Instant : public Action {
  public:
    double duration() const override { return 0; }
    double step(double dt) override {
        if (!done_) {
            done_ = true;
            fire();
        }
        return std::max(0.0, dt);
    }

  protected:
    virtual void fire() = 0;
};

class Call : public Instant {
  public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    Action* clone() const override { return make<Call>(fn_); }

  protected:
    void fire() override {
        if (fn_) fn_();
    }

  private:
    std::function<void()> fn_;
};

class CallN : public Instant {
  public:
    explicit CallN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    Action* clone() const override { return make<CallN>(fn_); }

  protected:
    void fire() override {
        if (fn_) fn_(target_);
    }

  private:
    std::function<void(Node*)> fn_;
};

class RemoveSelf : public Instant {
  public:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    Action* clone() const override { return make<RemoveSelf>(cleanup_); }

  protected:
    // The runner still holds the target, so it outlives its removal until the frame ends.
    void fire() override {
        if (target_) target_->removeFromParent(cleanup_);
    }

  private:
    bool cleanup_;
};

class SetVisible : public Instant {
  public:
    explicit SetVisible(bool on) : on_(on) {}
    Action* clone() const override { return make<SetVisible>(on_); }

  protected:
    // Takes effect when its turn to step comes, not when the action is built or started.
    void fire() override {
        if (target_) target_->setVisible(on_);
    }

  private:
    bool on_;
};

// The children of a composite in one recycled block (a card move builds several a turn).
class Children {
  public:
    struct Slot {
        Ptr<Action> action;
        bool finished = false;
    };
    // Null entries are left out, so a caller may pass nullptr for an optional action: {a, nullptr,
    // b} gives two slots. They are counted first to size the block exactly, and the slots are then
    // built in place in raw memory.
    Children(Action* const* actions, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) size_ += actions[i] != nullptr;
        if (size_ == 0) return;
        slots_ = static_cast<Slot*>(detail::recycledAlloc(size_ * sizeof(Slot)));
        std::size_t k = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (actions[i]) new (&slots_[k++]) Slot{Ptr<Action>(actions[i]), false};
    }
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    // The slots' destructors release the actions, and the block goes back with the same byte size
    // it was requested with.
    ~Children() {
        for (std::size_t i = 0; i < size_; ++i) slots_[i].~Slot();
        if (slots_) detail::recycledFree(slots_, size_ * sizeof(Slot));
    }
    std::size_t size() const { return size_; }
    Slot& operator[](std::size_t i) const { return slots_[i]; }
    Slot* begin() const { return slots_; }
    Slot* end() const { return slots_ + size_; }
    // Fresh copies of every child, as a composite's clone needs them.
    std::vector<Action*> clones() const {
        std::vector<Action*> copies;
        copies.reserve(size_);
        for (const Slot& c : *this) copies.push_back(c.action->clone());
        return copies;
    }

  private:
    Slot* slots_ = nullptr;
    std::size_t size_ = 0;
};

// Composites notice that they were stopped from inside a child (a call-back that stops its
// node's actions or removes the node) by their own done_ flag, set by stop().
class Sequence : public Action {
  public:
    Sequence(Action* const* actions, std::size_t n) : children_(actions, n) {}
    double duration() const override {
        double d = 0;
        for (const auto& c : children_) d += c.action->duration();
        return d;
    }
    // No child is started yet; step() starts each when its turn comes, so it reads the node as the
    // earlier ones left it.
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        started_ = false;
    }
    // Time left by one child goes to the next within the same step. For a delay of 0.2, a call and
    // a move, a step of 0.25 ends the delay, fires the call and gives the move 0.05. An empty
    // sequence ends on its first step.
    double step(double dt) override {
        if (done_) return 0;
        while (index_ < children_.size()) {
            Action* c = children_[index_].action.get();
            if (!started_) {
                c->start(target_);
                started_ = true;
            }
            double left = c->step(dt);
            // Must come before left is used: the child may report leftover time, and going on
            // would run the rest of a stopped sequence.
            if (done_) return -1;  // stopped by the child
            if (left < 0) return -1;
            dt = left;
            ++index_;
            started_ = false;
        }
        done_ = true;
        return dt;
    }
    Action* clone() const override {
        const std::vector<Action*> copies = children_.clones();
        return make<Sequence>(copies.data(), copies.size());
    }
    // Only the child in progress needs stopping; those before it have ended and those after it
    // were not started.
    void stop() override {
        Action::stop();
        if (started_ && index_ < children_.size()) children_[index_].action->stop();
    }

  private:
    Children children_;
    std::size_t index_ = 0;
    bool started_ = false;
};

class Parallel : public Action {
  public:
    Parallel(Action* const* actions, std::size_t n) : children_(actions, n) {}
    double duration() const override {
        double d = 0;
        for (const auto& c : children_) d = std::max(d, c.action->duration());
        return d;
    }
    void start(Node* target) override {
        Action::start(target);
        for (auto& c : children_) c.action->start(target);
        for (auto& c : children_) c.finished = false;
    }
    // Lasts as long as its longest child: the leftover is the smallest one of this step.
    double step(double dt) override {
        if (done_) return 0;
        // Each unfinished child gets the full dt. With children of 0.2 and 0.5 seconds and steps
        // of 0.3, the short one's leftover is dropped because the long one still runs; in the
        // second step the long one leaves 0.1, which is returned.
        double left = dt;
        bool all = true;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            // A finished timed child would return 0 if stepped again and wipe out the real
            // leftover through the min below.
            if (children_[i].finished) continue;
            double l = children_[i].action->step(dt);
            if (done_) return -1;  // stopped by a child
            if (l < 0) {
                all = false;
            } else {
                children_[i].finished = true;
                left = std::min(left, l);
            }
        }
        if (!all) return -1;
        done_ = true;
        return std::max(0.0, left);
    }
    Action* clone() const override {
        const std::vector<Action*> copies = children_.clones();
        return make<Parallel>(copies.data(), copies.size());
    }
    void stop() override {
        Action::stop();
        for (auto& c : children_)
            if (!c.finished) c.action->stop();
    }

  private:
    Children children_;
};

// times < 0: forever. Each iteration restarts the action: start() resets every action's state
// and "to" actions re-read their start value, so this is a fresh copy without allocating one
// per period (a blinking mark must not allocate while a round runs).
class Repeat : public Action {
  public:
    Repeat(Action* a, int times) : proto_(a), times_(times) {}
    double duration() const override {
        if (times_ < 0) return kForever;
        return proto_ ? proto_->duration() * times_ : 0;
    }
    // With no action or a count of 0, current_ stays null and the first step ends the repeat.
    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        current_.reset();
        if (proto_ && times_ != 0) begin();
    }
    double step(double dt) override {
        if (done_) return 0;
        if (!current_) {
            done_ = true;
            return std::max(0.0, dt);
        }
        // Runs as many iterations as fit. For three rounds of 0.5 seconds and a step of 1.2, the
        // first leaves 0.7, the second 0.2, and the third uses that up and returns -1.
        while (true) {
            double given = dt;
            double left = current_->step(dt);
            if (done_) return -1;  // stopped by the child
            if (left < 0) return -1;
            ++count_;
            if (times_ >= 0 && count_ >= times_) {
                done_ = true;
                current_.reset();
                return left;
            }
            begin();
            // An iteration that took no time would loop for ever in one step: it runs once
            // per step instead.
            if (times_ < 0 && left + kEpsilon >= given) return -1;
            dt = left;
        }
    }
    Action* clone() const override {
        return make<Repeat>(proto_ ? proto_->clone() : nullptr, times_);
    }
    void stop() override {
        Action::stop();
        if (current_) current_->stop();
    }

  private:
    void begin() {
        current_ = proto_.get();
        current_->start(target_);
    }
    Ptr<Action> proto_, current_;
    int times_, count_ = 0;
};

}  // namespace

Action::~Action() = default;

// Clearing done_ makes a finished action usable again, which Repeat relies on. Progress lives in
// the action itself, so one object cannot serve two runs at the same time; clone() gives a
// separate one.
void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

// Ends the action where it stands; the target is not taken to the end value.
void Action::stop() {
    done_ = true;
}

namespace act {
Action* delay(double seconds) {
    return make<Delay>(seconds);
}
Action* moveTo(double seconds, Vec2 to) {
    return make<MoveTo>(seconds, to, false);
}
Action* moveBy(double seconds, Vec2 by) {
    return make<MoveTo>(seconds, by, true);
}
Action* scaleTo(double seconds, float s) {
    return make<ScaleTo>(seconds, s, s);
}
Action* scaleTo(double seconds, float sx, float sy) {
    return make<ScaleTo>(seconds, sx, sy);
}
Action* fadeIn(double seconds) {
    return make<FadeTo>(seconds, 255);
}
Action* fadeOut(double seconds) {
    return make<FadeTo>(seconds, 0);
}
Action* fadeTo(double seconds, int opacity) {
    return make<FadeTo>(seconds, opacity);
}
Action* rotateTo(double seconds, float degrees) {
    return make<RotateTo>(seconds, degrees);
}
Action* parallel(std::initializer_list<Action*> actions) {
    return make<Parallel>(actions.begin(), actions.size());
}
Action* parallel(const std::vector<Action*>& actions) {
    return make<Parallel>(actions.data(), actions.size());
}
Action* sequence(std::initializer_list<Action*> actions) {
    return make<Sequence>(actions.begin(), actions.size());
}
Action* sequence(const std::vector<Action*>& actions) {
    return make<Sequence>(actions.data(), actions.size());
}
Action* sequence(Action* const* actions, std::size_t n) {
    return make<Sequence>(actions, n);
}
// Repeat reads a negative count as endless, so a negative count is raised to 0 here and the result
// ends on its first step.
Action* repeat(Action* a, int times) {
    return make<Repeat>(a, std::max(0, times));
}
Action* forever(Action* a) {
    return make<Repeat>(a, -1);
}
Action* call(std::function<void()> fn) {
    return make<Call>(std::move(fn));
}
Action* callN(std::function<void(Node*)> fn) {
    return make<CallN>(std::move(fn));
}
Action* removeSelf(bool cleanup) {
    return make<RemoveSelf>(cleanup);
}
Action* hide() {
    return make<SetVisible>(false);
}
Action* show() {
    return make<SetVisible>(true);
}
Action* frames(const std::vector<std::string>& names, bool fromSheet, double perFrame) {
    return make<Frames>(names, fromSheet, perFrame);
}
}  // namespace act

// ---------------------------------------------------------------------------------------------

struct ActionRunner::Entry {
    // Holding both by Ptr keeps the action and its node alive as long as the entry exists. A dead
    // entry must not run again but may still be waiting for removal.
    Ptr<Action> action;
    Ptr<Node> target;
    bool dead = false;
};

ActionRunner::ActionRunner() = default;
ActionRunner::~ActionRunner() {
    clear();
}

void ActionRunner::add(Action* a, Node* target) {
    if (!a || !target) {
        // Nobody will ever hold it: let the pool take it back.
        return;
    }
    Entry e{Ptr<Action>(a), Ptr<Node>(target), false};
    a->start(target);
    // During a step the entry waits in added_, because growing running_ could move the entry that
    // step() holds a reference to. Its own first step comes with the next call of step().
    if (stepping_)
        added_.push_back(std::move(e));
    else
        running_.push_back(std::move(e));
}

namespace {
// Every node leaving stops its actions: most have none, and then nothing is compacted.
template <class List, class Pred>
void killWhere(List& list, bool stepping, Pred pred) {
    // dead is set before stop(), so an entry is stopped only once. During a step entries are just
    // marked, since erasing would shift the indexes step() is using; step() drops them afterwards.
    bool any = false;
    for (auto& e : list)
        if (!e.dead && pred(e)) {
            e.dead = any = true;
            e.action->stop();
        }
    if (!stepping && any) std::erase_if(list, [](const auto& e) { return e.dead; });
}
}  // namespace

// Both lists are searched, because an action added earlier in the same step may belong to this
// node.
void ActionRunner::removeAll(Node* target) {
    auto pred = [target](const Entry& e) { return e.target.get() == target; };
    killWhere(running_, stepping_, pred);
    killWhere(added_, stepping_, pred);
}

void ActionRunner::remove(Action* a) {
    auto pred = [a](const Entry& e) { return e.action.get() == a; };
    killWhere(running_, stepping_, pred);
    killWhere(added_, stepping_, pred);
}

// Compares the tag of the added action only; actions inside a composite are not looked at.
void ActionRunner::removeByTag(Node* target, int tag) {
    auto pred = [target, tag](const Entry& e) {
        return e.target.get() == target && e.action->tag() == tag;
    };
    killWhere(running_, stepping_, pred);
    killWhere(added_, stepping_, pred);
}

// Leaves out dead entries but includes those paused on a hidden node.
int ActionRunner::count(const Node* target) const {
    int n = 0;
    for (const auto& e : running_) n += !e.dead && e.target.get() == target;
    for (const auto& e : added_) n += !e.dead && e.target.get() == target;
    return n;
}

void ActionRunner::step(double dt) {
    if (stepping_) return;  // a call-back stepping the runner again
    stepping_ = true;
    // running_ does not change size while stepping: additions wait in added_.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Entry& e = running_[i];
        if (e.dead) continue;
        // Endless decoration on a hidden node waits where it is: a hidden table costs nothing.
        if (e.target && e.target->pausesWhileHidden() && !e.target->isVisible()) continue;
        Action* a = e.action.get();
        double left = a->step(dt);
        // A composite stopped by its own child returns -1, so leftover time alone would not reveal
        // that it has ended; isDone() covers that case.
        if (!running_[i].dead && (left >= 0 || a->isDone())) running_[i].dead = true;
    }
    stepping_ = false;
    std::erase_if(running_, [](const Entry& e) { return e.dead; });
    // Entries killed while waiting are dropped here; the others join at the back in the order they
    // were added.
    for (auto& e : added_)
        if (!e.dead) running_.push_back(std::move(e));
    added_.clear();
}

// During a step this only marks and stops the entries, and step() drops them once its loop is
// over.
void ActionRunner::clear() {
    for (auto& e : running_)
        if (!e.dead) {
            e.dead = true;
            e.action->stop();
        }
    for (auto& e : added_)
        if (!e.dead) {
            e.dead = true;
            e.action->stop();
        }
    if (!stepping_) {
        // Move out first: releasing a target may run code that touches the runner.
        std::vector<Entry> a, b;
        a.swap(running_);
        b.swap(added_);
    }
}

std::size_t ActionRunner::size() const {
    std::size_t n = 0;
    for (const auto& e : running_) n += !e.dead;
    for (const auto& e : added_) n += !e.dead;
    return n;
}

}  // namespace eng

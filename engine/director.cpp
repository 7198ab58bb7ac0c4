/*
 * Queues what the backend reports and, in each frame, dispatches it, then advances schedules,
 * actions and armatures, swaps scenes and drains the pool. Touches search a flat index of the
 * running tree, cached against the tree's revision; a Began picks the takers, and the later phases
 * go to those takers without another search. Dispatch holds its nodes through Ptr copies, because
 * handlers may remove nodes, start another touch or call reset(). Only the hand-off list is
 * locked, so runOnMainThread() is the way in from another thread.
 */
#include "engine/director.h"

#include <algorithm>
#include <cstdio>

#include "engine/armature.h"
#include "engine/scheduler.h"

namespace eng {

namespace {

Application* currentApp = nullptr;

// Walks to the root, so one hidden ancestor is enough to fail, and so is a root other than the
// running scene.
bool isShown(const Node* n, const Scene* running) {
    const Node* root = n;
    for (const Node* p = n; p; p = p->parent()) {
        if (!p->isVisible()) return false;
        root = p;
    }
    return root == running && n->isRunning();
}

// Outside the visible design area nothing is on screen to touch (a phone's edge beyond the
// letterbox, or a panel parked off-screen).
bool onScreen(Vec2 p, Size design) {
    // Without a design size every point counts. Otherwise the range is half open: at width 960, x
    // = 959.5 is on screen and x = 960 is not.
    if (design.width <= 0 || design.height <= 0) return true;
    return p.x >= 0 && p.y >= 0 && p.x < design.width && p.y < design.height;
}

// Parents come before their children. Visibility is not checked here, unlike in indexTouch().
void collectKeyLayers(Node* n, std::vector<Ptr<Layer>>& out) {
    if (auto* l = asLayer(n); l && l->isKeyEnabled()) out.emplace_back(l);
    for (Node* c : n->children()) collectKeyLayers(c, out);
}

void collectHoverLayers(Node* n, std::vector<Ptr<Layer>>& out) {
    if (auto* l = asLayer(n); l && l->onHover) out.emplace_back(l);
    for (Node* c : n->children()) collectHoverLayers(c, out);
}

}  // namespace

Application::Application() {
    currentApp = this;
}

Application::~Application() {
    // A newer Application may have taken the slot; destroying an older one must not clear it.
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::instance() {
    return currentApp;
}

Director& Director::shared() {
    // Never destroyed: nodes released during static tear-down at exit still reach it.
    static Director* d = new Director;
    return *d;
}

Director::Director()
    : actions_(std::make_unique<ActionRunner>()), scheduler_(std::make_unique<Scheduler>()) {}

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (running_) {
        replaceScene(s);
        return;
    }
    running_ = s;
    s->onEnter();
    // onEnter() may have reset the director, so the second call is made only if s still runs.
    if (running_ == s && s->isRunning()) s->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* s) {
    // Asking for the scene already running changes nothing, not even an earlier pending request;
    // otherwise the last request before phase 5 wins.
    if (!s || s == running_.get()) return;
    next_ = s;
}

void Director::frame(double dt) {
    // 1. input queued before this frame; input queued by handlers waits for the next one
    for (std::size_t n = input_.size(); n > 0 && !input_.empty(); --n) {
        // Copied and popped before dispatch, since a handler may queue more input or empty the
        // queue through reset().
        Input in = input_.front();
        input_.pop_front();
        if (in.kind == 0)
            dispatchTouch(in.phase, in.p);
        else if (in.kind == 2)
            dispatchHover(in.p);
        else
            dispatchKey(in.code);
    }
    std::vector<std::function<void()>> handed;
    {
        std::lock_guard<std::mutex> lock(handoffMutex_);
        // Swapped out under the lock but run after its release: a function that posts more work
        // would otherwise lock the mutex again while it is held. Its new work waits for the next
        // frame.
        handed.swap(handoff_);
    }
    for (auto& fn : handed) fn();
    // While stopped, time_ and frames_ stand still and a pending scene stays pending, but objects
    // released by handlers are still deleted.
    if (!animating_) {
        drainPool();
        return;
    }
    // 2, 3
    scheduler_->step(dt);
    actions_->step(dt);
    // 4. armatures registered before this phase; removed ones are nulled and skipped
    steppingArmatures_ = true;
    // While the flag is set, addArmature() and removeArmature() keep this vector's size, so
    // advance() may call either without upsetting the index.
    for (std::size_t i = 0; i < armatures_.size(); ++i)
        if (Armature* a = armatures_[i]) a->advance(dt);
    steppingArmatures_ = false;
    std::erase(armatures_, nullptr);
    for (Armature* a : armaturesAdded_) armatures_.push_back(a);
    armaturesAdded_.clear();
    // 5
    if (next_) {
        // Keeps the outgoing scene alive through onExit() and cleanup() once running_ has let go
        // of it.
        Ptr<Scene> old = running_;
        running_ = next_;
        // Cleared before the call-backs, so that a replacement requested in onExit() or onEnter()
        // survives until the next frame.
        next_.reset();
        if (old) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
        releaseTakersOutsideTheTree();
        Ptr<Scene> now = running_;
        now->onEnter();
        if (running_ == now && now->isRunning()) now->onEnterTransitionDidFinish();
    }
    // 6
    drainPool();
    ++frames_;
    time_ += dt;
}

void Director::render(Canvas& canvas) {
    if (running_) running_->visit(canvas, Affine{}, 1.0f);
}

void Director::queueTouchBegan(Vec2 p) {
    input_.push_back({0, TouchPhase::Began, p, 0});
}
void Director::queueTouchMoved(Vec2 p) {
    input_.push_back({0, TouchPhase::Moved, p, 0});
}
void Director::queueTouchEnded(Vec2 p) {
    input_.push_back({0, TouchPhase::Ended, p, 0});
}
void Director::queueTouchCancelled() {
    input_.push_back({0, TouchPhase::Cancelled, {}, 0});
}
void Director::queueKey(int code) {
    input_.push_back({1, TouchPhase::Began, {}, code});
}
void Director::queueHover(Vec2 p) {
    input_.push_back({2, TouchPhase::Moved, p, 0});
}

// Appends n's touch takers in the order a touch tries them: the children from the top down,
// then n itself. Hidden subtrees take nothing; a clipping node guards its subtree's entries.
void Director::indexTouch(Node* n, std::vector<TouchEntry>& out) {
    if (!n->isVisible()) return;
    // An index, not a reference: the entries appended below may reallocate the vector.
    const std::size_t guard = out.size();
    const bool clips = n->clipsChildren();
    if (clips) out.push_back({n, nullptr, nullptr, 0});
    const auto& kids = n->children();
    for (std::size_t i = kids.size(); i-- > 0;) indexTouch(kids[i], out);
    if (auto* w = asWidget(n))
        out.push_back({n, w, nullptr, 0});
    else if (auto* l = asLayer(n))
        out.push_back({n, nullptr, l, 0});
    if (!clips) return;
    // The node's own entry lies behind its guard too. With the guard at 4 and entries 5 to 7
    // behind it, skipTo is 8, and a touch outside the node's content jumps from 4 to 8.
    if (out.size() == guard + 1)
        out.pop_back();  // guards nothing
    else
        out[guard].skipTo = out.size();
}

const std::vector<Director::TouchEntry>& Director::touchIndex() const {
    // Entries are raw pointers, so the list is rebuilt when the scene or the tree's revision
    // differs from the one it was built for. Callers finish walking it before any handler runs, as
    // a handler may change the tree.
    if (touchIndexScene_ != running_.get() || touchIndexRevision_ != Node::treeRevision()) {
        touchIndex_.clear();
        if (running_) indexTouch(running_.get(), touchIndex_);
        touchIndexScene_ = running_.get();
        touchIndexRevision_ = Node::treeRevision();
    }
    return touchIndex_;
}

void Director::collectTouch(Vec2 p, std::vector<Ptr<Node>>& out) const {
    const auto& index = touchIndex();
    for (std::size_t i = 0; i < index.size();) {
        const TouchEntry& e = index[i];
        if (e.widget) {
            if (e.widget->acceptsTouches() && e.widget->hitTest(p)) {
                out.emplace_back(e.widget);
                if (e.widget->swallowsTouches()) return;
            }
        } else if (e.layer) {
            // Layers get no hit test, and a swallowing one doesn't end the search: whether it
            // claims the touch is known only when its onTouchBegan returns.
            if (e.layer->isTouchEnabled()) out.emplace_back(e.layer);
        } else if (!insideContent(e.node, p)) {
            i = e.skipTo;
            continue;
        }
        ++i;
    }
}

void Director::dispatchTouch(TouchPhase phase, Vec2 p) {
    // Nested dispatches are not reported: the Cancelled that a new Began sends to the old takers,
    // for example, runs at depth 1.
    if (touchObserver_ && touchDepth_ == 0) touchObserver_(phase, p);
    ++touchDepth_;
    dispatchTouchNow(phase, p);
    --touchDepth_;
}

void Director::dispatchTouchNow(TouchPhase phase, Vec2 p) {
    if (phase == TouchPhase::Began) {
        // One touch at a time: a new one cancels whatever still holds the old.
        if (touched_ || !otherTouched_.empty() || !touchedLayers_.empty())
            dispatchTouch(TouchPhase::Cancelled, p);
        // Checked after the cancel above, so a Began outside the design area still ends the old
        // touch.
        if (!running_ || !onScreen(p, design_)) return;
        std::vector<Ptr<Node>> cands;
        collectTouch(p, cands);
        for (const auto& n : cands) {
            // An earlier taker's call-back may have changed this one.
            if (!n->isRunning()) continue;
            if (auto* w = asWidget(n.get())) {
                if (!w->acceptsTouches()) continue;
                // Recorded before the call, so touchedWidget() is right inside the handler and a
                // nested Began can cancel this taker.
                if (!touched_)
                    touched_ = w;
                else
                    otherTouched_.emplace_back(w);
                w->onTouch(TouchPhase::Began, p);
                if (w->swallowsTouches()) break;
            } else if (auto* l = asLayer(n.get())) {
                if (!l->isTouchEnabled() || !l->onTouchBegan) continue;
                // A copy, because the handler may replace onTouchBegan while it runs. If it
                // returns false, the layer hears nothing more of this touch and the next candidate
                // is tried.
                auto began = l->onTouchBegan;
                if (!began(p)) continue;
                touchedLayers_.emplace_back(l);
                if (l->swallowsTouches()) break;
            }
        }
        return;
    }

    // Moved, Ended and Cancelled go to the takers; they are copied because handlers may
    // start a new touch or reset the director.
    Ptr<Widget> first = touched_;
    std::vector<Ptr<Widget>> widgets;
    if (first) widgets.push_back(first);
    for (const auto& w : otherTouched_) widgets.push_back(w);
    std::vector<Ptr<Layer>> layers = touchedLayers_;
    // Released before any handler runs: a handler that begins a new touch then finds no old taker
    // to cancel, and the takers it records are not wiped afterwards.
    if (phase != TouchPhase::Moved) {
        touched_.reset();
        otherTouched_.clear();
        touchedLayers_.clear();
    }
    for (const auto& w : widgets) {
        // A taker that left the running tree may have lost the owner its handler points into:
        // it is let go without a call.
        if (!w->isRunning()) {
            w->loseTouch();
        } else if (phase == TouchPhase::Moved) {
            w->onTouch(TouchPhase::Moved, p);
        } else if (phase == TouchPhase::Ended && w->acceptsTouches() &&
                   isShown(w.get(), running_.get()) && w->hitTest(p)) {
            w->onTouch(TouchPhase::Ended, p);
        } else {
            // An Ended also lands here when the widget has been disabled or hidden, or the finger
            // lifted outside it.
            w->onTouch(TouchPhase::Cancelled, p);
        }
    }
    for (const auto& l : layers) {
        // Copied so that a handler may clear itself. Unlike widgets, layers get Ended wherever the
        // finger lifts; a disabled layer gets Cancelled instead.
        std::function<void(Vec2)> fn;
        if (!l->isRunning()) {
            continue;
        } else if (phase == TouchPhase::Moved) {
            fn = l->onTouchMoved;
        } else if (phase == TouchPhase::Ended && l->isTouchEnabled()) {
            fn = l->onTouchEnded;
        } else {
            fn = l->onTouchCancelled;
        }
        if (fn) fn(p);
    }
}

void Director::dispatchKey(int code) {
    if (!running_) return;
    std::vector<Ptr<Layer>> layers;
    collectKeyLayers(running_.get(), layers);
    // Only compared, never followed, so it needs no Ptr. A layer that a handler moved to another
    // scene no longer matches.
    Scene* s = running_.get();
    // Layers added by a handler wait for the next key; removed ones are skipped.
    for (const auto& l : layers)
        if (l->isKeyEnabled() && l->isRunning() && l->scene() == s) l->onKeyReleased(code);
}

void Director::dispatchHover(Vec2 p) {
    if (!running_) return;
    std::vector<Ptr<Layer>> layers;
    collectHoverLayers(running_.get(), layers);
    Scene* s = running_.get();
    for (const auto& l : layers)
        if (l->onHover && l->isRunning() && l->scene() == s) {
            auto fn = l->onHover;  // the handler may clear itself
            fn(p);
        }
}

void Director::releaseTakersOutsideTheTree() {
    // The old scene's takers would otherwise keep it alive until the finger lifts.
    if (touched_ && !touched_->isRunning()) {
        touched_->loseTouch();
        touched_.reset();
    }
    std::erase_if(otherTouched_, [](const Ptr<Widget>& w) {
        if (w->isRunning()) return false;
        w->loseTouch();
        return true;
    });
    std::erase_if(touchedLayers_, [](const Ptr<Layer>& l) { return !l->isRunning(); });
    // touchedWidget() reads touched_ alone, so the earliest remaining taker moves up when the
    // first is gone.
    if (!touched_ && !otherTouched_.empty()) {
        touched_ = otherTouched_.front();
        otherTouched_.erase(otherTouched_.begin());
    }
}

Widget* Director::touchedWidget() const {
    return touched_.get();
}

Widget* Director::widgetAt(Vec2 p) const {
    if (!onScreen(p, design_)) return nullptr;
    // The first candidate collectTouch would give, without collecting.
    const auto& index = touchIndex();
    // Walks like collectTouch() but calls no handler, so a listening layer's answer is only
    // predicted: its onTouchBegan could still decline.
    for (std::size_t i = 0; i < index.size();) {
        const TouchEntry& e = index[i];
        if (e.widget) {
            if (e.widget->acceptsTouches() && e.widget->hitTest(p)) return e.widget;
        } else if (e.layer) {
            // A swallowing layer that listens would most likely claim the touch.
            if (e.layer->isTouchEnabled() && e.layer->swallowsTouches() && e.layer->onTouchBegan)
                return nullptr;
        } else if (!insideContent(e.node, p)) {
            i = e.skipTo;
            continue;
        }
        ++i;
    }
    return nullptr;
}

void Director::openURL(const std::string& url) {
    // Recorded first, so lastOpenedURL() answers with or without an opener.
    lastUrl_ = url;
    if (urlOpener_)
        urlOpener_(url);
    else
        logLine("Director", "open URL " + url);
}

Size Director::measureText(const std::string& utf8, const TextStyle& style) const {
    return measurer_ ? measurer_->measure(utf8, style) : approxTextSize(utf8, style);
}

namespace {
// Next code point of s at i (advancing i); a malformed byte counts as one narrow character.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    int more = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0xF8 || (b >= 0x80 && b < 0xC0)) return '?';
    // The mask keeps the lead byte's payload and each following byte adds six bits. For EA B0 80,
    // more is 2 and the mask 0x0F: 0xA, then 0x2B0, then 0xAC00.
    char32_t cp = more == 0 ? b : b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        // The byte that breaks a sequence is not consumed: E0 41 gives '?' and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

// At size 20, a first line of one wide and one narrow character is 20 + 11 = 31 wide; with a
// shorter second line the result is 31 by 50. An empty string still has one line: 0 by 25.
Size approxTextSize(const std::string& utf8, const TextStyle& style) {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += (cp >= 0x1100 ? 1.0f : 0.55f) * style.size;
    }
    widest = std::max(widest, line);
    return {widest, lines * 1.25f * style.size};
}

void Director::addArmature(Armature* a) {
    if (!a) return;
    // A second entry would advance the armature twice a frame. One removed and added back during
    // the phase has only a null here, so it goes to the waiting list.
    if (std::find(armatures_.begin(), armatures_.end(), a) != armatures_.end()) return;
    if (!steppingArmatures_) {
        armatures_.push_back(a);
    } else if (std::find(armaturesAdded_.begin(), armaturesAdded_.end(), a) ==
               armaturesAdded_.end()) {
        armaturesAdded_.push_back(a);  // starts next frame
    }
}

void Director::removeArmature(Armature* a) {
    if (!a) return;
    // The lists don't own their armatures, so a deleted one left on either would still be
    // advanced.
    std::erase(armaturesAdded_, a);
    auto it = std::find(armatures_.begin(), armatures_.end(), a);
    if (it == armatures_.end()) return;
    // Erasing during the phase would shift later entries under the loop in frame(), and one would
    // miss its step.
    if (steppingArmatures_)
        *it = nullptr;  // compacted after the phase
    else
        armatures_.erase(it);
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(handoffMutex_);
    handoff_.push_back(std::move(fn));
}

void Director::reset() {
    input_.clear();
    {
        std::lock_guard<std::mutex> lock(handoffMutex_);
        handoff_.clear();
    }
    // Takers are dropped without a Cancelled call.
    touched_.reset();
    otherTouched_.clear();
    touchedLayers_.clear();
    touchIndex_.clear();
    touchIndexScene_ = nullptr;
    Ptr<Scene> old = running_;
    // Cleared before onExit(), so the scene's call-backs already see no running scene.
    running_.reset();
    next_.reset();
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old.reset();
    }
    actions_->clear();
    scheduler_->clear();
    armatures_.clear();
    armaturesAdded_.clear();
    steppingArmatures_ = false;
    // Comes after the scene, actions and schedules are let go, so that what they left in the pool
    // is deleted now.
    drainPool();
    // Settings return to their defaults, but the URL opener, touch observer and text measurer stay
    // installed. touchDepth_ is left alone as well, because a reset() called from a handler still
    // returns through dispatchTouch(), which counts it down.
    viewName_.clear();
    stats_ = false;
    animating_ = true;
    ended_ = false;
    interval_ = 1.0f / 60;
    design_ = {};
    time_ = 0;
    frames_ = 0;
    lastUrl_.clear();
}

void logLine(const std::string& tag, const std::string& text) {
    std::fprintf(stderr, "[%s] %s\n", tag.c_str(), text.c_str());
}

namespace {
DebugSink& debugSink() {
    static DebugSink sink;
    return sink;
}
}  // namespace

void debugLine(const std::string& tag, const std::string& text) {
    if (debugSink()) debugSink()(tag, text);
}

// An empty sink turns debug lines off again.
void setDebugSink(DebugSink sink) {
    debugSink() = std::move(sink);
}

DebugSink stderrDebugSink() {
    return [](const std::string& tag, const std::string& text) { logLine(tag, text); };
}

}  // namespace eng

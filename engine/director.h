#pragma once
// The director runs the scene and the frame loop. One frame, in this fixed order:
//   1. input (touches and keys the backend queued since the last frame are dispatched),
//   2. scheduled updates and timed calls (in the order they were scheduled),
//   3. actions,
//   4. armature movements,
//   5. a pending scene replacement (the old scene exits, the new one enters),
//   6. the frame pool is drained (objects released to 0 are deleted),
//   7. the backend renders the running scene.
// Work added during a phase starts in the same phase of the next frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/widgets.h"

namespace eng {

class Armature;
class Scheduler;

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

// The game's entry object, called by the backend.
class Application {
  public:
    Application();
    virtual ~Application();
    static Application* instance();
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

class Director {
  public:
    static Director& shared();

    // Rendering view: the backend's window, named by the game.
    bool hasView() const { return !viewName_.empty(); }
    void setView(const std::string& name) { viewName_ = name; }
    const std::string& viewName() const { return viewName_; }
    void setShowStats(bool on) { stats_ = on; }
    bool showStats() const { return stats_; }
    void setFrameInterval(float seconds) { interval_ = seconds; }
    float frameInterval() const { return interval_; }
    // Design space with the show-all policy (the backend letterboxes it).
    void setDesignSize(float w, float h) { design_ = {w, h}; }
    Size designSize() const { return design_; }

    // The first scene runs at once; a replacement takes effect at phase 5 of the next frame.
    void runWithScene(Scene* s);
    void replaceScene(Scene* s);
    Scene* runningScene() const { return running_.get(); }
    bool hasPendingScene() const { return bool(next_); }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of dt seconds (does nothing but drain input while animation is stopped).
    void frame(double dt);
    void render(Canvas& canvas);
    double time() const { return time_; }
    uint64_t frameCount() const { return frames_; }

    // Input from the backend, in design coordinates; queued until phase 1.
    void queueTouchBegan(Vec2 p);
    void queueTouchMoved(Vec2 p);
    void queueTouchEnded(Vec2 p);
    void queueTouchCancelled();
    void queueKey(int code);
    void queueHover(Vec2 p);  // pointer motion without a press
    // Work handed over from another thread: runs on the main thread in phase 1 of the next
    // frame (also while animation is stopped), in the order posted. Safe from any thread.
    void runOnMainThread(std::function<void()> fn);
    // Immediate dispatch (used by phase 1 and by the test driver).
    void dispatchTouch(TouchPhase phase, Vec2 p);
    // Told of each touch handed to dispatchTouch from outside (a recorder of the player's
    // input), before it is dispatched; an empty function for none.
    void setTouchObserver(std::function<void(TouchPhase, Vec2)> fn) {
        touchObserver_ = std::move(fn);
    }
    void dispatchKey(int code);
    void dispatchHover(Vec2 p);
    // The widget that holds the current touch (null when none).
    Widget* touchedWidget() const;
    // The topmost touch-enabled widget that would take a touch at p.
    Widget* widgetAt(Vec2 p) const;

    void openURL(const std::string& url);
    void setUrlOpener(std::function<void(const std::string&)> fn) { urlOpener_ = std::move(fn); }
    const std::string& lastOpenedURL() const { return lastUrl_; }

    void setTextMeasurer(TextMeasurer* m) { measurer_ = m; }
    Size measureText(const std::string& utf8, const TextStyle& style) const;

    ActionRunner& actions() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }
    void addArmature(Armature* a);
    void removeArmature(Armature* a);

    // Tears everything down (scene exits, actions, schedules, pool): tests and shutdown.
    void reset();

  private:
    Director();
    void releaseTakersOutsideTheTree();
    struct Input {
        int kind;  // 0 touch, 1 key, 2 hover
        TouchPhase phase;
        Vec2 p;
        int code;
    };
    std::string viewName_;
    bool stats_ = false, animating_ = true, ended_ = false;
    float interval_ = 1.0f / 60;
    Size design_{};  // set by the application; empty until then
    Ptr<Scene> running_, next_;
    double time_ = 0;
    uint64_t frames_ = 0;
    std::deque<Input> input_;
    std::mutex handoffMutex_;
    std::vector<std::function<void()>> handoff_;
    std::unique_ptr<ActionRunner> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<Armature*> armatures_, armaturesAdded_;
    bool steppingArmatures_ = false;
    // The running scene's touch takers in the order a touch tries them (reverse drawing
    // order), with the clipping nodes that guard them; rebuilt when the tree's revision moves.
    struct TouchEntry {
        Node* node;
        Widget* widget;      // null for a layer or a clipping guard
        Layer* layer;        // null for a widget or a clipping guard
        std::size_t skipTo;  // a guard: the entry after its subtree
    };
    const std::vector<TouchEntry>& touchIndex() const;
    static void indexTouch(Node* n, std::vector<TouchEntry>& out);
    // Touch candidates at p, as the dispatcher tries them; stops after the first widget that
    // swallows.
    void collectTouch(Vec2 p, std::vector<Ptr<Node>>& out) const;
    mutable std::vector<TouchEntry> touchIndex_;
    mutable const Scene* touchIndexScene_ = nullptr;
    mutable uint64_t touchIndexRevision_ = 0;
    Ptr<Widget> touched_;
    std::vector<Ptr<Widget>> otherTouched_;  // later takers under a widget that doesn't swallow
    std::vector<Ptr<Layer>> touchedLayers_;
    std::function<void(const std::string&)> urlOpener_;
    std::function<void(TouchPhase, Vec2)> touchObserver_;
    int touchDepth_ = 0;
    void dispatchTouchNow(TouchPhase phase, Vec2 p);
    std::string lastUrl_;
    TextMeasurer* measurer_ = nullptr;
    friend class Scheduler;
};

// One log line (tag and text) to standard error: something went wrong that the terminal's
// reader should know.
void logLine(const std::string& tag, const std::string& text);

// A debug line, for a developer's eyes only (a phone's debug log, not the player's terminal):
// handed to the sink when one is set, dropped otherwise.
using DebugSink = std::function<void(const std::string& tag, const std::string& text)>;
void debugLine(const std::string& tag, const std::string& text);
void setDebugSink(DebugSink sink);
// A sink writing debug lines to standard error like logLine.
DebugSink stderrDebugSink();

}  // namespace eng

#pragma once
// Test driver: drives the real engine headless with a deterministic clock.
//
//   eng::testing::Driver d;                   // headless backend, temp store, resource root
//   d.launch(app);                            // or run a scene: Director::shared().runWithScene
//   d.advance(3.0);                           // 180 frames of 1/60 s
//   d.runUntil([&]{ return d.findByPicture("popup.png"); }, 10.0);
//   d.tap(d.findByText("확인"));               // began + ended at its centre, real dispatcher
//   d.key(6);                                 // Back
//   d.heard("fx/fx_touch.mp3");               // audio log
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/headless/headless.h"
#include "engine/store.h"

namespace eng::testing {

class Driver {
  public:
    // dataDir empty: a fresh temporary folder (removed in the destructor). The store opens
    // dataDir/save.db; the resource root defaults to the build's generated resources.
    explicit Driver(std::string dataDir = "", std::string resourceRoot = "");
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    const std::string& dataDir() const { return dataDir_; }
    // Runs the launch callback and then one frame.
    bool launch(Application& app);

    void frames(int n);
    void advance(double seconds);  // whole frames of 1/60 s, rounded up
    // Steps frames until pred() holds (checked before each frame) or maxSeconds pass.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);
    double time() const;

    Scene* scene() const;
    // "1/5/20": child by tag, from the running scene down.
    Node* find(const std::string& tagPath) const;
    Node* findByName(const std::string& name) const;
    Node* findByPicture(const std::string& picture) const;  // first shown-or-not in draw order
    std::vector<Node*> findAllByPicture(const std::string& picture) const;
    Label* findByText(const std::string& substring) const;
    std::vector<Node*> all() const;  // the running scene's tree in drawing order

    // Visible itself and every ancestor, in the running scene, not fully transparent.
    bool isShown(const Node* n) const;
    // Shown, and a touch at its centre would reach it (it is the topmost touch taker there).
    bool isTouchable(const Node* n) const;

    // Began then ended at the node's centre through the real dispatcher; returns whether the
    // node took the touch.
    bool tap(const Node* n);
    void tapAt(Vec2 p);
    void touchDown(Vec2 p);
    void touchMove(Vec2 p);
    void touchUp(Vec2 p);
    void hover(Vec2 p);  // the pointer moves there with no button down
    void key(int code);

    // Audio log since construction or clearAudio().
    const std::vector<headless::AudioEvent>& audio() const;
    bool heard(const std::string& file) const;  // any play of file
    int countHeard(const std::string& file) const;
    void clearAudio();
    Store& store() const { return Store::shared(); }

    // Simulates the process being killed and started again: closes and reopens the store,
    // resets the director (the caller rebuilds its application state).
    void restart();

  private:
    std::string dataDir_, resRoot_;
    bool ownsDir_ = false;
    std::size_t audioStart_ = 0;
    mutable std::vector<headless::AudioEvent> audioSince_;
};

// Writes only a PNG's signature and header: enough for picture sizes, not for pixels.
void writePngHeader(const std::string& path, uint32_t w, uint32_t h);

}  // namespace eng::testing

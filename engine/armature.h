#pragma once
// Skeletal animations by base name, loaded from "anim/NAME.arm" (see assets/anim format):
// named movements of keyframed picture layers. play() starts a movement; its events reach the
// movement callback from the next frame on. A movement the file lacks completes on the next
// frame, so a missing asset never hangs the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"

namespace eng {

enum class MovementEvent { Start, Complete, LoopComplete };

struct ArmatureKey {
    double time = 0;
    float x = 0, y = 0, scale = 1, rotation = 0, opacity = 255;
};
struct ArmatureLayer {
    Picture picture;  // a file, its path relative to the resource root
    std::vector<ArmatureKey> keys;
};
struct ArmatureMovement {
    std::string name;
    double duration = 1;
    bool loop = false;
    std::vector<ArmatureLayer> layers;
};
struct ArmatureData {
    std::string name;
    std::vector<ArmatureMovement> movements;
    const ArmatureMovement* find(const std::string& movement) const;
};

// Loaded armature files, by base name.
class ArmatureCache {
  public:
    static ArmatureCache& shared();
    // Loads "anim/NAME.arm" through the file search; false when missing or malformed
    // (malformed lines are skipped). Loading twice is a no-op.
    bool load(const std::string& name);
    // The same from the file's contents.
    bool loadFrom(const std::string& name, const std::string& text);
    const ArmatureData* get(const std::string& name);  // loads on demand; null if missing
    bool isLoaded(const std::string& name) const;
    void clear();
    // Frees what clear() kept alive; only when no Armature exists (tests and tools).
    void releaseRetired();
    // Parses the text format; exposed for tests.
    static bool parse(const std::string& text, ArmatureData& out);

  private:
    std::vector<std::unique_ptr<ArmatureData>> data_;
    // Cleared data stays alive: armatures still on screen point into it.
    std::vector<std::unique_ptr<ArmatureData>> retired_;
};

class Armature : public Node {
  public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEvent event, const std::string& movement)>;
    explicit Armature(const std::string& name);
    ~Armature() override;
    static Armature* create(const std::string& name) { return make<Armature>(name); }

    // durationSeconds < 0: the movement's own; loop < 0: the movement's own flag, 0 once, 1 loop.
    void play(const std::string& movement, double durationSeconds = -1, int loop = -1);
    void stopMovement();
    const std::string& currentMovement() const { return current_; }
    bool isPlaying() const { return playing_; }
    double movementTime() const { return t_; }
    void setMovementCallback(MovementCallback cb) { cb_ = std::move(cb); }
    const std::string& armatureName() const { return name_; }

    // Advanced by the Director's animation phase.
    void advance(double dt);
    void onEnter() override;
    void onExit() override;
    void draw(Canvas& canvas, const Affine& world, float opacity) const override;

  private:
    std::string name_, current_;
    const ArmatureData* data_ = nullptr;
    const ArmatureMovement* move_ = nullptr;
    MovementCallback cb_;
    double t_ = 0, dur_ = 0;
    bool loop_ = false, playing_ = false, startPending_ = false, missingPending_ = false;
    bool registered_ = false;  // with the Director's animation phase
    unsigned generation_ = 0;  // bumped by play/stop, so a callback's own play() wins
};

}  // namespace eng

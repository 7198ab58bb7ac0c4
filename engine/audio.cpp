#include "engine/audio.h"

namespace eng {
namespace {

// Plays nothing: the default until a backend installs its factory.
class SilentAudio : public Audio {
  public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    int playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

  private:
    int lastId_ = 0;
};

// Not destroyed at exit: a backend's audio may outlive nothing it relies on (logs, the
// director) during static destruction. releaseShared() is the way to destroy it.
Audio* instance = nullptr;

std::function<std::unique_ptr<Audio>()>& factory() {
    static auto* f = new std::function<std::unique_ptr<Audio>()>();
    return *f;
}

}  // namespace

Audio& Audio::shared() {
    if (!instance) {
        std::unique_ptr<Audio> made;
        if (factory()) made = factory()();
        if (!made) made = std::make_unique<SilentAudio>();
        instance = made.release();
    }
    return *instance;
}

void Audio::releaseShared() {
    Audio* old = instance;
    instance = nullptr;
    delete old;
}

bool Audio::hasShared() {
    return instance != nullptr;
}

void Audio::setFactory(std::function<std::unique_ptr<Audio>()> f) {
    factory() = std::move(f);
}

}  // namespace eng

#pragma once
// The audio engine: one music channel and fire-and-forget effects. The backend installs a
// factory; shared() creates the instance on first use and releaseShared() destroys it (the
// next call makes a fresh one).
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Audio {
  public:
    virtual ~Audio() = default;
    static Audio& shared();
    static void releaseShared();
    static bool hasShared();
    static void setFactory(std::function<std::unique_ptr<Audio>()> f);

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Returns an effect id (> 0).
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
};

}  // namespace eng

#pragma once
// Backend without pixels: fixed 1/60 s frames, an audio log, a text measurer approximating the
// Nanum fonts' metrics.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/canvas.h"

namespace eng {
class Application;
}

namespace eng::headless {

struct AudioEvent {
    double time;       // Director time when it happened
    std::string op;    // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect",
                       // "stopEffect", "stopAllEffects", "preloadEffect", "musicVolume",
                       // "effectsVolume", "release"
    std::string file;  // file or empty
    bool loop = false;
    double value = 0;  // the volume, or the effect id of playEffect/stopEffect
};

// Process-wide log; survives Audio::releaseShared().
std::vector<AudioEvent>& audioLog();
// On by default (tests read the log); a long headless run turns it off so it cannot grow.
void setAudioLogging(bool on);

class HeadlessAudio : public Audio {
  public:
    ~HeadlessAudio() override;  // logs "release"
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;

  private:
    bool playing_ = false, paused_ = false;
    int nextId_ = 1;
};

// approxTextSize as a measurer.
class ApproxMeasurer : public TextMeasurer {
  public:
    Size measure(const std::string& utf8, const TextStyle& style) override;
};

// Installs the headless audio factory, text measurer and resource search path.
void install(const std::string& resourceRoot);

// Runs app headless: launch, then frames of 1/60 s until the director ends or maxFrames pass.
int run(Application& app, uint64_t maxFrames);

}  // namespace eng::headless

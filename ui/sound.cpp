/*
 * Music and effects start through the shared audio engine only if gSound, and for music isINGAME,
 * allow it at the moment of the call.
 */
#include "ui/sound.h"

#include "engine/audio.h"
#include "state/globals.h"

namespace Sound {

void playBGM(const std::string& file, bool loop) {
    // A request dropped here is not remembered, so it must be repeated later.
    if (gSound != 0 && !isINGAME) eng::Audio::shared().playMusic(file, loop);
}

void stopBGM() {
    eng::Audio::shared().stopMusic(true);
}

void resumeBGM() {
    if (gSound != 0 && !isINGAME) eng::Audio::shared().resumeMusic();
}

int playEffect(const std::string& file) {
    if (gSound == 0) return -1;
    return eng::Audio::shared().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

std::string voice(const std::string& base) {
    return base + (gWho == 1 ? "_m.mp3" : "_w.mp3");
}

}  // namespace Sound

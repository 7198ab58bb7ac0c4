#pragma once
// Audio through SDL_mixer: one music stream, effects on mixer channels. Without a sound device
// the game runs silent instead of failing.
#include <memory>

#include "engine/audio.h"

namespace eng::sdl {

// Opens the device (44.1 kHz stereo); false when there is none.
bool openMixer();
// The same on a worker thread (finding no device can take a tenth of a second); the functions
// here and the audio made wait for it to end.
void openMixerInBackground();
void closeMixer();
bool mixerOpen();

// The backend's audio: SDL_mixer when the device is open, otherwise silent.
std::unique_ptr<Audio> makeAudio();

}  // namespace eng::sdl

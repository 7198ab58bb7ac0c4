#pragma once
// All sound goes through here: nothing is heard while sound is off, and no music plays during a
// match (effects still do).
#include <string>

namespace Sound {

void playBGM(const std::string& file, bool loop);
void stopBGM();    // stops the music and releases its data, whatever the options
void resumeBGM();  // resumes paused music
int playEffect(const std::string& file);  // -1 with sound off
// The announcer voice of a line: base + "_m.mp3" for the male voice (gWho 1), else "_w.mp3".
std::string voice(const std::string& base);

}  // namespace Sound

#pragma once
// A replay in the window: the round played again on the real table, with its controls over it
// (pause, the next play, 1x, 2x, 4x, leave; Escape leaves too) and the settlement with its
// score line at the end. Nothing of it is kept: the save's writes are held meanwhile and the
// money is read back from the save when it ends.
#include <string>

#include "app/replay_file.h"

class MatchObserver;

namespace replayWindow {

// The records page's replay hooks, reading folder; recorder is the observer to put back after
// a replay (the window's own recording of rounds).
void install(const std::string& folder, MatchObserver* recorder);
// Plays round `round` of `file`; false (and a line on stderr) when it cannot be read.
bool play(const std::string& file, int round, int speed = 1);
// After each frame of the window: the replay's own steps, at its speed.
void afterFrame();
bool active();
// Back to the menu; the money and everything else as the save holds them.
void leave();

// For tests: the controls' tags on the overlay, and the running replay's state.
namespace tag {
constexpr int Overlay = 7700, Pause = 7701, Step = 7702, Speed1 = 7703, Speed2 = 7704,
              Speed4 = 7705, Leave = 7706, Blocker = 7707, Notice = 7708;
}
int speed();
bool paused();
int plays();
bool finished();     // the round came to its settlement (or stopped coming out the same)
bool cameOutSame();  // so far every line as recorded

}  // namespace replayWindow

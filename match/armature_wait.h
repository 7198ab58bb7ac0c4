#pragma once
// Waiting for the end of a skeletal movement with a deadline, so that a broken or missing
// animation can never hang a round.
#include "engine/armature.h"

namespace armatureWait {

inline constexpr double kDeadline = 5.0;  // seconds of frame time

// Installs cb as arm's movement callback. Start events pass through; the first Complete or
// LoopComplete reaches cb once and later end events are dropped. If no end has come within
// `deadline` seconds of frame time, cb receives one Complete by itself. Removing the armature
// with clean-up cancels the deadline. Call it before play().
void onEnd(eng::Armature* arm, eng::Armature::MovementCallback cb, double deadline = kDeadline);

}  // namespace armatureWait

#pragma once
// When a timed thing is due. Sums of 1/60 s frames are not exact in binary, and durations often
// come from floats (0.3f is a little over 0.3), so "reached" allows a millionth of the duration:
// a 0.3 s delay then ends on frame 18, not 19. That is far below one frame.
namespace eng::detail {

inline bool reached(double elapsed, double due) {
    return elapsed + 1e-9 + due * 1e-6 >= due;
}

}  // namespace eng::detail

namespace eng {

// For game code that sums the float frame times its update is handed: those sums drift under
// the true time (60 frames of 1/60 s add up to 0.9999997). A ten-thousandth of a second, far
// below one frame, keeps "due after n seconds" on the frame where n seconds have passed.
inline bool secondsReached(float summed, float due) {
    return summed + 1e-4f >= due;
}

}  // namespace eng

#pragma once
// When a timed thing is due. Sums of 1/60 s frames are not exact in binary, and durations often
// come from floats (0.3f is a little over 0.3), so "reached" allows a millionth of the duration:
// a 0.3 s delay then ends on frame 18, not 19. That is far below one frame.
namespace eng::detail {

inline bool reached(double elapsed, double due) { return elapsed + 1e-9 + due * 1e-6 >= due; }

}  // namespace eng::detail

#pragma once
// Start-up milestones for the start-up benchmark. With GOSTOP_STARTUP_LOG set, each milestone's
// time since the process started goes to stderr once: "startup: first-frame 84.2 ms". The
// variable may hold the exec time in nanoseconds since 1970 (`date +%s%N`), which is finer than
// the kernel's own record of the process start (10 ms steps).
namespace eng::startup {

bool enabled();
// Seconds since the process started.
double sinceExec();
// Prints the milestone the first time it is reached (when enabled).
void mark(const char* milestone);

}  // namespace eng::startup

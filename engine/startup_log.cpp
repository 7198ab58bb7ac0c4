/*
 * Times start-up milestones against one origin and prints each distinct name once to stderr. The
 * first timing call picks the origin and its clock, from the environment variable or the kernel's
 * process record; both then stay fixed, and later times are read from that same clock.
 */
#include "engine/startup_log.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace eng::startup {

namespace {

double nowOf(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The process start on the boot-time clock: field 22 of /proc/self/stat, in clock ticks.
double kernelStart() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    // Without the record, time counts from this first call instead.
    if (!f) return nowOf(CLOCK_BOOTTIME);
    char buf[1024];
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // The command name may hold blanks and parentheses: count fields after its last ')'.
    const char* p = std::strrchr(buf, ')');
    if (!p) return nowOf(CLOCK_BOOTTIME);
    // p stands on the ')' ending field 2; each blank opens the next field, so the loop stops at
    // the start of field 22.
    int field = 2;
    while (*p && field < 22)
        if (*p++ == ' ') ++field;
    return double(std::strtoull(p, nullptr, 10)) / double(sysconf(_SC_CLK_TCK));
}

struct Origin {
    clockid_t clock = CLOCK_BOOTTIME;
    double start = 0;
    Origin() {
        const char* env = std::getenv("GOSTOP_STARTUP_LOG");
        char* end = nullptr;
        const unsigned long long ns = env ? std::strtoull(env, &end, 10) : 0;
        // Only a value that parses whole and exceeds 10^18 is an exec time; "1" just enables
        // logging.
        if (env && end && *end == '\0' && ns > 1000000000ull * 1000000000ull) {
            clock = CLOCK_REALTIME;
            start = double(ns / 1000000000ull) + double(ns % 1000000000ull) * 1e-9;
        } else {
            start = kernelStart();
        }
    }
};

const Origin& origin() {
    static const Origin o;
    return o;
}

}  // namespace

bool enabled() {
    static const bool on = std::getenv("GOSTOP_STARTUP_LOG") != nullptr;
    return on;
}

double sinceExec() {
    const Origin& o = origin();
    return nowOf(o.clock) - o.start;
}

void mark(const char* milestone) {
    if (!enabled()) return;
    static std::mutex mu;
    static std::set<std::string> seen;
    std::lock_guard<std::mutex> lock(mu);
    // A repeated name inserts nothing and returns unprinted.
    if (!seen.insert(milestone).second) return;
    std::fprintf(stderr, "startup: %s %.1f ms\n", milestone, sinceExec() * 1000);
}

}  // namespace eng::startup

/*
 * Answers each clock from its injected source when one is set and from the system otherwise;
 * function-local statics build the sources on first use.
 */
#include "engine/clock.h"

#include <time.h>

#include <ctime>
#include <utility>

namespace eng {

namespace {
std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}
std::function<int64_t()>& steadySource() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t Clock::steady() {
    if (const auto& s = steadySource()) return s();
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    // Whole seconds only: 12.9 s on the monotonic clock reads as 12.
    return static_cast<int64_t>(t.tv_sec);
}

void Clock::setSteady(std::function<int64_t()> s) {
    steadySource() = std::move(s);
}

int64_t Clock::now() {
    const auto& s = source();
    return s ? s() : static_cast<int64_t>(std::time(nullptr));
}

void Clock::set(std::function<int64_t()> s) {
    source() = std::move(s);
}

}  // namespace eng

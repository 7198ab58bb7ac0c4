/*
 * Gives the time in whole seconds from an installed source or, when none is set, from the system
 * clock.
 */
#include "engine/clock.h"

#include <ctime>
#include <utility>

namespace eng {

namespace {
std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t Clock::now() {
    const auto& s = source();
    return s ? s() : static_cast<int64_t>(std::time(nullptr));
}

void Clock::set(std::function<int64_t()> s) {
    source() = std::move(s);
}

}  // namespace eng

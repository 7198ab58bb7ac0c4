#pragma once
// The one wall clock (seconds since 1970), and beside it a clock that only runs forward, for
// waits that a clock set back must not stretch. Tests inject their own.
#include <cstdint>
#include <functional>

namespace eng {

struct Clock {
    static int64_t now();
    static void set(std::function<int64_t()> source);  // empty: the system clock
    // Whole seconds since some fixed moment (the system's monotonic clock).
    static int64_t steady();
    static void setSteady(std::function<int64_t()> source);  // empty: the system's
};

}  // namespace eng

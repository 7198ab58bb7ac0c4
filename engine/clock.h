#pragma once
// The one wall clock (seconds since 1970). Tests inject their own.
#include <cstdint>
#include <functional>

namespace eng {

struct Clock {
    static int64_t now();
    static void set(std::function<int64_t()> source);  // empty: the system clock
};

}  // namespace eng

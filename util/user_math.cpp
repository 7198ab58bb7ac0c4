#include "util/user_math.h"

#include <cstdlib>

#include "engine/clock.h"

namespace UserMath {

namespace {
bool fixed = false;
unsigned fixedSeed = 0;
}  // namespace

void srnd() {
    std::srand(fixed ? fixedSeed : static_cast<unsigned>(eng::Clock::now()));
}

void fixSeed(unsigned seed) {
    fixed = true;
    fixedSeed = seed;
    std::srand(seed);
}

void unfixSeed() {
    fixed = false;
}

int randomLimit(int a, int b) {
    // Each step rounds to single precision, in this order, as the odds tables assume.
    const float r = static_cast<float>(std::rand());
    float v = static_cast<float>(b) - static_cast<float>(a);
    v = v * r;
    v = v * 4.656612873077392578125e-10f;  // 2^-31
    v = v + static_cast<float>(a);
    return static_cast<int>(v);
}

int randomIndex(int n) {
    const int v = randomLimit(0, n);
    return v >= n ? n - 1 : (v < 0 ? 0 : v);
}

}  // namespace UserMath

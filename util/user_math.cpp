#include "util/user_math.h"

#include "engine/clock.h"

namespace UserMath {

namespace {
bool fixed = false;
uint32_t fixedSeed = 0;
}  // namespace

RandomStream& stream() {
    static RandomStream session;
    return session;
}

void srnd() {
    stream().seed(fixed ? fixedSeed : static_cast<uint32_t>(eng::Clock::now()));
}

void fixSeed(uint32_t seed) {
    fixed = true;
    fixedSeed = seed;
    stream().seed(seed);
}

void unfixSeed() {
    fixed = false;
}

int randomLimit(int a, int b) {
    return stream().randomLimit(a, b);
}

int randomIndex(int n) {
    return stream().randomIndex(n);
}

}  // namespace UserMath

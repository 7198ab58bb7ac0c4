/*
 * Draws follow `current` and fall back to the session's stream, while seeding goes straight to the
 * session's, even inside a DrawFrom.
 */
#include "util/user_math.h"

#include "engine/clock.h"

namespace UserMath {

namespace {
bool fixed = false;
uint32_t fixedSeed = 0;

RandomStream& session() {
    static RandomStream s;
    return s;
}

RandomStream* current = nullptr;  // null: the session's
}  // namespace

RandomStream& stream() {
    return current ? *current : session();
}

DrawFrom::DrawFrom(RandomStream& own) : previous_(current) {
    current = &own;
}

// Puts back the saved pointer, so scopes must end in reverse order, each before its lent stream
// dies.
DrawFrom::~DrawFrom() {
    current = previous_;
}

void srnd() {
    session().seed(fixed ? fixedSeed : static_cast<uint32_t>(eng::Clock::now()));
}

void fixSeed(uint32_t seed) {
    fixed = true;
    fixedSeed = seed;
    session().seed(seed);
}

// Leaves the stream where it stands; the clock counts again only from the next srnd().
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

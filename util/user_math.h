#pragma once
// The game's one random draw and its seeding: every chance of the game comes from the session's
// one stream, so a seed replays a whole session.
#include <cstdint>

#include "util/random_stream.h"

namespace UserMath {

// The stream the game draws from: the session's, unless a DrawFrom is in force.
RandomStream& stream();

// While one lives, every draw of the game (randomLimit, randomIndex, stream()) comes from `own`
// instead of the session's stream: a model played on its own (a simulation, a test) runs the
// game's code on draws of its own and leaves the session's untouched. Scopes nest.
class DrawFrom {
  public:
    explicit DrawFrom(RandomStream& own);
    ~DrawFrom();
    DrawFrom(const DrawFrom&) = delete;
    DrawFrom& operator=(const DrawFrom&) = delete;

  private:
    RandomStream* previous_;
};

// Seeds the session's stream with the current time in whole seconds (once per process), or
// with the fixed seed when one is set.
void srnd();

// A number from a to b - 1 computed in single precision; for the 64 largest values of the
// draw it gives b itself. Callers indexing b elements use randomIndex instead.
int randomLimit(int a, int b);

// --- Added by this project next to the specified helpers ---

// randomLimit(0, n) kept inside 0 .. n - 1, for indexing n elements (n > 0).
int randomIndex(int n);

// From now on srnd() (and the stream at once) uses seed: a replayable run (--seed, tests).
void fixSeed(uint32_t seed);
void unfixSeed();

}  // namespace UserMath

#pragma once
// The game's one random draw and its seeding.
namespace UserMath {

// Seeds rand() with the current time in whole seconds (once per process), or with the fixed
// seed when one is set.
void srnd();

// A number from a to b - 1 computed in single precision; for the 64 largest values of rand()
// it gives b itself. Callers indexing b elements use randomIndex instead.
int randomLimit(int a, int b);

// --- Added by this project next to the specified helpers ---

// randomLimit(0, n) kept inside 0 .. n - 1, for indexing n elements (n > 0).
int randomIndex(int n);

// From now on srnd() (and rand() at once) uses seed: a replayable run (--seed, tests).
void fixSeed(unsigned seed);
void unfixSeed();

}  // namespace UserMath

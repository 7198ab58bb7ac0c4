#include "util/random_stream.h"

void RandomStream::seed(uint32_t s) {
    // 31 words from the minimal-standard generator (16807 mod 2^31 - 1, Schrage's form so the
    // signed start of a seed above 2^31 - 1 comes out as the C library's does).
    std::array<uint32_t, 34> w{};
    int32_t word = static_cast<int32_t>(s == 0 ? 1u : s);
    w[0] = static_cast<uint32_t>(word);
    for (int k = 1; k < kWords; ++k) {
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        w[k] = static_cast<uint32_t>(word);
    }
    for (int k = kWords; k < 34; ++k) w[k] = w[k - kWords];
    // Words 3 .. 33 are the first ring; the first 310 outputs only stir it.
    for (int k = 0; k < kWords; ++k) r_[k] = w[k + 3];
    i_ = 0;
    for (int k = 0; k < 310; ++k) next();
}

RandomStream::Words RandomStream::words() const {
    Words w{};
    for (int k = 0; k < kWords; ++k) w[k] = r_[k];
    w[kWords] = static_cast<uint32_t>(i_);
    return w;
}

bool RandomStream::restore(const Words& w) {
    if (w[kWords] >= static_cast<uint32_t>(kWords)) return false;
    for (int k = 0; k < kWords; ++k) r_[k] = w[k];
    i_ = static_cast<int>(w[kWords]);
    return true;
}

#pragma once
// A seeded stream of pseudo-random numbers: a value that can be copied, kept and replayed.
// For a seed it gives exactly the numbers glibc's rand() gives after srand(seed), so a seed
// names the same game everywhere.
#include <array>
#include <cstdint>

class RandomStream {
  public:
    static constexpr int32_t kMax = 2147483647;  // the largest next()

    explicit RandomStream(uint32_t seed = 1) { this->seed(seed); }

    void seed(uint32_t s);

    // 0 .. kMax.
    int32_t next() {
        // The ring's indices wrap by a compare: this runs some fifty times a deal.
        const int far = i_ + kSep >= kWords ? i_ + kSep - kWords : i_ + kSep;
        uint32_t& front = r_[i_];
        front += r_[far];
        const uint32_t out = front >> 1;
        i_ = i_ + 1 == kWords ? 0 : i_ + 1;
        return static_cast<int32_t>(out);
    }

    // A number from a to b - 1 computed in single precision; for the 64 largest values of
    // next() it gives b itself. Callers indexing b elements use randomIndex instead.
    int randomLimit(int a, int b) {
        // Each step rounds to single precision, in this order, as the odds tables assume.
        const float r = static_cast<float>(next());
        float v = static_cast<float>(b) - static_cast<float>(a);
        v = v * r;
        v = v * 4.656612873077392578125e-10f;  // 2^-31
        v = v + static_cast<float>(a);
        return static_cast<int>(v);
    }

    // randomLimit(0, n) kept inside 0 .. n - 1, for indexing n elements (n > 0).
    int randomIndex(int n) {
        const int v = randomLimit(0, n);
        return v >= n ? n - 1 : (v < 0 ? 0 : v);
    }

    bool operator==(const RandomStream&) const = default;

    // The whole state as 32 numbers (the ring, then the position), and back: a replay keeps
    // the stream as it stood when its round began. restore refuses a position out of range.
    using Words = std::array<uint32_t, 32>;
    Words words() const;
    bool restore(const Words& w);

  private:
    // r[k] = r[k-31] + r[k-3]: the ring holds the last 31 words, i_ the oldest.
    static constexpr int kWords = 31;
    static constexpr int kSep = kWords - 3;
    std::array<uint32_t, kWords> r_{};
    int i_ = 0;
};

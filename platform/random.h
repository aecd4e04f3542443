// Random numbers from a seed, the same on every machine: a Mersenne Twister
// (its sequence is fixed by the C++ standard) with our own range mapping
// (the standard distributions differ between libraries).
#pragma once

#include <cstdint>
#include <random>

namespace yt {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }

    // A whole number in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
        uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);  // no modulo bias
        uint64_t v;
        do v = gen_();
        while (v >= limit);
        return static_cast<int>(min + static_cast<int64_t>(v % span));
    }
    // A real number in the closed range [min, max].
    float range(float min, float max) {
        double u = static_cast<double>(gen_()) / 4294967295.0;
        return static_cast<float>(min + (static_cast<double>(max) - min) * u);
    }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

}  // namespace yt

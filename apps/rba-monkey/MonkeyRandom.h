#pragma once
// The monkey's only source of chance: a seeded generator whose sequence is fixed by its
// seed on every machine and compiler (SplitMix64; the standard distributions are not
// specified exactly, so none is used), so that a run replays from its seed and steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MonkeyRandom
{
public:
    explicit MonkeyRandom(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    // 0 ... n - 1; 0 when n is 0.
    std::size_t Below(std::size_t n);
    // lo ... hi, both included.
    int Between(int lo, int hi);
    // Uniform in [lo, hi).
    double Real(double lo, double hi);
    // True with probability p.
    bool Chance(double p);

    template <class T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }

private:
    std::uint64_t _state;
};

/*
 * Draws every kind of random value from Next, which advances the one state word.
 */
#include "MonkeyRandom.h"

std::uint64_t MonkeyRandom::Next()
{
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::size_t MonkeyRandom::Below(std::size_t n)
{
    return n == 0 ? 0 : static_cast<std::size_t>(Next() % n);
}

int MonkeyRandom::Between(int lo, int hi)
{
    // An empty or reversed range draws nothing, so the sequence does not advance.
    if (hi <= lo)
        return lo;
    // Between(3, 5) adds Below(3), which is 0, 1 or 2, to 3.
    return lo + static_cast<int>(Below(static_cast<std::size_t>(hi - lo) + 1));
}

double MonkeyRandom::Real(double lo, double hi)
{
    // 53 random bits: every double of [0, 1) that the mantissa can hold.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

bool MonkeyRandom::Chance(double p)
{
    return Real(0.0, 1.0) < p;
}

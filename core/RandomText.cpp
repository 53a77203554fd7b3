#include "RandomText.h"

#include <algorithm>
#include <random>
#include <utility>

// std::shuffle too is made differently by each standard library: the engine's own numbers are
// the same everywhere, so the rest is done here.
std::uint32_t RandomBelow(std::mt19937& engine, std::uint32_t bound)
{
    // The first 2^32 mod bound values would come up once more often than the others.
    const std::uint32_t skipped = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t value = static_cast<std::uint32_t>(engine());
        if (value >= skipped)
            return value % bound;
    }
}

std::string RandomText(int count, std::uint32_t seed)
{
    count = std::clamp(count, 0, kRandomTextMost);
    std::string pool = count <= kRandomCapitals
        ? std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
        : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    std::mt19937 engine(seed);
    // The first `count` places of a Fisher-Yates shuffle.
    for (int i = 0; i < count; ++i) {
        const auto rest = static_cast<std::uint32_t>(pool.size()) - static_cast<std::uint32_t>(i);
        std::swap(pool[static_cast<std::size_t>(i)], pool[i + RandomBelow(engine, rest)]);
    }
    pool.resize(static_cast<std::size_t>(count));
    return pool;
}

// Texts of distinct items chosen at random, for a student who wants a tree of nobody's making:
// the same count and seed give the same text on every machine and in every browser, so that a
// seed in a link or on a command line hands the same tree to everyone.
#pragma once

#include <cstdint>
#include <random>
#include <string>

// The most items a random text holds: the digits and both alphabets.
inline constexpr int kRandomTextMost = 62;
// Up to this many, the items are capital letters, which the letter buttons reach.
inline constexpr int kRandomCapitals = 26;

// `count` distinct items in random order (none for a count below 1, kRandomTextMost for one
// above): capital letters for up to 26, otherwise digits and letters of both cases.
std::string RandomText(int count, std::uint32_t seed);

// A number below `bound` (at least 1), every one equally likely, from the engine's own numbers:
// std::uniform_int_distribution is made differently by each standard library.
std::uint32_t RandomBelow(std::mt19937& engine, std::uint32_t bound);

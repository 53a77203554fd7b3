// Windows-1252, the ANSI code page of the items, without a toolkit: UTF-8 text (what a browser
// hands over) to the 8-bit text the trees hold and back. Gives exactly the bytes of the Qt
// conversion (AnsiText.h): each code point the code page lacks, and each malformed UTF-8
// sequence, becomes one '?'.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string Utf8ToAnsi(std::string_view utf8);
// The byte of the code page that stands for the code point, none where it has none (for which
// Utf8ToAnsi writes '?'). The five bytes the code page leaves undefined stand for the C1
// controls of their own numbers.
std::optional<char> AnsiCharacter(char32_t codePoint);
std::string AnsiToUtf8(std::string_view ansi);

// The code point that starts the UTF-8 text at `at`, which moves past it; for a malformed
// sequence, which then counts as one character, a value above 0x10FFFF, which no code page holds.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

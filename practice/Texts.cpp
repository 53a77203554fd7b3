/*
 * String helpers that share no state: they return new strings or lists, except ReadWhole, which
 * reports success and puts the number into value.
 */
#include "Texts.h"

#include <charconv>
#include <string_view>

#include "Windows1252.h"

namespace practice_text {

bool ReadWhole(const std::string& text, long long low, long long high, long long& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Characters left over, as in "12a", fail the end test; value may already be written when the
    // range test fails.
    return error == std::errc() && end == last && value >= low && value <= high;
}

std::vector<std::string> Split(const std::string& text, char apart)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(apart, start);
        // "a,,b" split at the comma gives three parts, the middle one empty; an empty text gives
        // one empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Quoted(const std::string& text)
{
    // Cut before the conversion, so that no UTF-8 sequence is split.
    const std::string shown = text.size() > 24 ? text.substr(0, 24) + "\xE2\x80\xA6" : text;
    return "\xE2\x80\x9C" + AnsiToUtf8(shown) + "\xE2\x80\x9D";
}

std::string TWords::Fill(std::string text) const
{
    for (const auto& [key, value] : values_) {
        const std::string_view placeholder(key);
        // Resumes behind the inserted value, so one that holds its own placeholder does not loop.
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace practice_text

/*
 * Keeps one catalogue for the whole process and answers requests for words from it. Speak replaces
 * it, and Tr, TrC, TrN and Ordinal read it when they are called, so a string already returned
 * keeps the language it was made in. Filled does not touch the catalogue: it works on text already
 * looked up, as Ordinal does with a translated pattern.
 */
#include "Speech.h"

namespace {

TCatalogue& Current()
{
    // Built at the first call, so it is ready even for a lookup made while other globals are being
    // constructed.
    static TCatalogue spoken;
    return spoken;
}

} // namespace

void Speak(TCatalogue catalogue)
{
    Current() = std::move(catalogue);
}

const TCatalogue& Spoken()
{
    return Current();
}

std::string Tr(std::string_view message)
{
    return std::string(Current().Text(message));
}

std::string TrC(std::string_view context, std::string_view message)
{
    return std::string(Current().Text(message, context));
}

std::string TrN(std::string_view one, std::string_view other, std::uint64_t n)
{
    return std::string(Current().Plural(one, other, n));
}

std::string Filled(std::string_view text, TValues values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // Tested before names, so "{{n}}" comes out as "{n}" and is not filled.
        if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
            out += c;
            at += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = text.find('}', at + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = text.substr(at + 1, close - at - 1);
                const auto given = [&]() -> const std::pair<std::string_view, std::string_view>* {
                    for (const auto& value : values)
                        if (value.first == name)
                            return &value;
                    return nullptr;
                }();
                if (given != nullptr) {
                    out += given->second;
                    at = close + 1;
                    continue;
                }
            }
        }
        // An unclosed brace or unknown name copies only this one character, so a later {name} is
        // still found.
        out += c;
        ++at;
    }
    return out;
}

std::string Whole(std::int64_t n)
{
    if (n >= 0)
        return std::to_string(n);
    // The magnitude as an unsigned number: the least int64 has no positive.
    return "\xE2\x88\x92" + std::to_string(0u - static_cast<std::uint64_t>(n));
}

std::string Ordinal(std::int64_t n)
{
    const std::string number = Whole(n);
    constexpr std::string_view kEnglish = "{n}th";
    const std::string_view written = Current().Text(kEnglish, "ordinal");
    if (written != kEnglish)
        return Filled(written, { { "n", number } });
    // English: 1st, 2nd, 3rd, but 11th, 12th, 13th, and th for the rest.
    const std::int64_t last_two = n % 100 < 0 ? -(n % 100) : n % 100;
    const char* suffix = "th";
    // The sign is gone by now: -21 gives 21 and "st", while 111 gives 11 and keeps "th".
    if (last_two < 11 || last_two > 13) {
        if (last_two % 10 == 1)
            suffix = "st";
        else if (last_two % 10 == 2)
            suffix = "nd";
        else if (last_two % 10 == 3)
            suffix = "rd";
    }
    return number + suffix;
}

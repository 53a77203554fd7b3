/*
 * Turns the bytes of a compiled gettext catalogue into a map from message to translation, and
 * answers lookups from it. Read checks the header, both string tables and each string's bounds
 * before it stores views into the shared bytes, and takes the language and plural rule from the
 * entry with the empty message. Text and Plural both go through Find, where an empty view means
 * untranslated, and then hand back the caller's own English. A returned view therefore lives as
 * long as the catalogue's bytes or the caller's argument, whichever it points into.
 */
#include "Catalogue.h"

#include <algorithm>

namespace {

// Both are the values Word gives when it reads the lowest byte first: the second is what a file
// written highest byte first yields.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

// The 32-bit word at `at`, in the byte order the magic number gave.
std::uint32_t Word(std::string_view bytes, std::size_t at, bool swapped)
{
    // Put together byte by byte, so neither the machine's byte order nor alignment matters: 1c 00
    // 00 00 gives 28, and so does 00 00 00 1c when swapped. The caller makes sure that four bytes
    // are there.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        value |= static_cast<std::uint32_t>(byte) << (swapped ? 8 * (3 - i) : 8 * i);
    }
    return value;
}

// The header's field `name` ("Language: de\n"), without its line's end.
std::string_view HeaderField(std::string_view header, std::string_view name)
{
    for (std::size_t start = 0; start < header.size();) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos)
            end = header.size();
        const std::string_view line = header.substr(start, end - start);
        // The colon must follow the name at once, so "Language" does not match a "Language-Team:"
        // line.
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            return value;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::optional<TCatalogue> TCatalogue::Read(std::string bytes, std::string& error)
{
    TCatalogue catalogue;
    // The bytes get their final place before any view of them is made, so moving or copying the
    // catalogue leaves its views valid.
    catalogue.bytes_ = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view all = *catalogue.bytes_;
    const auto fail = [&](std::string why) {
        error = "not a catalogue: " + std::move(why);
        return std::nullopt;
    };
    // Seven 32-bit words, which covers every fixed header field read below.
    if (all.size() < 28)
        return fail("too short for its header");
    const std::uint32_t magic = Word(all, 0, false);
    if (magic != kMagic && magic != kSwappedMagic)
        return fail("no MO magic number");
    const bool swapped = magic == kSwappedMagic;
    // Major revisions other than 0 and 1 may lay the file out otherwise; minor ones only add.
    if ((Word(all, 4, swapped) >> 16) > 1)
        return fail("a revision of the format this program does not know");
    // Widened to 64 bits so that the sums and products in the bounds checks cannot wrap round.
    const std::uint64_t count = Word(all, 8, swapped);
    const std::uint64_t originals = Word(all, 12, swapped);
    const std::uint64_t translations = Word(all, 16, swapped);
    // Each table has eight bytes per string. This check also keeps the count, and so the reserve
    // below, within what the file's size allows.
    for (const std::uint64_t table : { originals, translations })
        if (table + count * 8 > all.size())
            return fail("a table of strings past its end");
    // A string: its length, then where it starts; the NUL after it belongs to it.
    const auto string = [&](std::uint64_t table, std::uint64_t i) -> std::optional<std::string_view> {
        const std::uint64_t length = Word(all, static_cast<std::size_t>(table + i * 8), swapped);
        const std::uint64_t offset = Word(all, static_cast<std::size_t>(table + i * 8 + 4), swapped);
        // Not just ">", as the closing NUL must lie inside too: in 40 bytes, a string of 4 at 36
        // is refused and one of 3 is accepted.
        if (offset + length >= all.size() || all[static_cast<std::size_t>(offset + length)] != '\0')
            return std::nullopt;
        return all.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    };
    catalogue.translations_.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> original = string(originals, i);
        const std::optional<std::string_view> translation = string(translations, i);
        if (!original || !translation)
            return fail("string " + std::to_string(i) + " lies past its end");
        // A message with a plural carries both English forms apart by a NUL: the first finds it.
        const std::string_view key = original->substr(0, original->find('\0'));
        // The header entry is used here and not stored, so Size does not count it.
        if (key.empty()) {
            const std::string_view type = HeaderField(*translation, "Content-Type");
            if (!type.empty() && type.find("charset=UTF-8") == std::string_view::npos)
                return fail("its messages are not in UTF-8 (" + std::string(type) + ")");
            catalogue.language_ = std::string(HeaderField(*translation, "Language"));
            const std::string_view forms = HeaderField(*translation, "Plural-Forms");
            // Without the field, the default rule, English's, stays.
            if (!forms.empty()) {
                std::string why;
                std::optional<TPluralRule> rule = TPluralRule::Read(forms, why);
                if (!rule)
                    return fail(why);
                catalogue.rule_ = *rule;
            }
            continue;
        }
        // The translation is kept whole, with the NULs between its plural forms; of two equal keys
        // the first stays.
        catalogue.translations_.emplace(key, *translation);
    }
    return catalogue;
}

std::string_view TCatalogue::Find(std::string_view message, std::string_view context) const
{
    if (context.empty()) {
        const auto found = translations_.find(message);
        return found == translations_.end() ? std::string_view() : found->second;
    }
    // The joined key is needed for the search alone: the view returned points into the catalogue's
    // bytes, not into this string.
    std::string key;
    key.reserve(context.size() + 1 + message.size());
    key.append(context).append(1, '\x04').append(message);
    const auto found = translations_.find(key);
    return found == translations_.end() ? std::string_view() : found->second;
}

std::string_view TCatalogue::Text(std::string_view message, std::string_view context) const
{
    const std::string_view found = Find(message, context);
    // The first form is the whole of a message without a plural.
    const std::string_view text = found.substr(0, found.find('\0'));
    // An entry whose translation is empty falls back to English as well.
    return text.empty() ? message : text;
}

std::string_view TCatalogue::Plural(std::string_view one, std::string_view other, std::uint64_t n, std::string_view context) const
{
    // The singular alone is the key, as Read cut the stored key at its first NUL.
    std::string_view forms = Find(one, context);
    if (forms.empty())
        return n == 1 ? one : other;
    // Each turn drops one form and its NUL: with "a\0b\0c" and form 2, "a" and then "b" go,
    // leaving "c".
    for (int form = rule_.FormOf(n); form > 0; --form) {
        const std::size_t end = forms.find('\0');
        if (end == std::string_view::npos)
            // A translation with fewer forms than its rule names: the last it has.
            return forms;
        forms.remove_prefix(end + 1);
    }
    const std::string_view text = forms.substr(0, forms.find('\0'));
    // English words are chosen by English's own test, whatever the catalogue's rule says.
    return text.empty() ? (n == 1 ? one : other) : text;
}

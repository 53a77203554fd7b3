// One language's messages, read from the catalogue that gettext's msgfmt compiles from the
// language's PO file (an MO file): each English message with its translation, its plural forms
// and their rule. A message the catalogue lacks is shown in English, so a catalogue that is
// behind the program loses no words.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "PluralRule.h"

class TCatalogue {
public:
    // No translations: every message as the program writes it, with English's plural rule.
    TCatalogue() = default;

    // The catalogue in those bytes, or nothing with `error` saying what is wrong with them;
    // whatever the bytes, nothing is read outside them.
    static std::optional<TCatalogue> Read(std::string bytes, std::string& error);

    // The message's translation, or the message itself. `context`, where given, tells apart
    // two uses of the same English words (gettext's msgctxt).
    std::string_view Text(std::string_view message, std::string_view context = {}) const;
    // The form of a message with a number: `one` (English's singular) or `other` translated,
    // as the language's rule chooses for `n`.
    std::string_view Plural(std::string_view one, std::string_view other, std::uint64_t n, std::string_view context = {}) const;

    // The header's "Language" (pt_BR, zh_CN), empty for none.
    const std::string& Language() const { return language_; }
    const TPluralRule& Rule() const { return rule_; }
    std::size_t Size() const { return translations_.size(); }

private:
    std::string_view Find(std::string_view message, std::string_view context) const;

    // Shared by the copies of a catalogue, which keep their views into it.
    std::shared_ptr<const std::string> bytes_;
    // From a message (its context and \x04 before it, where it has one) to its translation,
    // its plural forms apart by NULs; both views into bytes_.
    std::unordered_map<std::string_view, std::string_view> translations_;
    TPluralRule rule_;
    std::string language_;
};

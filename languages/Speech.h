// The language the program speaks, and its words: every message a student or teacher reads is
// written in English in the code, marked by one of Tr, TrC and TrN (the keywords gettext's
// xgettext extracts the catalogues' template by), and shown through the catalogue spoken, in
// English until a face chooses another. A message is a whole sentence whose values stand in it
// by name, "{node} becomes the root", so that a language can put them where its grammar wants
// them; Filled puts the values in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Catalogue.h"

// From now on, the words of this catalogue; an empty one speaks English.
void Speak(TCatalogue catalogue);
const TCatalogue& Spoken();

// The message in the language spoken.
std::string Tr(std::string_view message);
// The same, for one of two uses of the same English words, which `context` tells apart.
std::string TrC(std::string_view context, std::string_view message);
// The form of a message with a number that `n` takes in the language spoken: `one` is
// English's singular, `other` its plural.
std::string TrN(std::string_view one, std::string_view other, std::uint64_t n);

using TValues = std::initializer_list<std::pair<std::string_view, std::string_view>>;
// The text with every {name} given a value replaced by it, in one pass (a value is never read
// for names); "{{" and "}}" stand for braces, and a name not given stays as it is written.
std::string Filled(std::string_view text, TValues values);

// The number as every sentence writes it: a negative one with the minus sign (U+2212).
std::string Whole(std::int64_t n);
// n as an ordinal in the language spoken: "1st", "22nd", "113th" in English, a negative one
// with the minus sign; each catalogue writes its own from "{n}th" in the context "ordinal"
// ("{n}." in German).
std::string Ordinal(std::int64_t n);

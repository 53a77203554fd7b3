// The few text helpers practice reads its words and answers with, and fills its sentences
// with: whole numbers in a range, parts apart by a character, quotes for a problem's words,
// and the placeholders of a mistake's words.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace practice_text {

// The whole text is a decimal number from low to high.
bool ReadWhole(const std::string& text, long long low, long long high, long long& value);
std::vector<std::string> Split(const std::string& text, char apart);
// Without the spaces around it.
std::string Trimmed(const std::string& text);
// The text as a problem quotes it: UTF-8, and not so long that it buries the sentence.
std::string Quoted(const std::string& text);

// Words whose placeholders ("{item}", "{given}", ...) are filled in from the values given.
class TWords {
public:
    TWords& operator()(const char* key, std::string value)
    {
        values_.emplace_back(key, std::move(value));
        return *this;
    }
    std::string Fill(std::string text) const;

private:
    std::vector<std::pair<const char*, std::string>> values_;
};

} // namespace practice_text

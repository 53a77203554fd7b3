// Which of a message's plural forms a number takes in a language, as its catalogue's
// "Plural-Forms" header says, Polish's for one:
//     nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);
// The rule is the C expression in n (an unsigned long) that gettext's own tools evaluate; it is
// parsed once, when the catalogue is read, and evaluated for every plural message shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TPluralRule {
public:
    // English's rule, two forms: the first for 1, the second for every other number.
    TPluralRule();

    // The rule of a "Plural-Forms" header's value, or nothing with `error` saying why.
    static std::optional<TPluralRule> Read(std::string_view header, std::string& error);

    int Forms() const { return forms_; }
    // The form `n` takes, from 0; a rule that names a form the language does not have, or
    // divides by zero, gives the first.
    int FormOf(std::uint64_t n) const;

private:
    enum class TOp : std::uint8_t {
        Number, N, Not, Multiply, Divide, Remainder, Add, Subtract, Less, Greater, LessEqual,
        GreaterEqual, Equal, NotEqual, And, Or, Choice,
    };
    struct TNode {
        TOp op = TOp::Number;
        std::uint64_t value = 0;                 // a Number's
        int a = -1, b = -1, c = -1;              // operands, indexes into nodes_
    };
    class TParser;

    std::uint64_t Evaluate(int node, std::uint64_t n) const;

    int forms_ = 2;
    std::vector<TNode> nodes_;
    int root_ = -1;
};

// The plural rules of real catalogues' headers, read and evaluated as gettext's own tools do,
// and rules that cannot be read refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluralRule.h"

namespace {

// Each header goes through Read, and the rule it gives is asked for the form of the same thirteen
// numbers; the forms are compared as one row.
TEST(PluralRuleTest, LanguagesChooseTheirForms)
{
    struct TCase {
        const char* language;
        const char* header;
        int forms;
        // The form of n = 0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 101, 111, 1000000.
        std::vector<int> chosen;
    };
    // The order matters: the nth entry here belongs to the nth entry of each case's chosen. 11, 12
    // and 111 part rules that look at n%100 from those that look at n%10 alone. In the "pl" rule
    // 22 gives form 1, since 22%10 is 2 and 22%100 is at least 20, while 12 fails both tests on
    // n%100 and gives 2.
    const std::vector<std::uint64_t> numbers = { 0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 101, 111, 1000000 };
    // In the arithmetic case n = 0 makes 0 - 3 wrap to 2^64 - 3, whose remainder by 6 is 1. A
    // result of nplurals or more falls back to form 0, so plural=n with two forms gives 0 from n =
    // 2 on. The last row is what comes out when n/0 and n%0 both count as 0: only !n is left, 1
    // for n = 0.
    const TCase cases[] = {
        { "en, de, es", "nplurals=2; plural=(n != 1);", 2, { 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
        { "pt_BR", "nplurals=2; plural=(n > 1);", 2, { 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
        { "zh_CN", "nplurals=1; plural=0;", 1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3,
            { 2, 0, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2 } },
        { "ru", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3,
            { 2, 0, 1, 1, 2, 2, 2, 0, 1, 2, 0, 2, 2 } },
        { "sl", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);", 4,
            { 3, 0, 1, 2, 3, 3, 3, 3, 3, 3, 0, 3, 3 } },
        { "ar", "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);", 6,
            { 0, 1, 2, 3, 3, 4, 4, 4, 4, 4, 5, 4, 5 } },
        { "spaced, no brackets, no last ;", "  nplurals = 2 ;plural= n!=1", 2, { 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
        // Arithmetic as C does it on unsigned long, wrapping round below 0.
        { "arithmetic", "nplurals=6; plural=(n*2 - 3 + n/2) % 6;", 6, { 1, 3, 2, 4, 3, 0, 3, 1, 4, 5, 3, 4, 1 } },
        { "a form past the last", "nplurals=2; plural=n;", 2, { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "divided by zero", "nplurals=2; plural=n/0 + n%0 + !n;", 2, { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.language);
        std::string error;
        const std::optional<TPluralRule> rule = TPluralRule::Read(test.header, error);
        // The rule is dereferenced below, so a refused header has to end the test here.
        ASSERT_TRUE(rule) << error;
        EXPECT_EQ(rule->Forms(), test.forms);
        std::vector<int> chosen;
        for (const std::uint64_t n : numbers)
            chosen.push_back(rule->FormOf(n));
        EXPECT_EQ(chosen, test.chosen);
    }
    // A rule made without a header chooses as English does, form 0 for one and form 1 otherwise.
    EXPECT_EQ(TPluralRule().FormOf(1), 0);
    EXPECT_EQ(TPluralRule().FormOf(7), 1);
}

TEST(PluralRuleTest, ARuleThatCannotBeReadIsRefusedWithItsReason)
{
    struct TCase {
        std::string header;
        const char* reason;
    };
    // Brackets and a run of "!" both count towards the depth allowed, so neither can nest without
    // limit.
    const TCase cases[] = {
        { "nplurals=2;", "needs both" },
        { "plural=(n != 1);", "needs both" },
        { "nplurals=0; plural=0;", "from 1 to 6" },
        { "nplurals=two; plural=0;", "from 1 to 6" },
        { "nplurals=2; plural=(n != 1;", "without its \")\"" },
        { "nplurals=2; plural=n ? 1;", "without its \":\"" },
        { "nplurals=2; plural=n $ 2;", "unexpected \"$\"" },
        { "nplurals=2; plural=n !=;", "ends too soon" },
        { "nplurals=2; plural=x;", "unexpected \"x\"" },
        { "nplurals=2; plural=99999999999999999999999;", "too large" },
        { "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";", "too deeply" },
        { "nplurals=2; plural=" + std::string(200, '!') + "n;", "too deeply" },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.header);
        std::string error;
        EXPECT_FALSE(TPluralRule::Read(test.header, error));
        // The reason is only a part of the message, so the words around it may change freely.
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }
    std::string error;
    // The limit must still let ordinary nesting through: 40 brackets are read where 200 are
    // refused.
    EXPECT_TRUE(TPluralRule::Read("nplurals=2; plural=" + std::string(40, '(') + "n" + std::string(40, ')') + ";", error)) << error;
}

} // namespace

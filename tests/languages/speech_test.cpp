// The words in the language spoken: messages through the catalogue chosen, English without one,
// values put into a sentence by name, and ordinals as each language writes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "Speech.h"

namespace {

// Each test starts and ends in English: the language spoken is the program's.
class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override { Speak(TCatalogue()); }
    // GoogleTest runs this even when an ASSERT has ended the test early, so Polish can't leak into
    // the next one.
    void TearDown() override { Speak(TCatalogue()); }

    // Returns void because ASSERT_TRUE needs it. A failure there leaves only this helper: the
    // calling test goes on, still in English.
    static void SpeakPolish()
    {
        std::ifstream file(DENDRIX_TEST_LITTLE_MO, std::ios::binary);
        std::string error;
        std::optional<TCatalogue> polish
            = TCatalogue::Read(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), error);
        ASSERT_TRUE(polish) << error;
        Speak(std::move(*polish));
    }
};

TEST_F(SpeechTest, MessagesComeInTheLanguageSpoken)
{
    EXPECT_EQ(Tr("Build"), "Build");
    EXPECT_EQ(TrN("{count} node", "{count} nodes", 5), "{count} nodes");
    SpeakPolish();
    EXPECT_EQ(Spoken().Language(), "pl");
    EXPECT_EQ(Tr("Build"), "Zbuduj");
    // TrC takes the context before the message, the other way round from TCatalogue::Text. The
    // context is what parts this "Left" from the plain one below.
    EXPECT_EQ(TrC("rotation", "Left"), "W lewo");
    EXPECT_EQ(Tr("Left"), "Lewo");
    // The 5 is given twice: TrN uses it only to choose the form and leaves {count} standing, and
    // Filled then puts the text in.
    EXPECT_EQ(Filled(TrN("{count} node", "{count} nodes", 5), { { "count", "5" } }), "5 węzłów");
    EXPECT_EQ(Tr("Redo"), "Redo");
    Speak(TCatalogue());
    EXPECT_EQ(Tr("Build"), "Build");
}

TEST_F(SpeechTest, ValuesGoInByName)
{
    struct TCase {
        const char* text;
        const char* filled;
    };
    // Values go in during a single pass: {value} becomes "{node}" and is not filled again to "H".
    // Unknown names, unclosed braces and an empty {} stay as they are, and doubled braces give
    // single ones.
    const TCase cases[] = {
        { "{node} < {other}: go left", "H < L: go left" },
        { "{other} is {node}'s {other}", "L is H's L" },
        { "{missing} stays as written", "{missing} stays as written" },
        { "{{node}} is how a name is written", "{node} is how a name is written" },
        { "a brace {not closed", "a brace {not closed" },
        { "a lone } and {}", "a lone } and {}" },
        { "{value}", "{node}" },
        { "", "" },
    };
    for (const TCase& test : cases)
        EXPECT_EQ(Filled(test.text, { { "node", "H" }, { "other", "L" }, { "value", "{node}" } }), test.filled) << test.text;
}

TEST_F(SpeechTest, OrdinalsAsEachLanguageWritesThem)
{
    // The ending follows the last two digits before the last one: 111 ends in 11 and takes "th",
    // while 101 takes "st". Negative numbers take the ending of their magnitude, after U+2212
    // rather than a hyphen.
    const std::pair<std::int64_t, const char*> english[] = {
        { 0, "0th" }, { 1, "1st" }, { 2, "2nd" }, { 3, "3rd" }, { 4, "4th" }, { 11, "11th" }, { 12, "12th" },
        { 13, "13th" }, { 21, "21st" }, { 22, "22nd" }, { 23, "23rd" }, { 101, "101st" }, { 111, "111th" },
        { 112, "112th" }, { 113, "113th" }, { 1002, "1002nd" }, { -1, "\u22121st" }, { -12, "\u221212th" },
        { -22, "\u221222nd" },
    };
    for (const auto& [n, written] : english)
        EXPECT_EQ(Ordinal(n), written);
    // The magnitude here is one more than INT64_MAX, so negating the value as a signed number
    // would overflow.
    EXPECT_EQ(Whole(INT64_MIN), "\u22129223372036854775808");
    SpeakPolish();
    // In Polish a full stop follows the digits whatever the number, and the minus sign stays the
    // same.
    EXPECT_EQ(Ordinal(1), "1.");
    EXPECT_EQ(Ordinal(-3), "\u22123.");
    EXPECT_EQ(Ordinal(22), "22.");
}

} // namespace

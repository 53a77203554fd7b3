// Text between the widgets and the trees: Windows-1252 both ways, one '?' for every character
// the code page lacks. The conversion without Qt (for the browser, from UTF-8) must give
// exactly the same bytes as Qt's, case for case.

#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "AnsiText.h"
#include "Windows1252.h"

TEST(AnsiText, RepresentableTextRoundTrips)
{
    const struct {
        const char16_t* unicode;
        const char* ansi;
    } cases[] = {
        {u"", ""},
        {u"DIGPENSTUOCHLY", "DIGPENSTUOCHLY"},
        {u"Hello, World! 0123 ?~", "Hello, World! 0123 ?~"},
        {u"\u00E9\u00C4\u00FC\u00DF\u00FF\u00A0", "\xE9\xC4\xFC\xDF\xFF\xA0"}, // éÄüß ÿ, no-break space
        {u"\u20AC", "\x80"},                                                   // the euro sign
        {u"\u0160\u201C\u2122\u0178", "\x8A\x93\x99\x9F"},                     // Š “ ™ Ÿ
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.unicode);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ToAnsi(text), c.ansi);
        EXPECT_EQ(FromAnsi(c.ansi), text);
        EXPECT_EQ(Utf8ToAnsi(text.toStdString()), c.ansi);
        EXPECT_EQ(AnsiToUtf8(c.ansi), text.toStdString());
    }
}

TEST(AnsiText, EachUnrepresentableCodePointBecomesOneQuestionMark)
{
    const struct {
        const char16_t* unicode;
        const char* ansi;
    } cases[] = {
        {u"a\u4E2Db", "a?b"},       // a CJK ideograph
        {u"a\U0001F600b", "a?b"},   // an emoji: two UTF-16 units, one code point
        {u"e\u0301", "e?"},         // a combining acute accent stays a character of its own
        {u"\u0100\u03A9\u0416", "???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.unicode).toStdString());
        EXPECT_EQ(ToAnsi(QString::fromUtf16(c.unicode)), c.ansi);
        EXPECT_EQ(Utf8ToAnsi(QString::fromUtf16(c.unicode).toStdString()), c.ansi);
    }
}

// What a browser may hand over besides well-formed text: a lone surrogate (as its UTF-8 form of
// three bytes) and malformed UTF-8, each one character the code page lacks.
TEST(AnsiText, WithoutQtMalformedTextBecomesOneQuestionMarkPerCharacter)
{
    EXPECT_EQ(ToAnsi(QString(QChar(0xD800))), "?");
    EXPECT_EQ(Utf8ToAnsi("a\xED\xA0\x80" "b"), "a?b");
    EXPECT_EQ(Utf8ToAnsi("a\xFF" "b\xC3"), "a?b?");
    EXPECT_EQ(Utf8ToAnsi("\xE2\x82z"), "?z");
    EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??");
}

TEST(AnsiText, EveryByteDecodesToOneCharacterAndEncodesBackToItself)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString decoded = FromAnsi(all);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_FALSE(decoded.contains(QChar(0xFFFD))) << "no byte is lost to the replacement character";
    EXPECT_EQ(ToAnsi(decoded), all);
    EXPECT_EQ(AnsiToUtf8(all), decoded.toStdString());
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

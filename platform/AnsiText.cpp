#include "AnsiText.h"

#include <array>
#include <unordered_map>

#include <QList>
#include <QStringDecoder>

namespace {

// Both directions come from one decoding of all 256 bytes by Qt's codec, so that encoding is a
// table look-up with our own replacement character rather than the codec's substitute byte.
struct CodePage {
    std::array<char16_t, 256> to_unicode{};
    std::unordered_map<char32_t, unsigned char> from_unicode;

    CodePage()
    {
        QByteArray bytes(256, '\0');
        for (int b = 0; b < 256; ++b)
            bytes[b] = static_cast<char>(b);
        // Should the codec be missing, every byte stands for the code point of the same number.
        QStringDecoder decoder("windows-1252");
        const QString decoded = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
        for (int b = 0; b < 256; ++b) {
            const char16_t unit = decoded[b].unicode();
            to_unicode[static_cast<std::size_t>(b)] = unit;
            from_unicode.emplace(unit, static_cast<unsigned char>(b));
        }
    }
};

const CodePage& codePage()
{
    static const CodePage page;
    return page;
}

} // namespace

std::string ToAnsi(const QString& text)
{
    const CodePage& page = codePage();
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t codePoint : text.toUcs4()) {
        const auto found = page.from_unicode.find(codePoint);
        result.push_back(found == page.from_unicode.end() ? '?' : static_cast<char>(found->second));
    }
    return result;
}

QString FromAnsi(const std::string& text)
{
    const CodePage& page = codePage();
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char byte : text)
        result.append(QChar(page.to_unicode[static_cast<unsigned char>(byte)]));
    return result;
}

// The catalogues' reader: a catalogue that gettext's msgfmt compiled, in either byte order, read
// as gettext would read it; and bytes that are no catalogue, or a broken one, refused with a
// reason, never read outside them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Catalogue.h"

namespace {

std::string FileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An MO file of these messages and translations, little-endian, laid out as msgfmt lays it out
// (header, the two tables, then the strings each with its NUL), without a hash table.
std::string Written(const std::vector<std::pair<std::string, std::string>>& messages)
{
    std::string out;
    const auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const auto count = static_cast<std::uint32_t>(messages.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t at = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(at);
    std::string strings;
    for (int side = 0; side < 2; ++side)
        for (const auto& message : messages) {
            const std::string& text = side == 0 ? message.first : message.second;
            strings += text + '\0';
        }
    for (int side = 0; side < 2; ++side)
        for (const auto& message : messages) {
            const std::string& text = side == 0 ? message.first : message.second;
            word(static_cast<std::uint32_t>(text.size()));
            word(at);
            at += static_cast<std::uint32_t>(text.size()) + 1;
        }
    return out + strings;
}

const std::string kHeader = "Language: xx\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n";

TEST(CatalogueTest, ReadsWhatMsgfmtCompiledInEitherByteOrder)
{
    for (const char* path : { DENDRIX_TEST_LITTLE_MO, DENDRIX_TEST_BIG_MO }) {
        SCOPED_TRACE(path);
        std::string error;
        const std::optional<TCatalogue> read = TCatalogue::Read(FileBytes(path), error);
        ASSERT_TRUE(read) << error;
        // Copies share the bytes the messages are views of.
        const TCatalogue catalogue = *read;
        EXPECT_EQ(catalogue.Language(), "pl");
        EXPECT_EQ(catalogue.Rule().Forms(), 3);
        EXPECT_EQ(catalogue.Text("Build"), "Zbuduj");
        EXPECT_EQ(catalogue.Text("Left"), "Lewo");
        EXPECT_EQ(catalogue.Text("Left", "rotation"), "W lewo");
        // Untranslated, fuzzy (msgfmt leaves it out), unknown, or in an unknown context: English.
        EXPECT_EQ(catalogue.Text("Redo"), "Redo");
        EXPECT_EQ(catalogue.Text("Undo"), "Undo");
        EXPECT_EQ(catalogue.Text("Nothing like it"), "Nothing like it");
        EXPECT_EQ(catalogue.Text("Build", "rotation"), "Build");
        const std::pair<std::uint64_t, const char*> plurals[] = {
            { 1, "{count} węzeł" }, { 2, "{count} węzły" }, { 4, "{count} węzły" }, { 5, "{count} węzłów" },
            { 12, "{count} węzłów" }, { 22, "{count} węzły" }, { 0, "{count} węzłów" },
        };
        for (const auto& [n, form] : plurals)
            EXPECT_EQ(catalogue.Plural("{count} node", "{count} nodes", n), form) << n;
        EXPECT_EQ(catalogue.Plural("{count} leaf", "{count} leaves", 1), "{count} leaf");
        EXPECT_EQ(catalogue.Plural("{count} leaf", "{count} leaves", 3), "{count} leaves");
    }
}

TEST(CatalogueTest, WithoutACatalogueEverythingIsEnglish)
{
    const TCatalogue english;
    EXPECT_EQ(english.Text("Build"), "Build");
    EXPECT_EQ(english.Plural("{count} node", "{count} nodes", 1), "{count} node");
    EXPECT_EQ(english.Plural("{count} node", "{count} nodes", 0), "{count} nodes");
    EXPECT_EQ(english.Language(), "");
}

// A translation with fewer forms than its rule names gives its last; an empty one, English.
TEST(CatalogueTest, AShortPluralFallsBackWithoutReadingPastIt)
{
    const std::string three = "Language: xx\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : n==2 ? 1 : 2);\n";
    std::string error;
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(
        Written({ { "", three }, { std::string("a\0b", 3), std::string("A1\0A2", 5) }, { std::string("c\0d", 3), "" } }), error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->Plural("a", "b", 1), "A1");
    EXPECT_EQ(catalogue->Plural("a", "b", 2), "A2");
    EXPECT_EQ(catalogue->Plural("a", "b", 7), "A2");
    EXPECT_EQ(catalogue->Plural("c", "d", 7), "d");
}

TEST(CatalogueTest, BytesThatAreNoSoundCatalogueAreRefused)
{
    const std::string sound = Written({ { "", kHeader }, { "Build", "Bauen" } });
    std::string error;
    ASSERT_TRUE(TCatalogue::Read(sound, error)) << error;
    // The bytes with the 32-bit word at `at` made `value`.
    const auto with = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = sound;
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
        return bytes;
    };
    // The first original string's descriptor is at 28 (its length) and 32 (its offset).
    struct TCase {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const TCase cases[] = {
        { "nothing", "", "too short" },
        { "a header cut short", sound.substr(0, 20), "too short" },
        { "another magic number", with(0, 0x12345678), "magic" },
        { "major revision 2", with(4, 0x00020000), "revision" },
        { "more strings than the tables hold", with(8, 1000000), "table of strings past its end" },
        { "a table beyond the end", with(12, 0xfffffff0), "table of strings past its end" },
        { "a string beyond the end", with(32, 0xfffffff0), "string 0 lies past its end" },
        { "a string without its NUL", with(28, 1), "string 0 lies past its end" },
        { "the last NUL cut off", sound.substr(0, sound.size() - 1), "string 1 lies past its end" },
        { "another charset", Written({ { "", "Content-Type: text/plain; charset=ISO-8859-1\n" } }), "not in UTF-8" },
        { "a plural rule that cannot be read", Written({ { "", "Plural-Forms: nplurals=2; plural=n +;\n" } }),
            "cannot be read" },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        error.clear();
        EXPECT_FALSE(TCatalogue::Read(test.bytes, error));
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }
}

} // namespace

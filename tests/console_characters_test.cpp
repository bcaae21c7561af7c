// The two forms of the console's output: code page 437 bytes as they are, and on a UTF-8
// terminal the programs' own bytes above 127 as UTF-8 characters, with what the user typed
// left as it came and the caret placed by the columns the terminal shows.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

#include "codepage437.h"
#include "console.h"
#include "program.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::consoleLines;
using testSupport::runCaptured;

// The C library's own conversion of one code page 437 byte into the encoding `to`, the
// reference for the table; empty where the C library has none.
std::string iconvCodePage437(unsigned char byte, const char* to) {
#if __has_include(<iconv.h>)
    const iconv_t converter = iconv_open(to, "CP437");
    // iconv_open's failure value is (iconv_t)-1 by definition: there is no other way to test it.
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        return {};
    }
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inAt = in;
    char* outAt = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    return done == static_cast<std::size_t>(-1) ? std::string() : std::string(out, outAt);
#else
    static_cast<void>(byte);
    static_cast<void>(to);
    return {};
#endif
}

// Every byte of the upper half: its character (UTF-16), its UTF-8 form, and the way back.
TEST(CodePage437, EveryUpperByteAsTheCLibraryConvertsIt) {
    if (iconvCodePage437(0x80, "UTF-8").empty()) {
        GTEST_SKIP() << "the C library has no CP437 conversion to compare with";
    }
    for (int byte = 128; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_EQ(codePage437CharacterAsUtf8(b), iconvCodePage437(b, "UTF-8")) << "byte " << byte;
        const std::string utf16 = iconvCodePage437(b, "UTF-16LE");
        ASSERT_EQ(utf16.size(), 2u) << "byte " << byte;
        const auto character = static_cast<char16_t>(static_cast<unsigned char>(utf16[0]) |
                                                     static_cast<unsigned char>(utf16[1]) << 8);
        EXPECT_EQ(unicodeOf(b), character) << "byte " << byte;
        EXPECT_EQ(codePage437Of(character), b) << "byte " << byte;
    }
}

// The six characters of the screens, as drawn in the program's description, every way.
TEST(CodePage437, ScreenCharacters) {
    std::string text;
    appendCodePage437AsUtf8(text, "PRESS \xAE\xCD\xBC | \xF4\xB3\xF5");
    EXPECT_EQ(text, "PRESS «═╝ | ⌠│⌡");

    const struct {
        unsigned char byte;
        char16_t character;
    } screenCharacters[] = {
        {0xAE, u'«'}, {0xCD, u'═'}, {0xBC, u'╝'}, {0xF4, u'⌠'}, {0xB3, u'│'}, {0xF5, u'⌡'},
    };
    for (const auto& [byte, character] : screenCharacters) {
        EXPECT_EQ(unicodeOf(byte), character) << int{byte};
        EXPECT_EQ(codePage437Of(character), byte) << int{byte};
    }
}

TEST(CodePage437, AsciiIsItselfAndForeignCharactersHaveNoByte) {
    for (char32_t c = 0; c < 128; ++c) {
        EXPECT_EQ(unicodeOf(static_cast<unsigned char>(c)), c);
        EXPECT_EQ(codePage437Of(c), static_cast<unsigned char>(c));
        EXPECT_TRUE(codePage437CharacterAsUtf8(static_cast<unsigned char>(c)).empty());
    }
    // The euro sign, a smiling face (the picture of byte 1, not a character of the table),
    // a letter beyond the 16-bit range, a lone surrogate.
    for (const char32_t foreign : {U'€', U'☺', U'𝑥', char32_t{0xD800}}) {
        EXPECT_FALSE(codePage437Of(foreign).has_value()) << static_cast<unsigned>(foreign);
    }
}

class ConsoleCharactersTest : public ::testing::Test {
protected:
    void TearDown() override { setConsoleCharacters(ConsoleCharacters::codePage437); }
};

TEST_F(ConsoleCharactersTest, OwnTextConvertedOnlyInUtf8UserTextNever) {
    const auto write = [] {
        writeText(" \xF4");
        writeUserLine("X\xC3\xA9\xE9");  // UTF-8 é, then a Latin-1 é
        writeLine("PRESS \xAE\xCD\xBC");
    };
    EXPECT_EQ(runCaptured(write).output,
              consoleLines({" \xF4X\xC3\xA9\xE9", "PRESS \xAE\xCD\xBC"}));
    setConsoleCharacters(ConsoleCharacters::utf8);
    EXPECT_EQ(runCaptured(write).output, consoleLines({" ⌠X\xC3\xA9\xE9", "PRESS «═╝"}));
}

// The caret stands under the character at fault as a UTF-8 terminal shows the text.
TEST_F(ConsoleCharactersTest, CaretUnderTheCharacterAsShown) {
    const struct {
        const char* text;
        int column;       // counted in bytes, as the checks give it
        int bytesBlanks;  // code page 437: column - 1
        int utf8Blanks;
    } rows[] = {
        {"x 0 5z", 6, 5, 5},
        {"\xC3\xA9 0 5z 5", 7, 6, 5},    // é takes two bytes and one column
        {"\xC3\xA9 0 5z 5", 2, 1, 0},    // a column inside é: under é
        {"\xC3\xA9", 4, 3, 2},           // one behind the end and one more
        {"\xE2\x8C\xA0x", 4, 3, 1},      // a three-byte character
        {"\xF0\x9D\x90\x80x", 5, 4, 1},  // a four-byte character
        {"\xE9x", 2, 1, 1},              // a byte that is no UTF-8: one column
        {"\xE2\x8Cx", 3, 2, 1},          // a broken sequence: one column
        {"\xED\xA0\x80x", 4, 3, 3},      // an encoded surrogate: three broken bytes
        {"ab", 0, 0, 0},
    };
    for (const auto& row : rows) {
        for (const bool utf8 : {false, true}) {
            setConsoleCharacters(utf8 ? ConsoleCharacters::utf8 : ConsoleCharacters::codePage437);
            const int blanks = utf8 ? row.utf8Blanks : row.bytesBlanks;
            EXPECT_EQ(
                runCaptured([&] { echoWithCaret(row.text, row.column); }).output,
                consoleLines({row.text, std::string(static_cast<std::size_t>(blanks), ' ') + "^"}))
                << row.text << " column " << row.column
                << (utf8 ? " in UTF-8" : " in code page 437");
        }
    }
}

// Wide and combining characters take the columns that the locale's character widths give.
TEST_F(ConsoleCharactersTest, WideAndCombiningCharacters) {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    setConsoleCharacters(ConsoleCharacters::utf8);
    const struct {
        const char* text;
        int column;
        int blanks;
    } rows[] = {
        {"\xE4\xB8\xADx", 4, 2},  // a wide CJK character: two columns
        {"e\xCC\x81x", 4, 1},     // e and a combining acute: one column
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            runCaptured([&] { echoWithCaret(row.text, row.column); }).output,
            consoleLines({row.text, std::string(static_cast<std::size_t>(row.blanks), ' ') + "^"}))
            << row.text;
    }
    // Back to the name that was current before the test; nothing to do if that failed.
    static_cast<void>(std::setlocale(LC_CTYPE, previous.c_str()));
}

}  // namespace
}  // namespace sixbyte

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

#include "codepage437.h"
#include "command_line.h"
#include "program.h"

using namespace sixbyte;

namespace {

// The six characters that the screens use, as the screens' own table gives them.
TEST(CodePage437, ScreenCharactersBothWays) {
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
    }
    // The euro sign, a smiling face (the picture of byte 1, not a character of the table),
    // a letter beyond the 16-bit range.
    for (const char32_t foreign : {U'€', U'☺', U'𝑥', char32_t{0xD800}}) {
        EXPECT_FALSE(codePage437Of(foreign).has_value()) << static_cast<unsigned>(foreign);
    }
}

// The whole upper half against the C library's converter, where there is one.
TEST(CodePage437, UpperHalfAsTheSystemConverterHasIt) {
#if __has_include(<iconv.h>)
    const iconv_t converter = iconv_open("UTF-16LE", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "no CP437 converter";
    }
    for (unsigned byte = 128; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        char out[4] = {};
        char* inAt = &in;
        char* outAt = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inAt, &inLeft, &outAt, &outLeft), static_cast<std::size_t>(-1));
        const auto expected = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                    static_cast<unsigned char>(out[1]) << 8);
        EXPECT_EQ(unicodeOf(static_cast<unsigned char>(byte)), expected) << byte;
        EXPECT_EQ(codePage437Of(expected), byte) << byte;
    }
    iconv_close(converter);
#else
    GTEST_SKIP() << "no iconv on this platform";
#endif
}

// A Windows command line: the program's name goes, the rest stays as typed (quotes and all),
// one byte per character.
TEST(WindowsCommandLine, ArgumentsAfterTheProgramName) {
    const struct {
        std::u16string line;
        std::string text;
    } cases[] = {
        {u"zerofind x^2 0 5", " x^2 0 5"},
        {u"zerofind", ""},
        {u"zerofind\tx", "\tx"},
        {u"\"C:\\Program Files\\zerofind.exe\" x+1 0 1", " x+1 0 1"},
        {u"\"C:\\a b\\zerofind.exe\"x", "x"},
        {u"\"unclosed name x", ""},
        {u"linpair \"5 5\" 400", " \"5 5\" 400"},
        {u"areacalc x+\u00E9 0 1", " x+\x82 0 1"},
        {u"areacalc \u2320\u2502\u2321 \u00A0", " \xF4\xB3\xF5 \xFF"},
        {u"zerofind x*\u20AC 0 1", " x*\xFE 0 1"},
        {u"zerofind x*\U0001D465 0 1", " x*\xFE 0 1"},  // one byte for the surrogate pair
        {u"zerofind x*\xD800 0 1", " x*\xFE 0 1"},       // a lone surrogate
    };
    for (const auto& [line, text] : cases) {
        EXPECT_EQ(argumentTextOfCommandLine(line), text);
    }
}

TEST(WindowsCommandLine, SplitWithoutQuoting) {
    const Arguments expected{"\"x", "+", "1\"", "0", "\xFE"};
    EXPECT_EQ(splitArguments(argumentTextOfCommandLine(u"zerofind \"x + 1\"\t0\r\n\u20AC")), expected);
}

}  // namespace

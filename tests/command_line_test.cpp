#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "program.h"

using namespace sixbyte;

namespace {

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
        {u"zerofind x*\xD800 0 1", " x*\xFE 0 1"},      // a lone surrogate
    };
    for (const auto& [line, text] : cases) {
        EXPECT_EQ(argumentTextOfCommandLine(line), text);
    }
}

TEST(WindowsCommandLine, SplitWithoutQuoting) {
    const Arguments expected{"\"x", "+", "1\"", "0", "\xFE"};
    EXPECT_EQ(splitArguments(argumentTextOfCommandLine(u"zerofind \"x + 1\"\t0\r\n\u20AC")),
              expected);
}

// The arguments that a WASI host hands over in UTF-8: one code page 437 byte per character,
// 0xFE for a character that code page 437 lacks and for each byte of a broken sequence.
TEST(WasiArguments, Utf8TakenInCodePage437) {
    const struct {
        std::string utf8;
        std::string text;
    } cases[] = {
        {"x^2-7*x+5 0 5", "x^2-7*x+5 0 5"},
        {"\t\r\x01x", "\t\r\x01x"},
        {"x+\xC3\xA9", "x+\x82"},                                  // U+00E9, two bytes
        {"\xE2\x8C\xA0\xE2\x94\x82\xE2\x8C\xA1", "\xF4\xB3\xF5"},  // U+2320 U+2502 U+2321
        {"\xC2\xA0", "\xFF"},                                      // the no-break space
        {"x*\xE2\x82\xAC", "x*\xFE"},                              // U+20AC: not in the code page
        {"x*\xF0\x9D\x91\xA5", "x*\xFE"},          // U+1D465, four bytes, one character
        {"\x82x", "\xFEx"},                        // a stray continuation byte
        {"\xC3x", "\xFEx"},                        // a lead byte without its continuation
        {"\xC0\xAF", "\xFE\xFE"},                  // an overlong '/'
        {"\xED\xA0\x80", "\xFE\xFE\xFE"},          // an encoded surrogate
        {"\xF4\x90\x80\x80", "\xFE\xFE\xFE\xFE"},  // above U+10FFFF
        {"\xE2\x94", "\xFE\xFE"},                  // cut short at the end
    };
    for (const auto& [utf8, text] : cases) {
        EXPECT_EQ(codePage437OfUtf8(utf8), text) << utf8;
    }
}

}  // namespace

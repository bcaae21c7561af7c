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

}  // namespace

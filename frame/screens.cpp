/*
 * Writes the instruction-screen text that several programs share, through the console's line and
 * text writers. The formula help builds its function table from the formula engine's descriptions:
 * it sorts a copy by name and puts two padded cells on each line. The second page writes the
 * banner and the fixed text blocks in turn, with a blank line after each.
 */
#include "screens.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "formula.h"
#include "program.h"

namespace sixbyte {
namespace {

constexpr std::size_t functionColumn = 11;
constexpr std::size_t descriptionColumn = 22;

std::string padded(std::string_view text, std::size_t width) {
    std::string cell(text);
    // Pads with spaces up to width but never cuts, so padded("ab", 5) is "ab" and three spaces; a
    // text longer than width stays whole and pushes the next cell right.
    cell.resize(width < text.size() ? text.size() : width, ' ');
    return cell;
}

// The lower-case name and "()", as the screens show a function.
std::string shownName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        // Moves each character by its distance from 'A' onto 'a', which turns upper-case letters
        // to lower case: "XY" gives "xy()".
        shown += static_cast<char>(c - 'A' + 'a');
    }
    return shown + "()";
}

// The engine's fifteen functions in alphabetical order, two cells of 34 characters a line.
void writeFunctionTable() {
    // Sorts a copy, so the descriptions' own order is left unchanged.
    std::vector<FunctionDescription> functions(functionDescriptions().begin(),
                                               functionDescriptions().end());
    std::sort(
        functions.begin(), functions.end(),
        [](const FunctionDescription& a, const FunctionDescription& b) { return a.name < b.name; });
    std::size_t index = 0;
    for (const FunctionDescription& function : functions) {
        // The leading space and both columns (1 + 11 + 22) make up each cell's width.
        writeText(" ");
        writeText(padded(shownName(function.name), functionColumn));
        writeText(padded(function.description, descriptionColumn));
        // A line ends after every second cell and after the last one, so an odd count still closes
        // its half-filled final line. With 5 functions, lines end after cells 2, 4 and 5.
        if (++index % 2 == 0 || index == functions.size()) {
            endLine();
        }
    }
}

}  // namespace

void writeFormulaHelp() {
    writeLine("The operators available are + - * / ^ ( )");
    writeLine("The functions available are");
    writeFunctionTable();
    // The table has already closed its last line, so this makes a blank line.
    endLine();
    writeLine("The parameters in the brackets [] are optional.");
    writeLine("By giving -1 as [decimals] you get the exponential representation.");
}

void pauseForKeyboard() {
    writeText("TO CONTINUE: PRESS \xAE\xCD\xBC ");
    skipInputLine();
}

void writeRuntimeErrorNote() {
    writeLine("Many of the potential errors are trapped and pinpointed by the program. Still,");
    writeLine("if you get the message  Runtime error 205 at xxxx:xxxx  it means that your");
    writeLine("formula has caused a floating overflow or underflow, or is otherwise invalid.");
}

void writeTerms() {
    writeLine("This program is free to copy and to pass on to others, provided that it is");
    writeLine("passed on whole and unchanged, with its instructions, and that nothing is");
    writeLine("charged for it beyond the cost of the copy. It may not be sold, bundled with");
    writeLine("goods for sale or changed and passed on under another name without the");
    writeLine("written consent of the sixbyte team.");
}

void writeDisclaimer() {
    writeLine("The program is given as it is, without any warranty of any kind. The sixbyte");
    writeLine("team takes no responsibility for the correctness of its results, nor for any");
    writeLine("loss or damage that its use may cause. Check every result that matters by");
    writeLine("other means before you rely on it.");
}

void writeAddresses() {
    writeLine("E-mail: sixbyte@example.org");
    writeLine("WWW: https://www.example.org/sixbyte/");
}

void writeSecondPage(const ProgramTexts& program) {
    writeBanner(program);
    endLine();
    writeRuntimeErrorNote();
    endLine();
    writeTerms();
    endLine();
    writeDisclaimer();
    endLine();
    writeAddresses();
    endLine();
    endLine();
}

}  // namespace sixbyte

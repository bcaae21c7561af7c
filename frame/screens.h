// Pieces of the instruction screens that more than one program shows.
#pragma once

namespace sixbyte {

struct ProgramTexts;

// The lines on operators and functions (with the function table), a blank line, and the
// two lines on optional parameters and negative decimals.
void writeFormulaHelp();
// "TO CONTINUE: PRESS «═╝ " without a line end, then the one line read from the keyboard.
void pauseForKeyboard();
// The three lines about "Runtime error 205 at xxxx:xxxx".
void writeRuntimeErrorNote();
void writeTerms();       // five lines
void writeDisclaimer();  // four lines
void writeAddresses();   // e-mail line, web line

// The second page of the instructions that take two pages: banner, note, terms, disclaimer,
// addresses and two blank lines.
void writeSecondPage(const ProgramTexts& program);

}  // namespace sixbyte

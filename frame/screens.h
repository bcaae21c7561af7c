// Pieces of the instruction screens that more than one program shows.
#pragma once

namespace sixbyte {

struct ProgramTexts;

// The fifteen functions, two cells of 34 characters a line.
void writeFunctionTable();
// "TO CONTINUE: PRESS «═╝ " without a line end, then the one line read from the keyboard.
void pauseForKeyboard();
// The three lines about "Runtime error 205 at xxxx:xxxx".
void writeRuntimeErrorNote();
void writeTerms();       // five lines
void writeDisclaimer();  // four lines
void writeAddresses();   // e-mail line, web line

// The second page shared by the two formula programs: banner, note, terms, disclaimer,
// addresses and two blank lines.
void writeSecondPage(const ProgramTexts& program);

}  // namespace sixbyte

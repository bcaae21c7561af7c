// How many columns a UTF-8 terminal gives a text: the console places the caret under a
// character of what the user typed by them. Whether standard output is such a terminal, and
// the width of each character there, are the platform's (platform.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace sixbyte {

// The columns that a UTF-8 terminal gives to the first `bytes` bytes of a text, counted up
// to the character that holds byte number `bytes` (0-based), so that as many blanks put a
// caret under that character as the terminal shows it. A byte that is not part of a valid
// UTF-8 sequence (the longest broken start of one counts as one) takes one column, as the
// replacement character that the terminal shows for it; bytes beyond the end of the text
// take one column each.
std::size_t terminalColumns(std::string_view text, std::size_t bytes);

}  // namespace sixbyte

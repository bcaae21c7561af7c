// What the console asks the platform: whether standard output is a terminal that shows
// UTF-8, and how many columns such a terminal gives a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace sixbyte {

// True when standard output is a terminal and the character set of the user's locale (the C
// library's view of LC_ALL, LC_CTYPE and LANG) is UTF-8. Asked once, at the start of a
// program. In that case the locale's character type stays in force, so that
// terminalColumns knows the widths of its characters; otherwise nothing is changed.
bool standardOutputIsUtf8Terminal();

// The columns that a UTF-8 terminal gives to the first `bytes` bytes of a text, counted up
// to the character that holds byte number `bytes` (0-based), so that as many blanks put a
// caret under that character as the terminal shows it. A byte that is not part of a valid
// UTF-8 sequence (the longest broken start of one counts as one) takes one column, as the
// replacement character that the terminal shows for it; bytes beyond the end of the text
// take one column each.
std::size_t terminalColumns(std::string_view text, std::size_t bytes);

}  // namespace sixbyte

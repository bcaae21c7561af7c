// Steps of the number texts that the library's own code and its tests use: private to the
// library, not installed.
#pragma once

#include <string>
#include <string_view>

namespace sixbyte {

// Removes every character whose code is 32 or below.
std::string stripBlanks(std::string_view text);

}  // namespace sixbyte

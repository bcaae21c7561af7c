// Whole numbers wider than 64 bits, for exact constants and digit strings: internal to the
// number layer and the engine; not installed.
#pragma once

#include "real6.h"

namespace sixbyte {

// A whole number wider than 64 bits, for exact constants and digit strings.
__extension__ typedef unsigned __int128 WideWhole;
// The Real6 nearest to n (halfway cases away from zero); overflow from 2^127 - 2^86 on.
Real6Result nearestToWhole(WideWhole n) noexcept;

}  // namespace sixbyte

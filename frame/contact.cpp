/*
 * Supplies the fixed text that contactLine gives.
 */
#include "program.h"

namespace sixbyte {

std::string_view contactLine() { return "sixbyte, 12 Example Road, 00100 Exampletown"; }

}  // namespace sixbyte

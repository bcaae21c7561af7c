// The public door to the function table.
#include "functions.h"

namespace sixbyte {

std::span<const FunctionDescription> functionDescriptions() noexcept { return functions::table; }

}  // namespace sixbyte

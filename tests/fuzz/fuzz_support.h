// What the fuzz targets share: running program code in-process with the console captured
// and its stop taken, checks that abort with a message (libFuzzer then saves the input),
// and the pieces of the runtime-error message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "../captured_run.h"
#include "console.h"
#include "real6.h"
#include "stop.h"

namespace sixbyte::fuzz {

// Ends the run with the message when the condition does not hold. The offending text is
// shown with its bytes below 32 and above 126 escaped.
inline void require(bool condition, const char* what, std::string_view shown = {}) {
    if (condition) {
        return;
    }
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    if (!shown.empty()) {
        std::fputs("  in: \"", stderr);
        for (const char c : shown) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 32 || byte > 126 || c == '"' || c == '\\') {
                std::fprintf(stderr, "\\x%02X", unsigned{byte});
            } else {
                std::fputc(c, stderr);
            }
        }
        std::fputs("\"\n", stderr);
    }
    std::abort();
}

using testSupport::CapturedRun;
using testSupport::runCaptured;

inline bool isOneOf(int value, std::initializer_list<int> allowed) {
    for (const int a : allowed) {
        if (value == a) {
            return true;
        }
    }
    return false;
}

// "Runtime error NNN at UUUU:SSSS." with its line end, for the code.
using testSupport::isRuntimeErrorMessage;

// The length of the runtime-error line with its line end.
inline constexpr std::size_t runtimeErrorLineLength =
    std::string_view("Runtime error 205 at 0001:0001.\r\n").size();

// A valid Real6 from six bytes: the exponent byte, then the sign bit and the 39 bits below
// the hidden bit. An exponent byte of 0 gives the zero without sign.
inline Real6 real6FromBytes(const std::uint8_t* bytes) {
    const int exponent = bytes[0];
    if (exponent == 0) {
        return real6Zero;
    }
    std::uint64_t fraction = bytes[1] & 0x7Fu;
    for (int i = 2; i < 6; ++i) {
        fraction = fraction << 8 | bytes[i];
    }
    return makeReal6((bytes[1] & 0x80u) != 0, exponent, real6HiddenBit | fraction);
}

// Whether x is a value the arithmetic can make: zero with a zero significand, or a set
// hidden bit and nothing above the 40 bits.
inline bool isWellFormed(Real6 x) {
    if (x.exponent == 0) {
        return x.significand == 0;
    }
    return (x.significand & real6HiddenBit) != 0 && x.significand >> real6SignificandBits == 0;
}

}  // namespace sixbyte::fuzz

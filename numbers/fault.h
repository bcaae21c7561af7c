// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The numeric faults and where they arise: the vocabulary that the number layer, the formula
// engine and the program frame share. Nothing here ends a program; the frame's runtime-error
// stop shows a fault as "Runtime error NNN at UUUU:SSSS." with NNN the code and UUUU:SSSS the
// site, and ends with the code as the exit code.
#pragma once

#include <cstdint>

namespace sixbyte {

// What an operation on Real6 values met beside its rounded value, as the exception flags of
// a floating-point core do. An operation with a status other than ok gives zero as its value.
enum class Real6Status : std::uint8_t {
    ok,
    overflow,          // the rounded magnitude is 2^127 or more
    divisionByZero,    // a divisor of zero
    invalidOperation,  // a square root of a negative value, a logarithm of zero or below, a
                       // truncation outside the 32-bit range
};

// The codes of the runtime-error stop; each is also the exit code.
enum FaultCode : std::uint8_t {
    faultDiskFull = 101,
    faultDivisionByZero = 200,
    faultStackOverflow = 202,
    faultOutOfMemory = 203,
    faultOverflow = 205,
    faultInvalidOperation = 207,
    faultUnexpected = 217,  // any other failure that reached the program frame
};

// The runtime-error code of a status other than ok.
constexpr std::uint8_t faultCodeOf(Real6Status status) {
    switch (status) {
    case Real6Status::divisionByZero:
        return faultDivisionByZero;
    case Real6Status::overflow:
        return faultOverflow;
    case Real6Status::invalidOperation:
    case Real6Status::ok:
        break;
    }
    return faultInvalidOperation;
}

// Where a fault arose, shown in the runtime-error message as "UUUU:SSSS": the high 16 bits
// (UUUU) name the unit, the low 16 bits (SSSS) the place within it.
enum class FaultSite : std::uint32_t {
    none = 0,
    // 0001: Real6 arithmetic
    realAdd = 0x0001'0001,
    realMultiply = 0x0001'0002,
    realDivide = 0x0001'0003,
    realTruncate = 0x0001'0004,
    realFromLongDouble = 0x0001'0005,
    // 0002: elementary functions
    realSquareRoot = 0x0002'0001,
    realNaturalLog = 0x0002'0002,
    realExponential = 0x0002'0003,
    // 0003: formula engine
    formulaNesting = 0x0003'0001,
    // 0004: console
    consoleWrite = 0x0004'0001,
    consoleRead = 0x0004'0002,
    // 0005: program frame, for failures that no unit caught
    programOutOfMemory = 0x0005'0001,
    programUnexpected = 0x0005'0002,
};

}  // namespace sixbyte

// The roots and breaks of root_table.inc (make_roots.py, mpmath at 60 digits) as the tests
// read them, and the interval each point stands for.
#pragma once

#include <cstdint>
#include <vector>

#include "interval.h"

namespace sixbyte::rootTable {

// |x| within [digits, digits + 1] * 10^power, or exactly digits * 10^power.
struct TablePoint {
    bool negative;
    std::uint64_t digits;
    int power;
    bool exact;
};

struct TableRow {
    const char* formula;
    const char* from;
    const char* to;
    std::vector<TablePoint> roots;
    std::vector<TablePoint> breaks;  // sign changes without a root: poles, jumps
};

inline const std::vector<TableRow>& rows() {
    static const std::vector<TableRow> table = {
#include "root_table.inc"
    };
    return table;
}

inline Interval enclosed(const TablePoint& point) {
    // An exact value in its fewest digits: 0.5 as 5 10^-1, which a Real6 holds exactly.
    std::uint64_t digits = point.digits;
    int power = point.power;
    while (point.exact && digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++power;
    }
    Interval magnitude = decimalInterval(digits, power);
    if (!point.exact) {
        magnitude = hull(magnitude, decimalInterval(point.digits + 1, point.power));
    }
    return point.negative ? intervalNegate(magnitude) : magnitude;
}

}  // namespace sixbyte::rootTable

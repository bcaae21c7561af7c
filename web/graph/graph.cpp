// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The page's graph: f sampled over a range by the library's prepared evaluation, built as a
// WASI reactor module (scripts/web.sh) that the page calls. Every call into the formula
// engine is in this file.
//
// The page writes texts into the exchange buffer (graph_buffer) and calls:
//   graph_prepare(length)              the formula as typed; 0, or the fault's column (or -1
//                                      for unbalanced parentheses)
//   graph_sample(fromLength, toLength, steps, perStep)
//                                      the range's two texts one after the other; samples f
//                                      at the table's steps (the library's stepPoints, as the
//                                      programs form them) and perStep - 1 points inside
//                                      each; the count of samples, or -1 when the points
//                                      cannot be formed
//   graph_xs, graph_values, graph_flags
//                                      the samples: x and f(x) as doubles (for drawing only),
//                                      and per sample: bit 0 f has a value, bit 1 the curve
//                                      joins this sample to the next one
//   graph_joined(index)                whether f goes from sample index to the next without a
//                                      pole or a jump (bisected in the suite's arithmetic)
//   graph_text(index, decimals)        "x<TAB>f(x)" in the suite's number form into the buffer;
//                                      its length
//   graph_roots(fromLength, toLength, steps, decimals)
//                                      the range's texts as for graph_sample; curveplot's
//                                      findings for that plot (curveFindings), its root lines
//                                      one a line: "proven<TAB>exact<TAB>low<TAB>high<TAB>
//                                      command" (flags 0 or 1, the printed ends, the command
//                                      or empty); the text's length, or -1 when curveplot would
//                                      plot nothing (points not formed, a fault of f)
//   graph_roots_text                   where that text is
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula.h"
#include "methods.h"
#include "numtext.h"
#include "proof.h"

namespace {

using namespace sixbyte;

constexpr std::size_t bufferSize = 4096;
// Halvings of a steep step before it is called a pole or a jump.
constexpr int joinHalvings = 40;

char buffer[bufferSize];
EvaluationContext context;
std::optional<PreparedFormula> prepared;
std::optional<ProgramFormula> formula;
std::string rootsText;

struct Samples {
    std::vector<Real6> x;
    std::vector<Real6> value;
    std::vector<double> xs;
    std::vector<double> values;
    std::vector<std::uint8_t> flags;
};
Samples samples;

constexpr std::uint8_t definedFlag = 1;
constexpr std::uint8_t joinedFlag = 2;

double toDouble(Real6 x) {
    if (isZero(x)) {
        return 0.0;
    }
    const double magnitude =
        std::ldexp(static_cast<double>(x.significand),
                   static_cast<int>(x.exponent) - real6Bias - (real6SignificandBits - 1));
    return x.negative != 0 ? -magnitude : magnitude;
}

std::optional<Real6> valueAt(Real6 x) {
    Real6 value;
    FaultRecord fault;
    if (prepared->quickValue(context, x, value, fault)) {
        return value;
    }
    return std::nullopt;
}

std::optional<Real6> readBound(std::string_view text) {
    const ReadRealResult read = readReal(completeLeadingPoint(text));
    if (read.faultPosition != 0) {
        return std::nullopt;
    }
    return read.value;
}

// The change of f over [low, high] with values fLow and fHigh, halved towards the half
// that changes more: a step that keeps most of its change as it narrows holds a pole or a
// jump, a continuous f's change shrinks with the step.
bool joins(Real6 low, Real6 high, double fLow, double fHigh) {
    const double change = std::fabs(fHigh - fLow);
    if (change == 0.0) {
        return true;
    }
    const Real6 two = wholeToReal(2);
    for (int halving = 0; halving < joinHalvings; ++halving) {
        const Real6Result sum = add(low, high);
        const Real6Result middle = sum.ok() ? divide(sum.value, two) : sum;
        if (!middle.ok() || middle.value == low || middle.value == high) {
            break;  // neighbouring numbers
        }
        const std::optional<Real6> value = valueAt(middle.value);
        if (!value) {
            return false;
        }
        const double fMiddle = toDouble(*value);
        if (std::fabs(fMiddle - fLow) >= std::fabs(fHigh - fMiddle)) {
            high = middle.value;
            fHigh = fMiddle;
        } else {
            low = middle.value;
            fLow = fMiddle;
        }
        if (std::fabs(fHigh - fLow) < change / 4) {
            return true;
        }
    }
    return std::fabs(fHigh - fLow) < change / 2;
}

// The root lines of curveplot's last section over the range, as graph_roots gives them.
std::optional<std::string> rootLines(Real6 from, Real6 to, int steps, int decimals) {
    curveplot::CurveArguments curve;
    curve.formula = *formula;
    curve.decimals = static_cast<std::int16_t>(decimals);
    if (steps > curveplot::maxSteps ||
        curveplot::formPoints(curve, from, to, steps) != curveplot::PointsCheck::formed) {
        return std::nullopt;
    }
    const curveplot::CurveFindings found =
        curveplot::curveFindings(curve, curveplot::Section::brackets);
    if (found.fault) {
        return std::nullopt;
    }
    std::string text;
    for (const curveplot::FindingLine& line : found.lines) {
        if (line.root) {
            text += line.root->proven ? "1\t" : "0\t";
            text += line.root->exact ? "1\t" : "0\t";
            text += line.root->lowText + '\t' + line.root->highText + '\t' + line.command + '\n';
        }
    }
    return text;
}

void addSample(Real6 x) {
    const std::optional<Real6> value = valueAt(x);
    samples.x.push_back(x);
    samples.value.push_back(value.value_or(real6Zero));
    samples.xs.push_back(toDouble(x));
    samples.values.push_back(value ? toDouble(*value) : 0.0);
    samples.flags.push_back(value ? definedFlag : 0);
}

}  // namespace

extern "C" {

__attribute__((export_name("graph_buffer"))) char* graphBuffer() { return buffer; }

__attribute__((export_name("graph_prepare"))) int graphPrepare(int length) {
    const std::string_view typed(buffer, static_cast<std::size_t>(length));
    const EnteredFormula entered = enterFormula(typed);
    if (entered.check == FormulaCheck::invalid) {
        return entered.faultColumn;
    }
    if (entered.check == FormulaCheck::unmatched) {
        return -1;
    }
    prepared.emplace(entered.evaluated);
    formula = ProgramFormula{entered.shown, entered.evaluated};
    context = EvaluationContext{};
    return 0;
}

__attribute__((export_name("graph_sample"))) int graphSample(int fromLength, int toLength,
                                                             int steps, int perStep) {
    samples = Samples{};
    const auto from = readBound({buffer, static_cast<std::size_t>(fromLength)});
    const auto to = readBound({buffer + fromLength, static_cast<std::size_t>(toLength)});
    if (!prepared || !from || !to || steps < 1 || perStep < 1) {
        return -1;
    }
    const auto table = stepPoints(*from, *to, steps);
    if (!table) {
        return -1;
    }
    for (std::size_t k = 0; k + 1 < table->size(); ++k) {
        auto inside = stepPoints((*table)[k], (*table)[k + 1], perStep);
        if (!inside) {
            return -1;
        }
        inside->pop_back();  // the next step's first point
        for (const Real6 x : *inside) {
            addSample(x);
        }
    }
    addSample(table->back());
    for (std::size_t i = 0; i + 1 < samples.x.size(); ++i) {
        if ((samples.flags[i] & samples.flags[i + 1] & definedFlag) != 0) {
            samples.flags[i] |= joinedFlag;
        }
    }
    return static_cast<int>(samples.x.size());
}

__attribute__((export_name("graph_xs"))) const double* graphXs() { return samples.xs.data(); }
__attribute__((export_name("graph_values"))) const double* graphValues() {
    return samples.values.data();
}
__attribute__((export_name("graph_flags"))) const std::uint8_t* graphFlags() {
    return samples.flags.data();
}

__attribute__((export_name("graph_joined"))) int graphJoined(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (index < 0 || i + 1 >= samples.x.size() || (samples.flags[i] & joinedFlag) == 0) {
        return 0;
    }
    return joins(samples.x[i], samples.x[i + 1], samples.values[i], samples.values[i + 1]) ? 1 : 0;
}

__attribute__((export_name("graph_text"))) int graphText(int index, int decimals) {
    const auto i = static_cast<std::size_t>(index);
    if (index < 0 || i >= samples.x.size()) {
        return 0;
    }
    const auto shownDecimals = static_cast<std::int16_t>(decimals);
    std::string text = compactRealText(samples.x[i], elevenDigitWidth, shownDecimals);
    text += '\t';
    text += (samples.flags[i] & definedFlag) != 0
                ? compactRealText(samples.value[i], elevenDigitWidth, shownDecimals)
                : std::string("no value");
    text.copy(buffer, bufferSize);
    return static_cast<int>(std::min(text.size(), bufferSize));
}

__attribute__((export_name("graph_roots"))) int graphRoots(int fromLength, int toLength, int steps,
                                                           int decimals) {
    rootsText.clear();
    const auto from = readBound({buffer, static_cast<std::size_t>(fromLength)});
    const auto to = readBound({buffer + fromLength, static_cast<std::size_t>(toLength)});
    if (!formula || !from || !to || *from == *to || steps < 1) {
        return -1;
    }
    const std::optional<std::string> text = rootLines(*from, *to, steps, decimals);
    if (!text) {
        return -1;
    }
    rootsText = *text;
    return static_cast<int>(rootsText.size());
}

__attribute__((export_name("graph_roots_text"))) const char* graphRootsText() {
    return rootsText.data();
}

}  // extern "C"

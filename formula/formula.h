// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The formula engine: checks a formula as typed, prepares it, and evaluates it at a point x.
//
// A program enters the formula as typed (enterFormula: the check, then the upper-cased form it
// prints and the completed form it evaluates), then makes a PreparedFormula of it, whose
// evaluate gives f at each point exactly as evaluatePoint does. evaluatePoint keeps no parsed
// form: every evaluation writes x into the formula as text and parses that text anew,
// computing while it parses; the PreparedFormula gives the same results without reading the
// text at each point.
//
// Nothing here prints, ends the program or throws (the whole interface is noexcept; memory that
// runs out for a fault's text ends the process). A failed evaluation gives its fault: the kind of
// report a program prints for it, the finer cause, and what the report shows (the runtime-
// error code and site, or the evaluated text and the 1-based caret column). The reports are
//     INVALID VALUE, OR FLOATING UNDER OR OVERFLOW     a value fault, the substituted text
//     ERROR IN THE EXPRESSION                          a character left over, the same text
//     EXPRESSION TOO LONG OR COMPLICATED FOR PARSING   the substituted text grew too long
//     Runtime error NNN at UUUU:SSSS.                  overflow (205), invalid operation
//                                                      (207), nesting too deep (202)
// and the program frame prints them (formula_program.h).
//
// State that lasts from one evaluation to the next (the RND generator) lives in an
// EvaluationContext that the caller owns: two contexts evaluate independently, also on two
// threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fault.h"
#include "real6.h"

namespace sixbyte {

class PreparedFormula;
namespace steps {
struct Recording;
const Recording& recordingOf(const PreparedFormula& formula, bool negativeX) noexcept;
}  // namespace steps

// Texts are short texts: at most this many characters.
inline constexpr std::size_t shortTextCapacity = 255;

// --- A formula as typed -----------------------------------------------------------------------

// What the check of a typed formula found. The check looks at the length (1 to 252), at every
// pair of neighbouring characters and at the parenthesis counts; it does not parse.
enum class FormulaCheck : std::uint8_t {
    passed,
    invalid,    // "INVALID EXPRESSION": a length or a pair of characters refused, at faultColumn
    unmatched,  // "UNMATCHED PARENTHESIS": the counts of "(" and ")" differ
};

struct EnteredFormula {
    FormulaCheck check = FormulaCheck::passed;
    int faultColumn = 0;    // 1-based column in the typed text of an invalid formula; else 0
    std::string shown;      // once passed: upper-cased, the form a program prints
    std::string evaluated;  // then completed ("0" before a leading "-"): what evaluatePoint
                            // and PreparedFormula take
    bool passed() const { return check == FormulaCheck::passed; }
};

// The check of a formula as typed, and when it passes the formula ready to evaluate.
EnteredFormula enterFormula(std::string_view typed) noexcept;

// --- Evaluation -----------------------------------------------------------------------------

// What kind of report a failed evaluation gives.
enum class FaultKind : std::uint8_t {
    none,
    runtimeError,     // "Runtime error NNN at UUUU:SSSS." (codes 200, 202, 205, 207)
    valueFault,       // "INVALID VALUE, OR FLOATING UNDER OR OVERFLOW" + text + caret
    expressionError,  // "ERROR IN THE EXPRESSION" + text + caret
    tooLong,          // "EXPRESSION TOO LONG OR COMPLICATED FOR PARSING"
};

// Why no value could be formed, finer than the report (for a program that names the reason).
enum class FaultCause : std::uint8_t {
    none,
    divisionByZero,  // a divisor of zero
    domain,          // a function outside its domain, a power refused (negative base, 0 ln)
    overflow,        // a result beyond the range (value fault of a power/EP, or stop 205)
    nesting,         // stop 202
    syntax,          // ERROR IN THE EXPRESSION
    tooLong,         // the substituted text is too long
};

struct EvaluationFault {
    FaultKind kind = FaultKind::none;
    FaultCause cause = FaultCause::none;
    std::uint8_t code = 0;  // the runtime-error code when kind is runtimeError
    FaultSite site{};       // and its site
    int column = 0;         // 1-based caret column in text (valueFault, expressionError)
    std::string text;       // the substituted text the report shows (empty without a fault)
};

struct PointValue {
    Real6 value;            // zero when the evaluation failed
    EvaluationFault fault;  // kind none when value is good
    bool ok() const { return fault.kind == FaultKind::none; }
};

// The state one evaluation sequence owns. A program holds one; tests and embedders make
// their own. A new context is as at program start.
struct EvaluationContext {
    // The RND generator: stepped before every draw, seed := seed * 134775813 + 1 mod 2^32;
    // the draw is seed / 2^32. 0 at the start, so the first RND of a run is 0.
    std::uint32_t randomSeed = 0;
};

// f(x) for a formula as enterFormula makes it ready (EnteredFormula::evaluated).
PointValue evaluatePoint(EvaluationContext& context, std::string_view formula, Real6 x) noexcept;

// The value of a text of numbers, operators, parentheses and function names (upper-cased on
// a private copy of at most shortTextCapacity characters), as evaluatePoint evaluates the
// substituted formula.
PointValue evaluateText(EvaluationContext& context, std::string_view text) noexcept;

// --- Prepared evaluation ----------------------------------------------------------------------

// A fault of an evaluation without the text its report shows; PreparedFormula::report adds it.
struct FaultRecord {
    FaultKind kind = FaultKind::none;
    FaultCause cause = FaultCause::none;
    std::uint8_t code = 0;
    FaultSite site{};
    int column = 0;
};

// A formula read once for many points. The number text of x has 16 characters after its sign,
// so for every x of one sign the substituted text splits into the same parts, and reading it
// meets the same steps, applied to the value of x's text. The steps are recorded once per sign
// (reading a sample text, x = 1 or x = -1), RND draws and the reading's own faults included,
// and run at every point: evaluate gives what evaluatePoint gives, bit for bit, fault for fault
// and with the same RND state after it. A sign whose steps cannot stand for every x of that
// sign (a number that joins the number text of x, a lower-case letter or a blank, a text beyond
// a short text's capacity, more values than a machine holds) is read at each point.
class PreparedFormula {
public:
    // formula as evaluatePoint takes it (EnteredFormula::evaluated).
    explicit PreparedFormula(std::string_view formula) noexcept;
    PointValue evaluate(EvaluationContext& context, Real6 x) const noexcept;
    // The cheaper call for many points: the value into value and true; or false with the fault
    // into fault, whose report (with its text) report gives. Either way the context has moved
    // on as evaluate moves it.
    bool quickValue(EvaluationContext& context, Real6 x, Real6& value,
                    FaultRecord& fault) const noexcept {
        // Chosen as an address, not by an index: the compiler then keeps it in a register.
        const steps::Recording* recording = x.negative != 0 ? signs_[1] : signs_[0];
        if (recording == nullptr) [[unlikely]] {
            return readAtPoint(context, x, value, fault);
        }
        const Ran ran = runSteps(context, *recording, x, fault);
        value = ran.value;
        return ran.done;
    }
    EvaluationFault report(Real6 x, const FaultRecord& fault) const noexcept;
    // Whether points of this sign run the recorded steps rather than reading their text.
    bool recorded(bool negativeX) const noexcept;
    const std::string& formula() const noexcept { return formula_; }

private:
    friend const steps::Recording& steps::recordingOf(const PreparedFormula&, bool) noexcept;
    std::string formula_;
    std::shared_ptr<const steps::Recording> recordings_[2];  // for x >= 0 and for x < 0
    // The recordings that stand for every x of their sign; null for a sign read at each point.
    const steps::Recording* signs_[2];

    // The value when done, returned in registers; else the fault is in fault.
    struct Ran {
        Real6 value;
        bool done = false;
    };
    static Ran runSteps(EvaluationContext& context, const steps::Recording& recording, Real6 x,
                        FaultRecord& fault) noexcept;
    bool readAtPoint(EvaluationContext& context, Real6 x, Real6& value,
                     FaultRecord& fault) const noexcept;
};

// --- The function library, for instruction screens ------------------------------------------

struct FunctionDescription {
    std::string_view name;         // as matched, in capitals
    std::string_view description;  // a few words for an instruction screen
};

// The fifteen functions in the order their names are matched.
std::span<const FunctionDescription> functionDescriptions() noexcept;

}  // namespace sixbyte

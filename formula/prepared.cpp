// Prepared evaluation: the steps that reading a substituted formula meets, recorded once per
// sign of x by the one reader and run by the Real6 machine at every point.
//
// The recording reads a substituted text of the sign (x = 1 or x = -1). The reading takes its
// turns from the characters alone, never from a value, and every x of one sign gives a text
// whose characters differ from the sample only in the digits of x and the sign of its
// exponent. The number text of x is read as one number from its first digit to its end
// whenever nothing joins it (the reader refuses the recording where something does), and then
// neither those digits nor that sign is looked at by any rule: the same steps follow at every
// x of the sign, and so does the same caret column for each of them. What depends on the
// values (a zero divisor, a domain, a power's branches, FACT's count, RND's draw) is decided
// when the steps run, in the order of the reading; the first step that fails is the fault the
// reading at that point reports.
#include <algorithm>
#include <array>

#include "formula.h"
#include "machine.h"
#include "numtext.h"
#include "reader.h"
#include "reading.h"
#include "step_loop.h"
#include "substitute.h"
#include "text_forms.h"

namespace sixbyte {
namespace {

using steps::Recording;
using steps::Step;

// The steps of the text of the formula at x = 1 or x = -1, with x's digits at the columns where
// the substitution wrote them; a text too long for the sign gives the one step of that fault.
std::shared_ptr<const Recording> record(std::string_view formula, bool negative) {
    auto recording = std::make_shared<Recording>();
    // Blanks are skipped by the reading and lower-case letters upper-cased, and a text beyond
    // a short text's capacity is cut: such texts are read at each point.
    if (formula.size() > shortTextCapacity ||
        std::any_of(formula.begin(), formula.end(),
                    [](char c) { return c == ' ' || (c >= 'a' && c <= 'z'); })) {
        return recording;
    }
    const std::string_view number = negative ? "-1.0000000000E+00" : "1.0000000000E+00";
    ShortText room;
    XPlaces places;
    const std::optional<std::string_view> text = substitute(formula, number, room, &places);
    if (!text) {
        recording->usable = true;
        recording->text = formula;
        recording->steps.push_back({steps::textTooLong, 0, 0, 0, 0});
        return recording;
    }
    reader::readAndRecord(*text, places.columns(), *recording);
    return recording;
}

[[gnu::noinline, gnu::cold]] void failedAt(const Step& step, const machine::FunctionValue& result,
                                           FaultRecord& fault) {
    fault = machine::faultRecord(result, step);
}

}  // namespace

PreparedFormula::PreparedFormula(std::string_view formula) noexcept
    : formula_(formula), recordings_{record(formula, false), record(formula, true)} {
    for (int sign = 0; sign < 2; ++sign) {
        signs_[sign] = recordings_[sign]->usable ? recordings_[sign].get() : nullptr;
    }
}

// A point of a sign that is read at each point.
bool PreparedFormula::readAtPoint(EvaluationContext& context, Real6 x, Real6& value,
                                  FaultRecord& fault) const noexcept {
    const PointOutcome outcome = evaluateAt(context, formula_, x);
    value = outcome.value;
    fault = outcome.fault;
    return fault.kind == FaultKind::none;
}

// The steps run at the value of x, in one function so that a short recording costs little
// more than its operations.
PreparedFormula::Ran PreparedFormula::runSteps(EvaluationContext& context,
                                               const Recording& recording, Real6 x,
                                               FaultRecord& fault) noexcept {
    steps::SlotRoom<Real6> slots;
    // Written by the step that fails, before it is read.
    union Failed {
        Failed() {}
        machine::FunctionValue value;
    } failed;
    const Step* failedStep =
        steps::runRecording<machine::Real6Machine>(recording, slots, x, context, failed.value);
    if (failedStep != nullptr) [[unlikely]] {
        failedAt(*failedStep, failed.value, fault);
        return {};
    }
    return {slots[recording.result], true};
}

EvaluationFault PreparedFormula::report(Real6 x, const FaultRecord& fault) const noexcept {
    return machine::withText(fault, faultText(formula_, x, fault.kind));
}

PointValue PreparedFormula::evaluate(EvaluationContext& context, Real6 x) const noexcept {
    Real6 value;
    FaultRecord fault;
    if (quickValue(context, x, value, fault)) {
        return {value, {}};
    }
    return {real6Zero, report(x, fault)};
}

bool PreparedFormula::recorded(bool negativeX) const noexcept {
    return recordings_[negativeX ? 1 : 0]->usable;
}

const Recording& steps::recordingOf(const PreparedFormula& formula, bool negativeX) noexcept {
    return *formula.recordings_[negativeX ? 1 : 0];
}

}  // namespace sixbyte

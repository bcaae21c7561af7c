// f at a point for the methods: the prepared formula's quick value, else the text path, which
// gives the same value or the fault and its report. Private to the methods.
#pragma once

#include "formula.h"
#include "real6.h"

namespace sixbyte::methodsDetail {

// The text path at x once quickValue has given no value (it left the context as it was):
// true with the value, or false with the fault.
bool textValue(EvaluationContext& context, const PreparedFormula& formula, Real6 x, Real6& value,
               EvaluationFault& fault);

// f at x into value: true, or false with the fault kept. The common case is inline.
inline bool pointValue(EvaluationContext& context, const PreparedFormula& formula, Real6 x,
                       Real6& value, EvaluationFault& fault) {
    if (formula.quickValue(context, x, value)) {
        return true;
    }
    return textValue(context, formula, x, value, fault);
}

}  // namespace sixbyte::methodsDetail

// f at a point for the methods: the prepared formula's quick value, or its fault with the
// report's text. Private to the methods.
#pragma once

#include "formula.h"
#include "real6.h"

namespace sixbyte::methodsDetail {

// f at x into value: true, or false with the fault kept. The report's text is made only at a
// fault.
inline bool pointValue(EvaluationContext& context, const PreparedFormula& formula, Real6 x,
                       Real6& value, EvaluationFault& fault) {
    FaultRecord record;
    if (formula.quickValue(context, x, value, record)) [[likely]] {
        return true;
    }
    fault = formula.report(x, record);
    return false;
}

}  // namespace sixbyte::methodsDetail

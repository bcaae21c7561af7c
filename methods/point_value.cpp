/*
 * Evaluates the formula's text at x with evaluatePoint, giving its value or moving the evaluation
 * fault into the caller's record.
 */
#include "point_value.h"

#include <utility>

namespace sixbyte::methodsDetail {

bool textValue(EvaluationContext& context, const PreparedFormula& formula, Real6 x, Real6& value,
               EvaluationFault& fault) {
    PointValue point = evaluatePoint(context, formula.formula(), x);
    if (!point.ok()) {
        fault = std::move(point.fault);
        return false;
    }
    value = point.value;
    return true;
}

}  // namespace sixbyte::methodsDetail

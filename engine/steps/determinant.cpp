#include "engine/steps/determinant.h"

#include "engine/rational_access.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/worked_elimination.h"

namespace engine::steps {

std::optional<DeterminantOfA> determinantOf(const WorkedElimination& worked) {
    if (worked.equations != worked.variables || worked.equations == 0) {
        return std::nullopt;
    }
    DeterminantOfA det;
    if (!worked.freeColumns.empty()) {
        det.columnWithoutPivot = worked.freeColumns.front();
        return det; // the value is 0
    }
    // Each pivot in lowest terms first: their product then cancels as it goes, where the product
    // of the pivots as stored would grow by a whole row's size each time.
    det.value = Rational(1);
    for (std::size_t g = 0; g < worked.groups.size(); ++g) {
        const PivotGroup& group = worked.groups[g];
        if (group.phase == Phase::backward) {
            continue; // the forward phase found every pivot already
        }
        // A swap, if any, comes first and brings the pivot's row up to the pivot row.
        std::size_t found = group.row;
        if (!group.operations.empty() && group.operations.front().kind == OperationKind::swap) {
            found = group.operations.front().source;
            ++det.swaps;
        }
        const ExactRow& row = worked.matrixBefore(g).row(found);
        det.pivots.push_back(unreducedFraction(row.numerator(group.column), row.denominator()));
        det.value = det.value * canonicalRational(row.numerator(group.column), row.denominator());
    }
    if (det.swaps % 2 == 1) {
        det.value = -det.value;
    }
    return det;
}

} // namespace engine::steps

#include "engine/steps/determinant.h"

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
    det.value = Rational(1);
    for (std::size_t g = 0; g < worked.groups.size(); ++g) {
        const PivotGroup& group = worked.groups[g];
        // A swap, if any, comes first and brings the pivot's row up to the pivot row.
        std::size_t found = group.row;
        if (!group.operations.empty() && group.operations.front().kind == OperationKind::swap) {
            found = group.operations.front().source;
            ++det.swaps;
        }
        det.pivots.push_back(worked.matrixBefore(g).entry(found, group.column));
        det.value = det.value * det.pivots.back();
    }
    if (det.swaps % 2 == 1) {
        det.value = -det.value;
    }
    return det;
}

} // namespace engine::steps

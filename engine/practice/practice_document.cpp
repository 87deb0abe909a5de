/*
 * Turns a practice record into a steps document: one matrix block for the start, one for each
 * applied operation with its formula over it, then optional sentence blocks for the status and the
 * hint. ShownRows formats each row object once, keyed by its address, into a shared deque. Blocks
 * point into that deque, and take() hands it to the document at the end. Because applied() carries
 * unchanged rows over as the same shared objects, a row that no operation touched is formatted
 * once for every block that shows it.
 */
#include "engine/practice/practice_document.h"

#include "engine/practice/operation_notation.h"
#include "engine/practice/status_line.h"
#include "engine/steps/exact_row.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine::practice {
namespace {

using steps::MatrixSnapshot;
using steps::ShownRow;

// The matrices' rows as shown, each once: a row an operation left alone is the very row of the
// matrix before it, and so the same shown row.
class ShownRows {
public:
    explicit ShownRows(steps::ValueStyle style) : style_(style) {}

    // Each row of the block is a pointer into rows_, not a copy.
    steps::MatrixBlock block(const MatrixSnapshot& matrix, std::vector<steps::Formula> over) {
        steps::MatrixBlock block{std::move(over), {}, 1};
        for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
            block.rows.push_back(&shown(matrix, i));
        }
        return block;
    }

    // After this, rows_ is empty, so block must not be called again; practiceDocumentOf calls take
    // last.
    std::shared_ptr<const std::deque<ShownRow>> take() { return std::move(rows_); }

private:
    const ShownRow& shown(const MatrixSnapshot& matrix, std::size_t i) {
        // The new row's index is the deque's size before the push, so it lands exactly at that
        // index.
        const auto [at, added] = index_.try_emplace(&matrix.row(i), rows_->size());
        if (added) {
            ShownRow row;
            for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
                row.push_back(steps::showValue(matrix.entry(i, j), style_));
            }
            rows_->push_back(std::move(row));
        }
        return (*rows_)[at->second];
    }

    steps::ValueStyle style_;
    // A deque keeps references to earlier elements valid on push_back, which the pointers stored
    // in earlier blocks depend on.
    std::shared_ptr<std::deque<ShownRow>> rows_ = std::make_shared<std::deque<ShownRow>>();
    // Keyed by address, not by content: two equal rows held in different objects are formatted
    // twice.
    std::unordered_map<const steps::ExactRow*, std::size_t> index_;
};

} // namespace

steps::StepsDocument practiceDocumentOf(const PracticeRecord& record,
                                        const steps::WorkedElimination& outcome,
                                        const steps::StepsChoices& choices,
                                        const std::optional<Hint>& hint) {
    steps::StepsDocument document;
    ShownRows rows(choices.values);
    // A start matrix with no rows gives no start block.
    if (record.start.rowCount() > 0) {
        document.blocks.emplace_back(rows.block(record.start, {}));
    }
    for (const AppliedOperation& applied : record.applied) {
        document.blocks.emplace_back(
            rows.block(applied.after, {operationFormula(applied.operation, choices.notation)}));
    }
    // An empty status formula means no status line is added.
    if (steps::Formula status = statusLineOf(record.current(), outcome, choices.values);
        !status.empty()) {
        document.blocks.emplace_back(steps::SentenceBlock{std::move(status)});
    }
    // A hint takes two sentence blocks: its operation in the chosen notation, then its reason.
    if (hint) {
        document.blocks.emplace_back(
            steps::SentenceBlock{operationFormula(hint->operation, choices.notation)});
        document.blocks.emplace_back(steps::SentenceBlock{hint->reason});
    }
    document.rows = rows.take();
    return document;
}

} // namespace engine::practice

#include "history_model.h"

namespace random_commands {

namespace {

// What a step records of the frame: the counters and the sheet's size. The header row follows
// the size.
bool sizeDiffers(const Frame& one, const Frame& other) {
    return one.rows != other.rows || one.columns != other.columns ||
           one.sheetRows != other.sheetRows || one.sheetColumns != other.sheetColumns;
}

std::string changes(const Frame& shownFrame, const Contents& shownContents, const Frame& frame,
                    const Contents& contents) {
    return describeFrameDifference(shownFrame, frame) +
           describeContentsDifference(shownContents, contents);
}

} // namespace

std::optional<std::string> HistoryModel::record(const Snapshot& before, const Snapshot& after,
                                                const std::optional<ClosedEdit>& closedEdit,
                                                bool editorOpen) {
    const History& was = before.history;
    const History& is = after.history;
    const int edits = closedEdit ? 1 : 0;
    const int steps = is.index - was.index;
    // A new step drops whatever could be redone; no new step leaves the history as it was.
    const bool stepsFit = steps >= edits && steps <= edits + 1;
    const bool shapeFits = steps == 0 ? is == was : is.count == is.index && !is.canRedo;
    if (!stepsFit || !shapeFits) {
        return "the undo history went from " + describeHistory(was) + " to " + describeHistory(is) +
               ", expected " + std::to_string(edits) + " or " + std::to_string(edits + 1) +
               " new steps";
    }
    if (steps > 0) {
        steps_.resize(static_cast<std::size_t>(was.index));
    }
    if (closedEdit) {
        // The editor wrote every keystroke into the store, so its step ends at the window seen
        // just before this input.
        Contents opened = before.contents;
        opened.setCell(closedEdit->column, closedEdit->row, closedEdit->textAtOpen);
        steps_.push_back({opened, before.contents, std::nullopt});
    }
    if (steps > edits) {
        if (after.sameWindow(before)) {
            return "recorded an undo step that changes nothing the user can see (" +
                   describeHistory(is) + ")";
        }
        std::optional<std::pair<Frame, Frame>> frame;
        if (sizeDiffers(before.frame, after.frame)) {
            frame.emplace(before.frame, after.frame);
        }
        steps_.push_back({before.contents, after.contents, frame});
        return std::nullopt;
    }
    if (!editorOpen && !(after.contents == before.contents)) {
        return "the equation cells or the result list changed without an undo step: " +
               describeContentsDifference(after.contents, before.contents);
    }
    return std::nullopt;
}

std::optional<std::string> HistoryModel::checkMove(const Snapshot& before, const Snapshot& after,
                                                   bool undo) const {
    const History& was = before.history;
    const History& is = after.history;
    const std::string key = undo ? "undo" : "redo";
    if (undo ? was.index == 0 : !was.canRedo) {
        if (is != was || !after.sameWindow(before)) {
            return key + " with nothing to " + key + " changed " +
                   changes(after.frame, after.contents, before.frame, before.contents) +
                   describeHistory(is);
        }
        return std::nullopt;
    }
    const int target = was.index + (undo ? -1 : 1);
    if (is.index != target || is.count != was.count || is.canRedo != (target < is.count)) {
        return key + " took the undo history from " + describeHistory(was) + " to " +
               describeHistory(is);
    }
    const auto step = static_cast<std::size_t>(undo ? target : was.index);
    if (step >= steps_.size()) {
        return key + " reached a step the test never saw recorded";
    }
    const Step& taken = steps_[step];
    const Contents& contents = undo ? taken.before : taken.after;
    const Frame& frame =
        taken.frame ? (undo ? taken.frame->first : taken.frame->second) : before.frame;
    if (after.frame == frame && after.contents == contents) {
        return std::nullopt;
    }
    return key + " of step " + std::to_string(step + 1) +
           (after.sameWindow(before) ? " changed nothing: " : " did not give back: ") +
           changes(after.frame, after.contents, frame, contents);
}

} // namespace random_commands

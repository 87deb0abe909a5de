#include "history_model.h"

#include "command_checks.h"

namespace random_commands {

namespace {

// What a command's step records of the frame: the counters and the sheet's size. The header row
// follows the size.
bool sizeDiffers(const Frame& one, const Frame& other) {
    return one.rows != other.rows || one.columns != other.columns ||
           one.sheetRows != other.sheetRows || one.sheetColumns != other.sheetColumns;
}

std::string changes(const Frame& shownFrame, const Contents& shownContents, const Frame& frame,
                    const Contents& contents) {
    return describeFrameDifference(shownFrame, frame) +
           describeContentsDifference(shownContents, contents);
}

const Counter& counterIn(const Frame& frame, CountBox box) {
    return box == CountBox::rows ? frame.rows : frame.columns;
}

int sheetCountIn(const Frame& frame, CountBox box) {
    return box == CountBox::rows ? frame.sheetRows : frame.sheetColumns;
}

// The steps are named after the counters' labels.
QString counterName(CountBox box) {
    return box == CountBox::rows ? QStringLiteral("Number of rows")
                                 : QStringLiteral("Number of columns");
}

// The frame with the counter at value, shown in its box, and the sheet this large along what it
// counts, as a step of the counter to that value leaves it.
Frame counterAt(Frame frame, CountBox box, int value, int sheetCount) {
    (box == CountBox::rows ? frame.rows : frame.columns) = {value, QString::number(value), value};
    if (box == CountBox::rows) {
        frame.sheetRows = sheetCount;
        return frame;
    }
    return withHeader(frame, sheetCount - 1);
}

} // namespace

std::optional<std::string> HistoryModel::record(const Recording& input) {
    History at = input.found.history;
    if (input.closedEdit) {
        // The editor wrote every keystroke into the store, so its step ends at the window the
        // input found.
        Contents opened = input.found.contents;
        opened.setCell(input.closedEdit->column, input.closedEdit->row,
                       input.closedEdit->textAtOpen);
        push({QStringLiteral("Edit cell"), ContentStep{opened, input.found.contents, std::nullopt}},
             at);
    }
    changeCounters(input.found.frame, input.started.frame, at);
    input.started.history = at;
    if (input.command) {
        run_.reset();
    } else {
        changeCounters(input.started.frame, input.after.frame, at);
    }
    return ownStep(input, at);
}

// The input's own step, if it recorded one, after the steps worked out up to at.
std::optional<std::string> HistoryModel::ownStep(const Recording& input, History& at) {
    const History& is = input.after.history;
    const Snapshot& started = input.started;
    if (is == at) {
        if (!input.editorOpen && !(input.after.contents == started.contents)) {
            return "the equation cells or the result list changed without an undo step: " +
                   describeContentsDifference(input.after.contents, started.contents);
        }
        return std::nullopt;
    }
    if (is.index != at.index + 1 || is.count != is.index || is.canRedo) {
        return "the undo history went from " + describeHistory(input.found.history) + " to " +
               describeHistory(is) + ", expected " + describeHistory(at) + " or one step more";
    }
    if (input.after.sameWindow(started)) {
        return "recorded an undo step that changes nothing the user can see (" +
               describeHistory(is) + ")";
    }
    if (!input.command && input.after.contents == started.contents) {
        return "recorded an undo step that is no cell edit (" + describeHistory(is) + ")";
    }
    std::optional<std::pair<Frame, Frame>> frame;
    if (sizeDiffers(started.frame, input.after.frame)) {
        frame.emplace(started.frame, input.after.frame);
    }
    push({is.undoText, ContentStep{started.contents, input.after.contents, frame}}, at);
    return std::nullopt;
}

void HistoryModel::push(Step step, History& at) {
    steps_.resize(static_cast<std::size_t>(at.index));
    const int index = at.index + 1;
    at = {index, index, false, step.name};
    steps_.push_back(std::move(step));
    run_.reset();
}

void HistoryModel::changeCounters(const Frame& from, const Frame& to, History& at) {
    // In the order the window ends the boxes' typing, the rows first. A change of one counter
    // leaves the other's value and the sheet's size along it alone, so each is read on its own.
    changeCounter(CountBox::rows, from, to, at);
    changeCounter(CountBox::columns, from, to, at);
}

// The counter's value as last set, read or stepped moves only by a change, which the window
// reports; it merges into the run of that counter before it.
void HistoryModel::changeCounter(CountBox box, const Frame& from, const Frame& to, History& at) {
    const int was = counterIn(from, box).last;
    const int is = counterIn(to, box).last;
    if (was == is) {
        return;
    }
    if (run_ == box && !steps_.empty() && at.index == at.count &&
        at.index == static_cast<int>(steps_.size())) {
        auto& run = std::get<CounterStep>(steps_.back().change);
        run.after = is;
        run.sheetAfter = sheetCountIn(to, box);
        if (run.after == run.before && run.sheetAfter == run.sheetBefore) {
            steps_.pop_back();
            at = {at.index - 1, at.index - 1, false, topName(at.index - 1)};
            run_.reset();
        }
        return;
    }
    push({counterName(box),
          CounterStep{box, was, is, sheetCountIn(from, box), sheetCountIn(to, box)}},
         at);
    run_ = box;
}

QString HistoryModel::topName(int index) const {
    return index > 0 && index <= static_cast<int>(steps_.size())
               ? steps_[static_cast<std::size_t>(index - 1)].name
               : QString();
}

std::optional<std::string> HistoryModel::checkMove(const Snapshot& before, const Snapshot& after,
                                                   bool undo) {
    run_.reset();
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
    if (is.index != target || is.count != was.count || is.canRedo != (target < is.count) ||
        is.undoText != topName(target)) {
        return key + " took the undo history from " + describeHistory(was) + " to " +
               describeHistory(is);
    }
    const auto step = static_cast<std::size_t>(undo ? target : was.index);
    if (step >= steps_.size()) {
        return key + " reached a step the test never saw recorded";
    }
    const Step& taken = steps_[step];
    const auto* content = std::get_if<ContentStep>(&taken.change);
    const Contents& contents =
        content == nullptr ? before.contents : (undo ? content->before : content->after);
    const Frame frame = givenBack(taken, before, undo);
    if (after.frame == frame && after.contents == contents) {
        return std::nullopt;
    }
    return key + " of step " + std::to_string(step + 1) + " (" + taken.name.toStdString() +
           (after.sameWindow(before) ? ") changed nothing: " : ") did not give back: ") +
           changes(after.frame, after.contents, frame, contents);
}

// The frame an undo or redo of the step must leave, from the window before the key.
Frame HistoryModel::givenBack(const Step& step, const Snapshot& before, bool undo) const {
    if (const auto* counter = std::get_if<CounterStep>(&step.change)) {
        return undo ? counterAt(before.frame, counter->box, counter->before, counter->sheetBefore)
                    : counterAt(before.frame, counter->box, counter->after, counter->sheetAfter);
    }
    const auto& content = std::get<ContentStep>(step.change);
    if (!content.frame) {
        return before.frame;
    }
    return undo ? content.frame->first : content.frame->second;
}

} // namespace random_commands

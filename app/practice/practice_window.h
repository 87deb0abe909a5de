#pragma once

// "Practice the elimination": the student chooses each row operation, the window carries it out
// exactly and keeps the history. It starts from the sheet as shown (practice_sheet.h), changes
// nothing in the main window, and tells when the sheet has changed since it started.
//
//   sheet ──practiceStartOf──> PracticeHistory ──(operation line: readOperations, apply)──> …
//                                    │
//     the matrix shown (matrix_layout.h), the operations done with the matrix after each, the
//     status line (echelonStateOf) <─┘
//
// The hint follows the Steps window's method and pivot rule, and the operations are written in
// its notation, as the user last chose them (steps_choices.h); the outcome after the status line
// is the steps' own, of the system the practice started from, and once the matrix is reduced the
// line sets the student's count of operations against the steps' path by that method and rule.
// Copy, Copy as LaTeX and Save as… write the record shown as the Steps window writes the steps
// (steps_file.h).

#include "app/steps/steps_file.h"
#include "app/vcl/grid/sheetmodel.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace engine::steps {
enum class ValueStyle;
struct StepsDocument;
struct WorkedElimination;
} // namespace engine::steps

namespace app {

class MatrixCheckPanel;
class PracticeHistory;
class TStringGrid;

class PracticeWindow : public QWidget {
    Q_OBJECT

public:
    // Owned by owner and closed with it; reads sheet when it starts.
    PracticeWindow(TStringGrid& sheet, QWidget* owner);
    ~PracticeWindow() override;

    // Shows the window in front with the focus on the operation line; the first time, and after
    // a sheet that could not be read, it starts from the sheet.
    void open();
    // Reads the sheet again and starts a new practice from it; on a bad cell the practice shown
    // stays as it was, with the reason above it.
    void startOver();
    // Applies every operation on the line, or, when one cannot be read, none of them and shows
    // why under the line. The line empties once they are applied.
    void applyLine();
    void undo();
    void redo();
    // Back to the point after the first `operations` operations, as a step of its own.
    void goBackTo(int operations);
    // Opens "Check my matrix" for the one operation on the line; an error shows under the line.
    void checkMyMatrix();
    // The check's grid while it is open, none otherwise.
    MatrixCheckPanel* openCheck() const;

    // What the window shows, as plain text.
    QString matrixText() const;
    // The start, then each operation done, each with the matrix after it.
    QStringList recordEntries() const;
    QString lineError() const;
    QString status() const;
    // The next operation the Steps window's way would take, with its reason, or that there is
    // none; Apply hint applies it.
    void showHint();
    void applyHint();
    QString hint() const;
    // The line above the practice: why the sheet cannot be read, or that it has changed.
    QString notice() const;
    QLineEdit& operationLine() const { return *line_; }

    // The student's record, from the start to the operation shown, as the Steps window copies
    // and saves the steps: the text and HTML forms, the LaTeX body, or a file of any form.
    void copy() const;
    void copyAsLatex() const;
    // Asks where, then saves; a failure shows its reason in the error box.
    void saveAs();
    // Throws with the reason when the file cannot be written.
    void saveTo(const QString& path, StepsFileForm form) const;
    // The question saveAs asks, the save dialog unless replaced.
    void setSaveQuestion(StepsSaveQuestion question) { saveQuestion_ = std::move(question); }
    StepsSaveDialog& saveDialog() { return saveDialog_; }
    // None before the first reading of the sheet that succeeded.
    const PracticeHistory* history() const { return history_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QLayout* createViews();
    QWidget* createValueChoice();
    QWidget* createButtons();
    QWidget* createRecordButtons();
    void bindKeys();
    void watchSheet();
    engine::steps::ValueStyle valueStyle() const;
    // Shows the history's current state: the matrix, the list, the status, the buttons.
    void showState();
    void showRecord();
    void showNotice();
    void applyChecked();
    // The record in the steps' document, in the notation and values shown; none before the first
    // reading of the sheet that succeeded.
    std::unique_ptr<engine::steps::StepsDocument> recordDocument() const;
    // After the status line of a reduced matrix: the student's operations against the steps'.
    QString countAgainstSteps() const;

    TStringGrid& sheet_;
    QLabel* notice_ = nullptr;
    QRadioButton* decimals_ = nullptr;
    QTextEdit* matrix_ = nullptr;
    QListWidget* record_ = nullptr;
    QLineEdit* line_ = nullptr;
    QLabel* lineError_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
    MatrixCheckPanel* check_ = nullptr;
    StepsSaveDialog saveDialog_;
    StepsSaveQuestion saveQuestion_;

    std::unique_ptr<PracticeHistory> history_;
    // The steps of the system the practice started from, whose outcome the status line gives.
    std::unique_ptr<const engine::steps::WorkedElimination> outcome_;
    // The sheet as it was read for the practice shown.
    std::optional<SheetModel::Mark> started_;
    // Why the last reading of the sheet failed; empty when it did not.
    QString unreadable_;
};

} // namespace app

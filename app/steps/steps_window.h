#pragma once

// "Steps of the elimination": the work of the last Solve, beside the main window. Solve hands it
// the system as built (SolveWatcher); it works the elimination only while it is shown, and
// writes it as text in the values the user chose. A line above the steps says when the Solve
// stopped at a bad cell, or when the sheet has changed since the Solve that the steps show.
//
//   Solve ──built──> system kept ──(shown)──> workElimination ──stepsText──> the view
//                                                     └──> Copy, Copy as LaTeX, Save as…

#include "app/commands/solve.h"
#include "engine/equation_model.h"
#include "engine/steps/steps_forms.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace engine::steps {
struct WorkedElimination;
}

namespace app {

class TStringGrid;

using StepsFileForm = engine::steps::StepsForm;

// The save question: the chosen path and the form its filter names, or nothing on cancel.
using StepsSaveQuestion = std::function<std::optional<std::pair<QString, StepsFileForm>>()>;

class StepsWindow : public QWidget, public SolveWatcher {
    Q_OBJECT

public:
    // Owned by owner and closed with it; reads sheet to tell whether it has changed.
    StepsWindow(TStringGrid& sheet, QWidget* owner);
    ~StepsWindow() override;

    void built(const engine::EquationModel& system) override;
    void stoppedAtCell(int column, int row, const std::string& message) override;
    void ended() override;

    // Shows the window in front, with the steps of the last Solve.
    void open();

    QString shownSteps() const;
    // The line above the steps; empty when there is nothing to say.
    QString notice() const;
    // How many times the elimination has been worked out for this window.
    int workings() const { return workings_; }

    void copy() const;
    void copyAsLatex() const;
    // Asks where, then saves; a failure shows its reason in the error box.
    void saveAs();
    // Writes through a temporary file renamed into place, so a failure leaves nothing behind;
    // throws with the reason.
    void saveTo(const QString& path, StepsFileForm form) const;
    void setSaveQuestion(StepsSaveQuestion question) { saveQuestion_ = std::move(question); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QWidget* createSwitches();
    QWidget* createButtons();
    void watchSheet();
    engine::steps::StepsChoices choices() const;
    // Works the elimination if the kept system has not been worked yet, then shows it.
    void refresh();
    void showSteps();
    void showNotice();
    QStringList sheetTexts() const;
    std::string stepsIn(StepsFileForm form) const;

    TStringGrid& sheet_;
    QRadioButton* decimals_ = nullptr;
    QCheckBox* singleOperations_ = nullptr;
    QLabel* notice_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
    StepsSaveQuestion saveQuestion_;

    std::optional<engine::EquationModel> system_; // of the last Solve whose build succeeded
    // The steps of system_, once worked; none after a Solve that stopped at a bad cell.
    std::unique_ptr<engine::steps::WorkedElimination> steps_;
    QString stoppedAt_; // the bad cell of the last Solve, if it stopped at one
    std::optional<QStringList> sheetAfterSolve_;
    int workings_ = 0;
};

} // namespace app

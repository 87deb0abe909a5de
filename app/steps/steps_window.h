#pragma once

// "Steps of the elimination": the work of the last Solve, beside the main window. Solve hands it
// the system as built; it works the elimination only while it is shown, by the path (method and
// pivot rule) the user chose, and keeps the document of the steps made for the writing the user
// chose (values, single operations, notation, reasons). A line above the steps says when the
// Solve stopped at a bad cell, or when the sheet has changed since the Solve that the steps show.
//
//   Solve ──built──> system kept ──(shown)──> workElimination ──stepsDocumentOf──> document kept
//                                  (by path, each path kept)                            │
//              the view (writeText), Copy, Copy as LaTeX, Save as… (steps_file) <──────┘
//
// The elimination is worked again only for a new Solve or a path not worked since it; the
// document is made again only for a new Solve, another path or other choices, or another
// decimal separator (a document lays its values out with the separator of the moment it was
// made); writing any form from it neither works nor walks the elimination again. The method,
// the pivot rule, the notation and the reasons are remembered across runs (steps_choices.h).

#include "app/steps/steps_file.h"
#include "app/vcl/grid/sheetmodel.h"
#include "engine/equation_model.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace engine::steps {
struct Path;
struct StepsChoices;
struct StepsDocument;
struct WorkedElimination;
} // namespace engine::steps

namespace app {

class TStringGrid;

// What the window asks of the engine: the elimination of a system worked by a path, and the
// document of worked steps for the choices of their writing. The engine's own unless replaced.
struct StepsEngine {
    std::function<engine::steps::WorkedElimination(const engine::EquationModel&,
                                                   engine::steps::Path)>
        work;
    std::function<engine::steps::StepsDocument(const engine::steps::WorkedElimination&,
                                               const engine::steps::StepsChoices&)>
        document;
};

class StepsWindow : public QWidget {
    Q_OBJECT

public:
    // Owned by owner and closed with it; reads sheet to tell whether it has changed.
    StepsWindow(TStringGrid& sheet, QWidget* owner);
    ~StepsWindow() override;

    // What a Solve tells it, in this order: the model as built, before the elimination reduces
    // it in place, or the cell that stopped the build; then, whether it succeeded or not, that
    // it has ended (SolveEnding). After a failure the end comes before the failure reaches the
    // error box, so the window delivers no event then and posts the update instead.
    void built(const engine::EquationModel& system);
    void stoppedAtCell(int column, int row, const std::string& message);
    void ended();

    // The system of the last Solve as built; none before the first Solve or after one that
    // stopped at a bad cell.
    const engine::EquationModel* builtSystem() const;

    // Shows the window in front, with the steps of the last Solve.
    void open();

    QString shownSteps() const;
    // The path the elimination is worked by and the choices the steps are written with, as the
    // window's switches and lists stand.
    engine::steps::Path path() const;
    engine::steps::StepsChoices choices() const;
    // The line above the steps; empty when there is nothing to say.
    QString notice() const;
    // How many times the elimination has been worked out for this window (once per Solve and
    // path), and how many times a document of its steps has been made from it.
    int workings() const { return workings_; }
    int documentsMade() const { return documentsMade_; }

    void copy() const;
    void copyAsLatex() const;
    // Asks where, then saves; a failure shows its reason in the error box.
    void saveAs();
    // Writes the steps in form to path (writeStepsFile); throws with the reason.
    void saveTo(const QString& path, StepsFileForm form) const;
    // The question saveAs asks, the save dialog unless replaced.
    void setSaveQuestion(StepsSaveQuestion question) { saveQuestion_ = std::move(question); }
    StepsSaveDialog& saveDialog() { return saveDialog_; }
    // Returns the engine it replaces.
    StepsEngine setEngine(StepsEngine engine);

Q_SIGNALS:
    // "Practice the elimination" was clicked: the owner opens its practice window.
    void practiceAsked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one thing the window shows: nothing solved yet, a Solve stopped at a bad cell, or the
    // system of the last Solve with its steps.
    struct NothingYet {};
    struct StoppedAtCell {
        QString notice; // names the cell and the reason
    };
    // A document of the steps with what it was made for.
    struct KeptDocument;
    // The elimination worked by one path.
    struct WorkedPath;
    struct BuiltSystem {
        engine::EquationModel system;
        // Worked for a path when the window is first shown with it chosen for this Solve.
        std::vector<std::unique_ptr<const WorkedPath>> worked;
        // Made from the steps of the current path for the current choices and decimal separator
        // when first written after a change of any; the view, Copy and Save as… are written from
        // it alone.
        mutable std::unique_ptr<const KeptDocument> document;
        // The sheet as the Solve left it, once the Solve has ended.
        std::optional<SheetModel::Mark> afterSolve;
    };

    void createControls();
    QWidget* createSwitches();
    QWidget* createWayLists();
    QWidget* createButtons();
    void watchSheet();
    // Keeps the method, pivot rule, notation and reasons for the next run.
    void rememberChoices() const;
    void updateInverseSwitch();
    // The kept system's steps by the current path, once worked; none otherwise.
    const engine::steps::WorkedElimination* workedSteps() const;
    // Works the elimination if the kept system has not been worked by the current path yet, then
    // shows it.
    void refresh();
    void showSteps();
    void showNotice();
    bool sheetChangedSinceSolve() const;
    // The document of the last Solve's steps for the current choices, once they are worked;
    // none otherwise.
    const engine::steps::StepsDocument* document() const;
    std::string stepsIn(StepsFileForm form) const;

    TStringGrid& sheet_;
    QRadioButton* decimals_ = nullptr;
    QCheckBox* singleOperations_ = nullptr;
    QCheckBox* explain_ = nullptr;
    QCheckBox* inverse_ = nullptr;
    QComboBox* method_ = nullptr;
    QComboBox* pivot_ = nullptr;
    QComboBox* notation_ = nullptr;
    QLabel* notice_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
    StepsSaveDialog saveDialog_;
    StepsSaveQuestion saveQuestion_;
    StepsEngine engine_;

    std::variant<NothingYet, StoppedAtCell, BuiltSystem> state_;
    int workings_ = 0;
    mutable int documentsMade_ = 0;
};

// Held by the Solve while it runs: on leaving its scope in any way, exceptions included, it tells
// the Steps window that the Solve has ended.
class SolveEnding {
public:
    explicit SolveEnding(StepsWindow& steps) : steps_(steps) {}
    ~SolveEnding() { steps_.ended(); }
    SolveEnding(const SolveEnding&) = delete;
    SolveEnding& operator=(const SolveEnding&) = delete;

private:
    StepsWindow& steps_;
};

} // namespace app

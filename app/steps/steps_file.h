#pragma once

// Copy, Copy as LaTeX and "Save as…" of a steps document, shared by the Steps window and the
// practice window: the clipboard's formats, the question where and in which form, and the
// writing. The form follows the extension of the name the user gave; the chosen filter decides
// only for a name without one of the steps' extensions.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

class QWidget;

// Declared, not included: moc reads the Steps window's header, which includes this one, and
// cannot parse the standard <compare> that the steps' headers bring in first.
namespace engine::steps {
enum class StepsForm;
struct StepsDocument;
} // namespace engine::steps

namespace app {

using StepsFileForm = engine::steps::StepsForm;

// The filters the save dialog lists; the first is chosen when it opens.
QStringList stepsSaveFilters();

// The file that a name from the save dialog is written to, and its form: a name ending in .txt,
// .tex, .html or .htm (in any case) is kept and names the form; any other name takes the form of
// the chosen filter, and the filter's extension is added to it.
std::pair<QString, StepsFileForm> stepsFileFor(const QString& name, const QString& chosenFilter);

// Writes text to path through a temporary file renamed into place, so a failure leaves nothing
// behind; throws with the reason.
void writeStepsFile(const QString& path, std::string_view text);

// The save question: the chosen path and its form, or nothing on cancel.
using StepsSaveQuestion = std::function<std::optional<std::pair<QString, StepsFileForm>>()>;

// Copy: the text form as the clipboard's plain text and the HTML form as its HTML, so that a
// word processor pastes the table. No document copies empty texts.
void copySteps(const engine::steps::StepsDocument* document);
// Copy as LaTeX: the body alone, to paste into a document of one's own.
void copyStepsAsLatex(const engine::steps::StepsDocument* document);

// What the save dialog answered: the name typed or picked, and the filter chosen.
struct SaveDialogAnswer {
    QString name;
    QString filter;
};

// The save question. Each dialog opens in the folder of the last save, or where Qt starts a
// dialog before the first.
class StepsSaveDialog {
public:
    // Shows the dialog in folder with the filters; nothing when the user cancels. Tests answer
    // in its place.
    using Runner = std::function<std::optional<SaveDialogAnswer>(
        QWidget* parent, const QString& folder, const QStringList& filters)>;

    explicit StepsSaveDialog(QWidget* parent);

    // The file to write and its form, or nothing on cancel.
    std::optional<std::pair<QString, StepsFileForm>> ask() const;
    // A save to path has succeeded: the next dialog opens in its folder.
    void saved(const QString& path);

    // Returns the runner it replaces.
    Runner setRunner(Runner runner);

private:
    QWidget* parent_;
    Runner runner_;
    QString folder_;
};

// Save as…: asks question, and for an answer saves with save and tells dialog where; a failure
// shows its reason in the error box.
void saveStepsAs(const StepsSaveQuestion& question, StepsSaveDialog& dialog,
                 const std::function<void(const QString&, StepsFileForm)>& save);

} // namespace app

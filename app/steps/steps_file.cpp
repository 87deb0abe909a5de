/*
 * Carries out a steps document's Copy, Copy as LaTeX and Save as. The document is written into its
 * text, HTML or LaTeX forms for the clipboard. A save asks StepsSaveDialog for a name and a form;
 * the dialog calls a replaceable runner, which by default is the Qt save dialog, and stepsFileFor
 * maps the answer to a file and a form. saveStepsAs ties the question to the caller's save
 * function. The dialog's folder moves only after a save has returned. writeStepsFile does the
 * writing through QSaveFile.
 */
#include "app/steps/steps_file.h"

#include "app/ports/engine_ports.h"
#include "app/vcl/tapplication.h"
#include "engine/steps/steps_forms.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>

#include <stdexcept>

namespace app {

namespace {

// The filters of the save dialog, each with the form it stands for and the extension it adds.
struct SaveFilter {
    const char* filter;
    StepsFileForm form;
    const char* suffix;
};
constexpr SaveFilter saveFilters[] = {
    {"LaTeX document (*.tex)", StepsFileForm::latex, ".tex"},
    {"HTML page (*.html *.htm)", StepsFileForm::html, ".html"},
    {"Plain text (*.txt)", StepsFileForm::text, ".txt"},
};

// The extensions that name a form, compared without regard to case.
struct Extension {
    const char* suffix;
    StepsFileForm form;
};
constexpr Extension extensions[] = {
    {"txt", StepsFileForm::text},
    {"tex", StepsFileForm::latex},
    {"html", StepsFileForm::html},
    {"htm", StepsFileForm::html},
};

std::optional<SaveDialogAnswer> runDialog(QWidget* parent, const QString& folder,
                                          const QStringList& filters) {
    // The first filter is preselected; on return, chosen holds the filter the user left selected.
    QString chosen = filters.front();
    const QString name =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save the steps"), folder,
                                     filters.join(QStringLiteral(";;")), &chosen);
    // Qt returns an empty name when the dialog is cancelled.
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return SaveDialogAnswer{name, chosen};
}

QString written(const engine::steps::StepsDocument* document, StepsFileForm form) {
    // With no document each form is an empty text, so the clipboard is still replaced.
    return document != nullptr ? fromUtf8(engine::steps::writeSteps(*document, form)) : QString();
}

} // namespace

void copySteps(const engine::steps::StepsDocument* document) {
    auto* data = new QMimeData;
    data->setText(written(document, StepsFileForm::text));
    data->setHtml(written(document, StepsFileForm::html));
    QApplication::clipboard()->setMimeData(data);
}

void copyStepsAsLatex(const engine::steps::StepsDocument* document) {
    const std::string body = document != nullptr ? engine::steps::writeLatexBody(*document) : "";
    QApplication::clipboard()->setText(fromUtf8(body));
}

QStringList stepsSaveFilters() {
    QStringList filters;
    for (const SaveFilter& f : saveFilters) {
        filters << QString::fromLatin1(f.filter);
    }
    return filters;
}

// The extension is tested first, so the filter matters only for other names. For example,
// "notes.HTM" stays as it is and is written as HTML under any filter, while "notes" with the LaTeX
// filter becomes "notes.tex". A name such as "notes.md" with the HTML filter becomes
// "notes.md.html".
std::pair<QString, StepsFileForm> stepsFileFor(const QString& name, const QString& chosenFilter) {
    const QString suffix = QFileInfo(name).suffix();
    for (const Extension& e : extensions) {
        if (suffix.compare(QLatin1String(e.suffix), Qt::CaseInsensitive) == 0) {
            return {name, e.form};
        }
    }
    for (const SaveFilter& f : saveFilters) {
        if (chosenFilter == QLatin1String(f.filter)) {
            return {name + QLatin1String(f.suffix), f.form};
        }
    }
    // Only a filter that is none of the listed ones reaches here; the name is kept and written as
    // text.
    return {name, StepsFileForm::text};
}

void writeStepsFile(const QString& path, std::string_view text) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(text.size());
    // The && chain stops at the first failure: a failed open skips the write, and commit is tried
    // only after every byte is written.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text.data(), size) == size && file.commit();
    if (!written) {
        // The reason is read before cancelWriting, which throws away the temporary file.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(QStringLiteral("The steps could not be saved to %1: %2")
                                     .arg(path, reason)
                                     .toStdString());
    }
}

// folder_ starts empty, so the first dialog opens wherever Qt opens one by default.
StepsSaveDialog::StepsSaveDialog(QWidget* parent) : parent_(parent), runner_(runDialog) {}

std::optional<std::pair<QString, StepsFileForm>> StepsSaveDialog::ask() const {
    const std::optional<SaveDialogAnswer> answer = runner_(parent_, folder_, stepsSaveFilters());
    if (!answer) {
        return std::nullopt;
    }
    return stepsFileFor(answer->name, answer->filter);
}

void StepsSaveDialog::saved(const QString& path) {
    // The folder is that of the saved file, with the name removed.
    folder_ = QFileInfo(path).absolutePath();
}

StepsSaveDialog::Runner StepsSaveDialog::setRunner(Runner runner) {
    return std::exchange(runner_, std::move(runner));
}

void saveStepsAs(const StepsSaveQuestion& question, StepsSaveDialog& dialog,
                 const std::function<void(const QString&, StepsFileForm)>& save) {
    TApplication::runHandler([&] {
        if (const auto answer = question()) {
            // If save throws, saved is skipped, so a failed save leaves the next dialog's folder
            // as it was.
            save(answer->first, answer->second);
            dialog.saved(answer->first);
        }
    });
}

} // namespace app

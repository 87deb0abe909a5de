#include "window_fixture.h"

#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "engine/number_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

void WindowTest::SetUp() {
    previousRunner_ = app::setBoxRunner([this](app::TMessageForm& box) {
        boxes.push_back({box.windowTitle(), box.text(), box.icon(), box.parentWidget()});
    });
    // A modal window seen open at two ticks in a row was not expected by the test.
    QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal == lastModal_) {
            ADD_FAILURE() << "a modal window stayed open: " << modal->windowTitle().toStdString();
            modal->close();
        }
        lastModal_ = modal;
    });
    watchdog_.start(2000);

    form = std::make_unique<app::TForm1>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::TearDown() {
    watchdog_.stop();
    form.reset();
    app::setBoxRunner(previousRunner_);
}

void WindowTest::typeIntoCell(int column, int row, const QString& text) {
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row - 1, column));
    // The first key opens the editor, as in the component library; the rest go to the editor.
    QTest::keyClicks(&grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid) << "typing did not open an editor";
    QTest::keyClicks(editor, text.mid(1));
}

void WindowTest::recordCounterEvents() {
    form->UpDownR->OnClick = [this](app::TObject* sender, app::TUDBtnType button) {
        rowEvents.push_back(button);
        form->UpDownRClick(sender, button);
    };
    form->UpDownS->OnClick = [this](app::TObject* sender, app::TUDBtnType button) {
        columnEvents.push_back(button);
        form->UpDownSClick(sender, button);
    };
}

QStringList sheetRow(const app::TForm1& form, int row) {
    QStringList texts;
    for (int c = 0; c < form.StringGrid1->ColCount(); ++c) {
        texts << form.StringGrid1->cell(static_cast<std::uint8_t>(c),
                                        static_cast<std::uint8_t>(row));
    }
    return texts;
}

WindowContents contentsOf(const app::TForm1& form) {
    WindowContents contents;
    for (int r = 0; r <= 20; ++r) {
        for (int c = 0; c <= 20; ++c) {
            contents.cells << form.StringGrid1->cell(static_cast<std::uint8_t>(c),
                                                     static_cast<std::uint8_t>(r));
        }
    }
    contents.rowCounter = form.pocR->text();
    contents.columnCounter = form.PocS->text();
    contents.sheetRows = form.StringGrid1->RowCount();
    contents.sheetColumns = form.StringGrid1->ColCount();
    contents.results = form.Memo1->lines();
    return contents;
}

void PrintTo(const WindowContents& contents, std::ostream* out) {
    *out << "counters " << contents.rowCounter.toStdString() << " and "
         << contents.columnCounter.toStdString() << ", sheet " << contents.sheetRows << " by "
         << contents.sheetColumns << ", results ";
    PrintTo(contents.results, out);
    *out << ", cells ";
    PrintTo(contents.cells, out);
}

void fillEveryCell(app::TForm1& form) {
    for (int r = 1; r <= 20; ++r) {
        for (int c = 0; c <= 20; ++c) {
            form.StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                      QStringLiteral("c%1r%2").arg(c).arg(r));
        }
    }
}

/*
 * Lays out the main window at fixed pixel places. layOutControls sets the window's title, size and
 * default font. createControls then builds each control through small helpers and stores it in
 * TForm1's members, and orderTabStops chains the focus once they all exist. Every text colour
 * passes through setTextColor, so a dark desktop palette can override a colour where it would be
 * unreadable.
 */
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/readable_text.h"
#include "app/window/tform1.h"
#include "engine/system_limits.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// The window's stored settings, as its form layout gives them: every control's place and size in
// pixels, its caption, font and colours, and the tab order. Kept as code rather than a Designer
// file: the fonts' sizes here are pixel heights, where Designer's .ui writes point sizes.

namespace app {

namespace {

// The text colour of the sheet, its header and Memo1.
const QColor teal(0, 128, 128);

// Sizes are character heights in pixels, as the layout gives them.
QFont georgia(int pixels, bool italic = false) {
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(pixels);
    // Every layout font is bold; only the Solve button asks for italic.
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

// The layout's colour for every text of the control, unless a dark desktop palette would make
// it unreadable (readable_text.h).
void setTextColor(QWidget* control, const QColor& color) {
    // The dark test uses the desktop's window colour, while the backgrounds and fallback text
    // colours come from the control's own palette.
    control->setPalette(withLayoutTextColor(control->palette(), color,
                                            QGuiApplication::palette().color(QPalette::Window)));
}

QLabel* label(QWidget* form, const QString& caption, const QRect& place) {
    auto* control = new QLabel(caption, form);
    control->setGeometry(place);
    control->setFont(georgia(12));
    setTextColor(control, Qt::black);
    // Wrapping from the top left lets a caption longer than its box take a second line within the
    // box's height.
    control->setWordWrap(true);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

TButton* button(QWidget* form, const QString& caption, const QRect& place, const QFont& font) {
    auto* control = new TButton(caption, form);
    control->setGeometry(place);
    control->setFont(font);
    // Screen readers announce the button by its caption.
    control->setAccessibleName(caption);
    return control;
}

// Starts at the counter's top, which it shows.
QLineEdit* countEdit(QWidget* form, std::int32_t most, const QRect& place,
                     const QString& accessibleName) {
    auto* control = new QLineEdit(QString::number(most), form);
    control->setGeometry(place);
    control->setFont(georgia(17));
    setTextColor(control, Qt::black);
    control->setAccessibleName(accessibleName);
    return control;
}

TUpDown* counter(QWidget* form, std::int32_t fewest, std::int32_t most, const QRect& place,
                 QLineEdit* associate, const QString& up, const QString& down) {
    const auto top = static_cast<std::int16_t>(most);
    // top is given twice; the counter starts at its top, as the box's first text already shows.
    auto* control = new TUpDown(form, static_cast<std::int16_t>(fewest), top, top);
    control->setGeometry(place);
    // Ties pocR or PocS to its counter; the destructor unties them before the controls are
    // destroyed.
    control->setAssociate(associate);
    control->upArrow()->setAccessibleName(up);
    control->downArrow()->setAccessibleName(down);
    return control;
}

} // namespace

void TForm1::layOutControls() {
    setWindowTitle(QStringLiteral("Solving the system of linear equations"));
    setClientSize(499, 324);
    // Controls that get no font of their own inherit this one.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    createControls();
    // setTabOrder needs both widgets to exist, so the chain is set only after createControls.
    orderTabStops();
}

void TForm1::createControls() {
    // Creation order is stacking order.
    Label1 = label(this, QStringLiteral("Number of rows"), {15, 23, 114, 30});
    Label2 = label(this, QStringLiteral("Number of columns"), {15, 53, 136, 45});
    createSheet();
    Button4 = button(this, QStringLiteral("Clear matrix"), {360, 16, 130, 30}, georgia(12));
    Button1 = button(this, QStringLiteral("Open saved system"), {220, 16, 130, 30}, georgia(12));
    createCounters();
    Button2 = button(this, QStringLiteral("Save system"), {220, 46, 130, 30}, georgia(12));
    Button2->setEnabled(false);
    // A smaller italic face sets Solve apart from the other buttons.
    Button3 =
        button(this, QStringLiteral("Solve the system"), {360, 46, 130, 30}, georgia(11, true));
    createResultList();
    SaveDialog1 = new TSaveDialog(this);
    OpenDialog1 = new TOpenDialog(this);
}

void TForm1::createSheet() {
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setGeometry(8, 114, 345, 199);
    StringGrid1->setFont(georgia(13));
    StringGrid1->horizontalHeader()->setFont(georgia(13));
    setTextColor(StringGrid1, teal);
    // Set on the header as well, so the column titles match the cells.
    setTextColor(StringGrid1->horizontalHeader(), teal);
    StringGrid1->setDefaultColWidth(30);
    StringGrid1->setDefaultRowHeight(24);
    // A starting size only; FormCreate then sizes the sheet to 6 by 6 through upravMriezku.
    StringGrid1->setColCount(15);
    StringGrid1->setRowCount(16);
    StringGrid1->setAccessibleName(QStringLiteral("Equation sheet"));
}

void TForm1::createCounters() {
    pocR =
        countEdit(this, engine::mostEquations, {157, 17, 33, 28}, QStringLiteral("Number of rows"));
    // The counter's limits are the engine's own fewest and most equations.
    UpDownR = counter(this, engine::fewestEquations, engine::mostEquations, {190, 17, 16, 28}, pocR,
                      QStringLiteral("Increase number of rows"),
                      QStringLiteral("Decrease number of rows"));
    PocS = countEdit(this, engine::mostVariables, {157, 48, 33, 28},
                     QStringLiteral("Number of columns"));
    // The column counter counts variables; the sheet shows one column more than it.
    UpDownS = counter(this, engine::fewestVariables, engine::mostVariables, {190, 48, 16, 28}, PocS,
                      QStringLiteral("Increase number of columns"),
                      QStringLiteral("Decrease number of columns"));
}

void TForm1::createResultList() {
    Memo1 = new TMemo(this);
    Memo1->setGeometry(368, 112, 121, 201);
    Memo1->setFont(georgia(12));
    setTextColor(Memo1, teal);
    // The result list starts with this heading in place of results.
    Memo1->setPlainText(QStringLiteral("Solution"));
    Memo1->setAccessibleName(QStringLiteral("Solution"));
}

void TForm1::orderTabStops() {
    // Focus moves through the sheet, Clear, Open, the two count boxes, Save, Solve and the result
    // list.
    QWidget::setTabOrder(StringGrid1, Button4);
    QWidget::setTabOrder(Button4, Button1);
    QWidget::setTabOrder(Button1, pocR);
    QWidget::setTabOrder(pocR, PocS);
    QWidget::setTabOrder(PocS, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, Memo1);
}

} // namespace app

#pragma once

// "Check my matrix": a grid of the matrix's size in which the student types the matrix that
// they worked out by hand for one operation, in the sheet's cell syntax (fractions too). Check
// marks each wrong entry, in bold with "should be …" on hover, and lists them in words below the
// grid, so the marks do not rest on colour alone. The operation is applied only when the student
// confirms it (confirmed), whatever the check found.

#include <QWidget>

#include <memory>

namespace engine::practice {
struct RowOperation;
}
namespace engine::steps {
class MatrixSnapshot;
}

class QLabel;
class QPushButton;
class QTableWidget;

namespace app {

class MatrixCheckPanel : public QWidget {
    Q_OBJECT

public:
    explicit MatrixCheckPanel(QWidget* parent);
    ~MatrixCheckPanel() override;

    // Opens the grid for `operation` on `before`, each cell holding the value of `before`.
    void begin(const engine::steps::MatrixSnapshot& before,
               const engine::practice::RowOperation& operation);
    // Marks the wrong entries of the grid as it stands and says how many there are.
    void check();
    QTableWidget& grid() const { return *grid_; }
    QString verdict() const;
    // The operation of the last begin.
    const engine::practice::RowOperation& operation() const;

Q_SIGNALS:
    void confirmed();
    void cancelled();

private:
    // The matrix and the operation of the check since begin.
    struct Checked;
    std::unique_ptr<Checked> checked_;
    QTableWidget* grid_ = nullptr;
    QLabel* verdict_ = nullptr;
};

} // namespace app

#pragma once

// The texts the random commands type, paste and load, each drawn from a Random: numbers of every
// magnitude, fractions, the empty text, junk and values beyond the double range for cells; whole
// systems, some of them singular; clipboard blocks; and saved files, valid or broken in one
// planted place, each with what loading it must give.

#include "random_source.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace random_commands {

using Rows = std::vector<QStringList>; // cell texts row by row

// Small whole numbers most often, then decimals, then magnitudes up to the double range's ends.
QString numberText(Random& random);
// A fraction p/q as a user types one: small whole numbers mostly, now and then any number text
// on either side, spaces around the "/", or sides far apart in magnitude; never over zero.
QString fractionText(Random& random);
// Anything a cell may be given: numbers, fractions, the empty text, junk (fractions over zero
// among it), values beyond the double range.
QString cellText(Random& random);
// A count of equations or variables, 2 to 8 mostly, up to 20.
int systemCount(Random& random);
// A saved file's values are decimals alone; cells may hold fractions too.
enum class SystemCells { decimals, withFractions };
// A system's augmented rows, coefficients then the right-hand side; now and then one equation
// repeats another (no single solution) or contradicts it (none), and with fractions, one may
// be another's multiple over a common denominator, exactly.
Rows systemRows(Random& random, int equations, int variables,
                SystemCells cells = SystemCells::decimals);

// A block as it reaches the clipboard, and the cells it stands for.
struct Block {
    QString text;
    Rows cells;
};
Block block(Random& random, int rows, int columns);
Block systemBlock(Random& random, int rows, int columns);

struct SavedFile {
    enum class Outcome { loads, fails, cancelled };

    QByteArray bytes;
    bool exists = true;
    Outcome outcome = Outcome::loads;
    int equations = 0; // as the file gives them, for a load
    int variables = 0;
    Rows cells;      // the texts a load writes, rows from 1
    QString message; // the error box's text, for a failure

    std::string describe() const;
};
SavedFile savedFile(Random& random, bool mayCancel);

} // namespace random_commands

#pragma once
// The debtor block of the agreement windows ("Debiteur gegevens"): the number edit, its search
// button and the debtor's name, address and place beneath it.
#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

namespace rix::db
{
class Database;
}
namespace rix::ui
{
class MaskEdit;
}

namespace rix::invoicing
{

struct DebiteurBlok {
    QGroupBox* GroupBox = nullptr;
    rix::ui::MaskEdit* NummerEdit = nullptr;
    QToolButton* ZoekenButton = nullptr;
    QLabel* NaamLabel = nullptr;
    QLabel* AdresLabel = nullptr;
    QLabel* PlaatsLabel = nullptr;

    // Builds the block with the number edit's mask; selecteerBijKlik: a click selects the
    // whole number, so typing replaces it.
    DebiteurBlok(QWidget* ouder, const QString& masker, bool selecteerBijKlik);

    // Shows the debtor of that number; the labels stay empty when there is none.
    void Toon(rix::db::Database& db, std::optional<int> nummer) const;
};

// A label that shows a looked-up value beside a code.
QLabel* WaardeLabel(const char* naam, QWidget* ouder);
// The "..." button beside a code that opens its search.
QToolButton* ZoekKnop(const char* naam, QWidget* ouder);

} // namespace rix::invoicing

#pragma once
// The searches of the reminder's opening texts and, on the same frame, of its closing texts:
// the codes in a grid, the current row's text below. The caller reads the current row
// however the search was closed.
#include "platform/ui/form.h"

#include <QVariant>

class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
class DBMemo;
class DBNavigator;
} // namespace rix::ui

class TZoekenAanmTekstBasis : public rix::ui::Form
{
    Q_OBJECT
public:
    TZoekenAanmTekstBasis(const QString& tabel, const QString& caption, QWidget* parent);

    rix::db::Table* Tabel;
    rix::ui::DataSource* TekstDS;
    rix::ui::DBGrid* DBGrid1;
    rix::ui::DBNavigator* DBNavigator1;
    rix::ui::DBMemo* TekstDBMemo;
    QPushButton* SelecterenBitBtn;

    void SelecterenBitBtnClick();
    // The current row's field (null on an empty table).
    QVariant Huidig(const QString& veld) const;
};

class TZoekenAanmaningtekstenForm : public TZoekenAanmTekstBasis
{
    Q_OBJECT
public:
    explicit TZoekenAanmaningtekstenForm(QWidget* parent = nullptr);
};

class TZoekenAanmaningSluittekstenForm : public TZoekenAanmTekstBasis
{
    Q_OBJECT
public:
    explicit TZoekenAanmaningSluittekstenForm(QWidget* parent = nullptr);
};

namespace rix::followup
{
// Shows the opening-text (sluittekst false) or closing-text search modally and returns the
// field of the row that is current when it closes.
QVariant KiesAanmTekst(QWidget* parent, bool sluittekst, const QString& veld);
} // namespace rix::followup

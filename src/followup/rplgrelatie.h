#pragma once
// The frame of the consultations of one debtor or creditor: the number with its search, the
// relation's data, a read-only list of its rows, the total, "&OK", "&Print" and "&Afsluiten".
// Enter anywhere searches; F2 in the number opens the relation search.
#include "followup/rplgrelatie_regels.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DateEdit;
class DataSource;
} // namespace rix::ui
namespace rix::dialogs
{
class DatumVeldGedrag;
}

class TRaadplegenRelatieForm : public rix::ui::Form
{
    Q_OBJECT
public:
    ~TRaadplegenRelatieForm() override;

    QLineEdit* NummerEdit; // "DebnrEdit" or "CrednrEdit"
    QToolButton* SpeedButton2;
    // The relation's number as the search uses it (hidden in the open-item consultation).
    QLineEdit* RelatieNummerEdit;
    QLineEdit* NaamEdit;
    QLineEdit* AdresEdit;
    QLineEdit* WoonplaatsEdit;
    QLineEdit* TelefoonEdit;
    QLineEdit* KredietlimietEdit;
    QLineEdit* KontaktEdit;
    QLineEdit* VertegenwoordigerEdit;            // debtors only
    rix::ui::DateEdit* VanafDatumEdit = nullptr; // history only
    rix::ui::DateEdit* TotenmetDatum = nullptr;
    QPushButton* zoekBitBtn;
    QPushButton* PrintBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBGrid* DBGrid;
    QLineEdit* TotaalEdit;
    rix::db::Table* Lijst;
    rix::ui::DataSource* LijstDS;

    // Each change of the number: the list closes, the total reads "0", the relation shows.
    void NummerEditChange();
    void zoekBitBtnClick();
    void SpeedButton2Click();
    virtual void PrintBitBtnClick() = 0;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

protected:
    TRaadplegenRelatieForm(bool crediteuren, bool historie, QWidget* parent);
    // The list's narrowing for the relation in RelatieNummerEdit; false when none is searched.
    virtual bool Narrow() = 0;
    // The total of the listed rows.
    virtual rix::sys::Money Totaal() = 0;
    rix::followup::RaadpleegKop Kop() const;
    // The list's read-only columns; the amount fields show "0.00", the open amounts on a light
    // yellow background.
    void ZetKolommen(QList<rix::ui::Column> kolommen, const QStringList& bedragen,
                     const QList<int>& geel);

    const bool crediteuren_;
    const bool historie_;
    rix::followup::RelatieGegevens relatie_;
    rix::dialogs::DatumVeldGedrag* DatumVelden = nullptr;
};

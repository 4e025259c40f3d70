/*
 * Declares the selection form for the trial balance, with the hooks a derived balance form
 * overrides: the report, its title and the spacing of the company line. The print handler calls
 * those hooks, so an override changes the output without a second handler.
 */
#pragma once
// "Afdrukken saldibalans": the selection of the trial balance; the column balance takes the
// same selection.
#include "dialogs/selectieframe.h"
#include "reports/afdsaldi_regels.h"

class QLineEdit;

class TAfdrukkenSaldibalansForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenSaldibalansForm(QWidget* parent = nullptr);

    // The constructor sets these pointers; the widgets belong to their Qt parents.
    QLineEdit* JaarEdit;
    QLineEdit* EditTotJaar;
    QLineEdit* PeriodeEdit;
    QLineEdit* TotPeriodeEdit;
    QLineEdit* PeriodeTekstEdit;
    QLineEdit* VanafRekEdit;
    QToolButton* VanafSpeedButton;
    QLineEdit* TotenMetRekEdit;
    QToolButton* TotEnMetSpeedButton;
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    QLineEdit* VanafdagboekkodeEdit;
    QLineEdit* TotEnMetdagboekkodeEdit;

    // Not virtual: the protected constructor calls this version, whichever form is being built.
    void FormCreate();
    void AfdrukBitBtnClick() override;

protected:
    // For derived forms that need other keys in the account fields; it leaves title and help
    // number unset.
    TAfdrukkenSaldibalansForm(QWidget* parent, Toetsen rekeningToetsen);
    // The report of the selected accounts.
    virtual rix::report::PageDocument
    MaakRapport(const QList<rix::reports::SaldiRekening>& rekeningen,
                const rix::reports::BalansKop& kop);
    virtual QString Titel() const { return QStringLiteral("Saldibalans"); }
    // Passed to BedrijfKop for the company line; the column balance answers false.
    virtual bool EnkeleSpaties() const { return true; }
};

extern TAfdrukkenSaldibalansForm* AfdrukkenSaldibalansForm;

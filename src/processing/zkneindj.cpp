/*
 * Narrows the shared ledger account search to balance accounts and keeps the chosen number for the
 * caller. Beperking supplies the restriction, Teruggeven stores the choice, and FormClose puts the
 * table back in its neutral state. The form hides on closing, so the caller can still read
 * Rekeningnummer afterwards.
 */
#include "processing/zkneindj.h"

#include "platform/db/table.h"
#include "platform/ui/dbgrid.h"

using rix::db::F;

TEindeJaarsProgrammaZoekenGrootboekrekeningForm::TEindeJaarsProgrammaZoekenGrootboekrekeningForm(
    QWidget* parent)
    : TZoekenGrootboekBasis(parent, true)
{
    setObjectName(QStringLiteral("EindeJaarsProgrammaZoekenGrootboekrekeningForm"));
    // The year-end program frees the search itself.
    setDefaultCloseAction(rix::ui::CloseAction::Hide);
    // An unchecked cast: it holds only as long as the base class makes ZoekData a Table.
    GrootboekTable = static_cast<rix::db::Table*>(ZoekData);
    GrootboekTable->setObjectName(QStringLiteral("GrootboekTable"));
    // A second name for the base's own edit, not another widget.
    ZoekkodeEdit = ZoekKodeEdit;
    DBGrid1->setColumns({{QStringLiteral("RekeningNummer"), QStringLiteral("Rekeningnummer"), 90},
                         {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 220},
                         {QStringLiteral("ZoekKode"), QStringLiteral("Zoekkode"), 80}});
}

rix::db::Filter TEindeJaarsProgrammaZoekenGrootboekrekeningForm::Beperking() const
{
    return F(QStringLiteral("Balanswinstverlies")).EqualsNoCase(QStringLiteral("Balans"));
}

bool TEindeJaarsProgrammaZoekenGrootboekrekeningForm::Teruggeven(const QVariant& kode)
{
    Rekeningnummer = kode.toString();
    return true;
}

void TEindeJaarsProgrammaZoekenGrootboekrekeningForm::FormClose(rix::ui::CloseAction& action)
{
    // Closing restores the account order by number, unfiltered, and closes the table.
    GrootboekTable->SetFiltered(false);
    // Done before the base's FormClose, while the table is still this form's to reset.
    GrootboekTable->SetIndexFieldNames(QStringLiteral("RekeningNummer"));
    GrootboekTable->Close();
    TZoekenGrootboekBasis::FormClose(action);
}

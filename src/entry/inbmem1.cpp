/*
 * Configures the shared selection form for the memorial journal and runs its entry form modally.
 * ToonInvoer notes the journal, year and period before that form opens and hands them to the batch
 * clean-up once it has closed.
 */
#include "entry/inbmem1.h"

#include "data/hoofddm.h"
#include "dialogs/factuurselectie.h"
#include "entry/inbmem1_regels.h"
#include "entry/inbmem2.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"

#include <QPushButton>

using namespace rix::entry;

TInboekenMemboek1Form* InboekenMemboek1Form = nullptr;

namespace
{

RegelKeuzeOpzet memoriaal()
{
    RegelKeuzeOpzet o;
    o.lid = rix::data::InvoerLid::Memoriaal;
    o.caption = QStringLiteral("Inboeken memoriaal");
    o.dagboekType = QStringLiteral("Memoriaal");
    o.lijstNaam = "DagboekDBLookupComboBox";
    o.omschrijvingNaam = "DagboekOmschrijvingDBEdit";
    o.dagboekTitel = "Dagboek";
    o.hoogstePeriode = rix::dialogs::HoogstePeriode;
    return o;
}

} // namespace

TInboekenMemboek1Form::TInboekenMemboek1Form(QWidget* parent)
    : TInboekenRegel1Form(memoriaal(), parent)
{
    // Second names for widgets the base class already holds, not new widgets.
    DagboekOmschrijvingDBEdit = omschrijving_;
    DagboekDBLookupComboBox = lijst_;
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
}

void TInboekenMemboek1Form::ToonInvoer()
{
    rix::db::Table& periode = *Hoofddatamodule->InbMemperdagboektabel;
    const auto waarde = [&](const char* veld) {
        return periode.FieldByName(QLatin1String(veld))->AsInteger();
    };
    // Copied out before the dialog runs: the clean-up must hit the period chosen here, even if the
    // table's cursor has moved by then.
    const int dagboek = waarde("Dagboekkode"), boekjaar = waarde("Boekjaar"),
              per = waarde("Periode");
    rix::ui::createForm(InboekenMemboek2Form, this)->exec();
    // A period left without a booking leaves no row behind.
    rix::ui::guarded(this, [&] {
        rix::entry::VerwijderLegeBatch(*Hoofddatamodule->RixDatabase, QStringLiteral("Memhfd"),
                                       QStringLiteral("Memboek"), dagboek, boekjaar, per);
    });
}

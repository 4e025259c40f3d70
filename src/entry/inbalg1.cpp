/*
 * Lets the user choose a journal, book year and period and then runs the statement form for that
 * choice. The constructor hands the base class an options record, whose voorbereiden callback
 * points three tables of the data module at the names held in global strings. ToonInvoer opens the
 * statement form modally and afterwards cleans up a period that stayed empty. Those global names
 * have to be filled before the step is used, and FormClose empties them again.
 */
#include "entry/inbalg1.h"

#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "dialogs/factuurselectie.h"
#include "entry/inbalg2.h"
#include "entry/inbmem1_regels.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QLineEdit>

using namespace rix::entry;

TInboekenAlgemeen1Form* InboekenAlgemeen1Form = nullptr;

namespace
{

// The statement components take the table set's names; an empty one ends the program.
bool bindTabelSet()
{
    if (AlgemeenHoofdPerDagboekTabel.isEmpty() || AlgemeenHoofdTabel.isEmpty() ||
        AlgemeenRegelTabel.isEmpty()) {
        rix::ui::MessageDlg(
            QStringLiteral("Onbekende fout opgetreden !\rApplicatie wordt afgebroken"),
            rix::ui::MsgType::Error);
        // QCoreApplication::exit asks the event loop to stop and then returns here, so the false
        // below is still needed to tell the caller that nothing was bound.
        QCoreApplication::exit(1);
        return false;
    }
    THoofddatamodule* dm = Hoofddatamodule;
    dm->InbAlgemeenperdagboektabel->SetTableName(AlgemeenHoofdPerDagboekTabel);
    dm->InboekenAlgemeenhoofdtabel->SetTableName(AlgemeenHoofdTabel);
    dm->InboekenAlgemeenRegeltabel->SetTableName(AlgemeenRegelTabel);
    return true;
}

RegelKeuzeOpzet algemeen()
{
    rix::data::invoerStatus().AlgemeenInvoerOpen = false;
    RegelKeuzeOpzet o;
    o.lid = rix::data::InvoerLid::Algemeen;
    o.caption = QStringLiteral("Inboeken ") + AlgemeenBoekNaam;
    o.dagboekType = AlgemeenDagboekType;
    o.lijstNaam = "DagboekkodeDBLookupComboBox";
    o.omschrijvingNaam = "DagboekomschrijvingDBEdit";
    o.dagboekTitel = "Dagboekkode";
    o.lijstKnop = true;
    o.kodeAlleenLezen = true;
    o.koersVerschil = true;
    o.jaarAlsTekst = true;
    o.bowIndexen = true;
    o.hoogstePeriode = rix::dialogs::HoogstePeriode;
    o.voorbereiden = bindTabelSet;
    return o;
}

} // namespace

TInboekenAlgemeen1Form::TInboekenAlgemeen1Form(QWidget* parent)
    : TInboekenRegel1Form(algemeen(), parent)
{
    DagboekkodeDBLookupComboBox = lijst_;
    DagboekomschrijvingDBEdit = omschrijving_;
    PeriodeEdit->setFocus();
}

void TInboekenAlgemeen1Form::ToonInvoer()
{
    rix::db::Table& periode = *Hoofddatamodule->InbAlgemeenperdagboektabel;
    const auto waarde = [&](const char* veld) {
        return periode.FieldByName(QLatin1String(veld))->AsInteger();
    };
    // Copied before the modal form runs, so that the cleanup afterwards works on the period and
    // table names of this call, wherever the period table stands by then.
    const int dagboek = waarde("Dagboekkode"), boekjaar = waarde("Boekjaar"),
              per = waarde("Periode");
    const QString batchTabel = AlgemeenHoofdPerDagboekTabel, hoofdTabel = AlgemeenHoofdTabel;
    rix::data::invoerStatus().AlgemeenInvoerOpen = false;
    rix::ui::createForm(InboekenAlgemeen2Form, this)->exec();
    // A period left without a statement leaves no row behind.
    rix::ui::guarded(this, [&] {
        rix::entry::VerwijderLegeBatch(*Hoofddatamodule->RixDatabase, batchTabel, hoofdTabel,
                                       dagboek, boekjaar, per);
    });
}

void TInboekenAlgemeen1Form::FormClose(rix::ui::CloseAction& action)
{
    TInboekenRegel1Form::FormClose(action);
    THoofddatamodule* dm = Hoofddatamodule;
    for (rix::db::Table* t : {dm->BowCredTable, dm->BowDebTable})
        if (!t->Active())
            t->SetIndexName(QString());
    // bindTabelSet treats an empty name as fatal, so all three must be set again before this step
    // is next opened.
    AlgemeenHoofdPerDagboekTabel.clear();
    AlgemeenHoofdTabel.clear();
    AlgemeenRegelTabel.clear();
}

#include "entry/inbalg1.h"

#include "data/hoofddm.h"
#include "data/invoerstatus.h"
#include "entry/inbalg2.h"
#include "platform/db/table.h"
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
    rix::data::invoerStatus().AlgemeenInvoerOpen = false;
    rix::ui::createForm(InboekenAlgemeen2Form, this)->exec();
}

void TInboekenAlgemeen1Form::FormClose(rix::ui::CloseAction& action)
{
    TInboekenRegel1Form::FormClose(action);
    THoofddatamodule* dm = Hoofddatamodule;
    for (rix::db::Table* t : {dm->BowCredTable, dm->BowDebTable})
        if (!t->Active())
            t->SetIndexName(QString());
    AlgemeenHoofdPerDagboekTabel.clear();
    AlgemeenHoofdTabel.clear();
    AlgemeenRegelTabel.clear();
}

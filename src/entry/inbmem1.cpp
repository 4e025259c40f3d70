#include "entry/inbmem1.h"

#include "entry/inbmem2.h"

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
    return o;
}

} // namespace

TInboekenMemboek1Form::TInboekenMemboek1Form(QWidget* parent)
    : TInboekenRegel1Form(memoriaal(), parent)
{
    DagboekOmschrijvingDBEdit = omschrijving_;
    DagboekDBLookupComboBox = lijst_;
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
}

void TInboekenMemboek1Form::ToonInvoer()
{
    rix::ui::createForm(InboekenMemboek2Form, this)->exec();
}

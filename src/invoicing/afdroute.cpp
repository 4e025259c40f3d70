/*
 * Asks for a delivery date and outputs the route list for it, made by routeLijst. The date may be
 * emptied, which lifts the restriction to one day.
 */
#include "invoicing/afdroute.h"

#include "data/hoofddm.h"
#include "invoicing/afdroute_regels.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"

TFormAfdrukkenRoutelijst* FormAfdrukkenRoutelijst = nullptr;

TFormAfdrukkenRoutelijst::TFormAfdrukkenRoutelijst(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormAfdrukkenRoutelijst"));
    setWindowTitle(QStringLiteral("Afdrukken routelijst"));
    DatumEdit = DatumVeld("DatumEdit", QStringLiteral("Datum"), "DateTimePicker",
                          OngeldigeDatum::TekstBlijft);
    DatumEdit->setDate(rix::sys::Clock::today());
}

void TFormAfdrukkenRoutelijst::AfdrukBitBtnClick()
{
    Uitvoering run(this, true);
    // Three cases: an emptied field leaves datum without a value and selects orders of all dates,
    // a valid date selects that day, and an unreadable one is refused.
    std::optional<QDate> datum;
    if (!DatumEdit->isEmptyMask()) {
        datum = DatumEdit->date();
        if (!datum) {
            rix::dialogs::Weigeren(DatumEdit);
            return;
        }
    }
    const auto doc = rix::invoicing::routeLijst(*Hoofddatamodule->RixDatabase, datum);
    run.zandloperUit();
    Uitvoeren(doc, QStringLiteral("DiversenOverzichtenFakturering"), QStringLiteral("Routelijst"));
}

/*
 * Adds the history part to the shared relation form: the columns, a filter on relation and invoice
 * dates, the total and the printed list. The base's search calls Narrow first, opens the list when
 * that returns true and then shows Totaal. The crediteuren flag picks the field prefix, Hc or Hd,
 * which has to match the table the base chose.
 */
#include "followup/rplghist.h"

#include "dialogs/selectieframe.h"
#include "platform/db/table.h"
#include "platform/sys/shared.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

TRHisDForm* RHisDForm = nullptr;
TRHisCForm* RHisCForm = nullptr;

using namespace rix::followup;

TRaadplegenHistorieForm::TRaadplegenHistorieForm(bool crediteuren, QWidget* parent)
    : TRaadplegenRelatieForm(crediteuren, true, parent)
{
    const QString pf = crediteuren ? QStringLiteral("Hc") : QStringLiteral("Hd");
    // The closing {3} is a column position counted from 0, here "Faktuurbedrag"; moving that
    // column means changing the number too.
    ZetKolommen({{pf + QStringLiteral("Faktnr"), QStringLiteral("Faktnr.")},
                 {pf + QStringLiteral("Faktdat"), QStringLiteral("Datum")},
                 {pf + QStringLiteral("Omschr"), QStringLiteral("Omschrijving"), 180},
                 {pf + QStringLiteral("Bedr"), QStringLiteral("Faktuurbedrag")},
                 {pf + QStringLiteral("ValBedr"), QStringLiteral("Faktuurbedrag vr.val.")}},
                {pf + QStringLiteral("Bedr"), pf + QStringLiteral("ValBedr")}, {3});
}

bool TRaadplegenHistorieForm::Narrow()
{
    // Tested before the filter is touched, so refused dates leave the list as the last search left
    // it.
    if (!rix::sys::DateNotBefore(VanafDatumEdit->text(), TotenmetDatum->text())) {
        rix::ui::MessageDlg(BegindatumTeGrootTekst, rix::ui::MsgType::Information);
        VanafDatumEdit->setFocus();
        return false;
    }
    // A date edit without a value passes an invalid QDate, which HistorieFilter takes as no bound
    // on that side.
    Lijst->SetFilter(HistorieFilter(crediteuren_, RelatieNummerEdit->text(),
                                    VanafDatumEdit->date().value_or(QDate()),
                                    TotenmetDatum->date().value_or(QDate())));
    return true;
}

rix::sys::Money TRaadplegenHistorieForm::Totaal()
{
    const QString bedrag = crediteuren_ ? QStringLiteral("HcBedr") : QStringLiteral("HdBedr");
    return SomOver(*Lijst, [this, bedrag] { return Lijst->FieldByName(bedrag)->AsCurrency(); });
}

void TRaadplegenHistorieForm::PrintBitBtnClick()
{
    const RaadpleegKop kop = Kop();
    rix::report::PageDocument doc;
    if (Lijst->Active()) {
        // The report walks the form's own list, so the grid is kept from following until the
        // cursor is back on the first row.
        Lijst->DisableControls();
        doc = HistorieLijst(Lijst, crediteuren_, kop);
        Lijst->First();
        Lijst->EnableControls();
    } else {
        doc = HistorieLijst(nullptr, crediteuren_, kop);
    }
    rix::dialogs::Afdrukken(doc, rix::dialogs::FinancieleGroep);
}

TRHisDForm::TRHisDForm(QWidget* parent) : TRaadplegenHistorieForm(false, parent)
{
    setWindowTitle(QStringLiteral("Raadplegen historische posten debiteuren"));
    setProperty("helpContext", 90);
    // A number that is no whole number is emptied at once.
    connect(NummerEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // clear() fires textChanged again, and the test for empty text ends that second round. The
        // base connected its handler earlier, so for "12a" it first takes over "12a" and then,
        // through the clear, the empty text.
        if (!t.isEmpty() && !RelatieNummer(t))
            NummerEdit->clear();
    });
}

TRHisCForm::TRHisCForm(QWidget* parent) : TRaadplegenHistorieForm(true, parent)
{
    setWindowTitle(QStringLiteral("Raadplegen historische posten crediteuren"));
    setProperty("helpContext", 89);
    rix::ui::setKeyFilter(NummerEdit, rix::ui::KeyFilter::DigitsAndDot);
}

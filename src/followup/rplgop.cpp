/*
 * Adds the open-item part to the shared relation form: two calculated open amounts, the filter on
 * the relation, the total and the printed list. OpenBedrag feeds both the calculated columns and
 * the total, so the grid and the total agree. The constructor sets up the calculated fields before
 * the list opens; the base's search then calls Narrow, opens the list and asks for Totaal. On the
 * debtor form a double click passes the invoice number to the handler set through
 * SetFactuurKopieTonen.
 */
#include "followup/rplgop.h"

#include "data/globals.h"
#include "dialogs/selectieframe.h"
#include "platform/db/catalogue.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"

#include <QLineEdit>

TRopdForm* RopdForm = nullptr;
TRopcForm* RopcForm = nullptr;

using namespace rix::followup;

namespace
{

FactuurKopieTonen& kopieTonen()
{
    // Built at first use, so a handler can be set even while other globals are still being
    // initialised. Until one is set, a double click does nothing.
    static FactuurKopieTonen tonen;
    return tonen;
}

} // namespace

void rix::followup::SetFactuurKopieTonen(FactuurKopieTonen tonen)
{
    kopieTonen() = std::move(tonen);
}

TRaadplegenOpenPostenForm::TRaadplegenOpenPostenForm(bool crediteuren, QWidget* parent)
    : TRaadplegenRelatieForm(crediteuren, false, parent)
{
    const QString pf = crediteuren ? QStringLiteral("Cm") : QStringLiteral("Dm");
    const QString open = QStringLiteral("Opstaandbedrag");
    const QString openV =
        crediteuren ? QStringLiteral("OpstVrValbedr") : QStringLiteral("OpstVrBedr");
    // Both fields have to exist before the list opens, because the AfterOpen that ZetKolommen
    // installs looks them up by name to set their format.
    Lijst->AddCalculatedField(rix::db::moneyField(open));
    Lijst->AddCalculatedField(rix::db::moneyField(openV));
    // The names are captured by value, as the handler runs long after the constructor's locals are
    // gone.
    Lijst->OnCalcFields = [crediteuren, open, openV](rix::db::DataSet& d) {
        d.FieldByName(open)->SetAsCurrency(OpenBedrag(d, crediteuren, false));
        d.FieldByName(openV)->SetAsCurrency(OpenBedrag(d, crediteuren, true));
    };
    // The closing {5, 9} counts columns from 0: 5 is open and 9 is openV. A column inserted before
    // them shifts both numbers.
    ZetKolommen({{pf + QStringLiteral("Faktnr"), QStringLiteral("Faktnr.")},
                 {pf + QStringLiteral("Faktdat"), QStringLiteral("Datum")},
                 {pf + QStringLiteral("Omschr"), QStringLiteral("Omschrijving"), 180},
                 {pf + QStringLiteral("Bedr"), QStringLiteral("Faktuurbedrag")},
                 {pf + QStringLiteral("BetBedr"), QStringLiteral("Betaald bedrag")},
                 {open, QStringLiteral("Openstaand bedrag")},
                 {pf + QStringLiteral("DatLBet"),
                  crediteuren ? QStringLiteral("Datum l. bet") : QStringLiteral("Datum l.bet.")},
                 {pf + QStringLiteral("ValBedr"), QStringLiteral("Fak. vr. val. bedr.")},
                 {pf + QStringLiteral("ValBetBedr"), QStringLiteral("Bet. vr. val. bedr.")},
                 {openV, QStringLiteral("Opst. vr. val. bedr.")}},
                {pf + QStringLiteral("Bedr"), pf + QStringLiteral("BetBedr"),
                 pf + QStringLiteral("ValBedr"), pf + QStringLiteral("ValBetBedr"), open, openV},
                {5, 9});
    if (!crediteuren)
        connect(DBGrid, &QAbstractItemView::doubleClicked, this,
                [this] { rix::ui::guarded(DBGrid, [this] { DBGridDblClick(); }); });
}

bool TRaadplegenOpenPostenForm::Narrow()
{
    Lijst->SetFilter(OpenPostenFilter(crediteuren_, RelatieNummerEdit->text()));
    return true;
}

rix::sys::Money TRaadplegenOpenPostenForm::Totaal()
{
    // The callback takes no row: it reads the current row of Lijst, which SomOver moves along.
    return SomOver(*Lijst, [this] { return OpenBedrag(*Lijst, crediteuren_, false); });
}

void TRaadplegenOpenPostenForm::PrintBitBtnClick()
{
    // The list as the form shows it: without a search there are no item lines.
    const bool gezocht = Lijst->Active();
    if (!gezocht) {
        // An empty number becomes a condition no row meets, so the list opens without rows and the
        // print holds the heading and the total.
        Lijst->SetFilter(OpenPostenFilter(crediteuren_, QString()));
        Lijst->SetFiltered(true);
        Lijst->Open();
    }
    Lijst->DisableControls();
    const rix::report::PageDocument doc = OpenPostenLijst(*Lijst, crediteuren_, Kop());
    Lijst->First();
    Lijst->EnableControls();
    // Closed again, so that the next print still sees that nothing was searched. The filter left
    // behind is replaced by Narrow at the next search.
    if (!gezocht)
        Lijst->Close();
    rix::dialogs::Afdrukken(doc, rix::dialogs::FinancieleGroep);
}

void TRaadplegenOpenPostenForm::DBGridDblClick()
{
    // Eof and Bof together mean a list without rows, where there is no invoice number to read.
    if (crediteuren_ || VariantKode != QLatin1String("1") || !kopieTonen() || !Lijst->Active() ||
        (Lijst->Eof() && Lijst->Bof()))
        return;
    kopieTonen()(Lijst->FieldByName(QStringLiteral("DmFaktnr"))->AsInteger(), this);
}

TRopdForm::TRopdForm(QWidget* parent) : TRaadplegenOpenPostenForm(false, parent)
{
    setWindowTitle(QStringLiteral("Raadplegen openstaande posten debiteuren"));
    setProperty("helpContext", 92);
    rix::ui::setKeyFilter(NummerEdit, rix::ui::KeyFilter::DigitsAndDot);
}

TRopcForm::TRopcForm(QWidget* parent) : TRaadplegenOpenPostenForm(true, parent)
{
    setWindowTitle(QStringLiteral("Raadplegen openstaande posten crediteuren"));
    setProperty("helpContext", 91);
    rix::ui::setKeyFilter(NummerEdit, rix::ui::KeyFilter::DigitsAndDot);
}

/*
 * Runs the order window of the standard invoicing. The constructor has the base build the header
 * and the line window, then FormCreate fills the delivery conditions and goes to the last order.
 * From there the base steers and calls the overrides, which mostly pass the step on to opslag_,
 * the order in memory. A save takes two calls in a fixed order: opslaan puts the result in uit_,
 * and naOpslaan reads it to choose between packing slip and cash invoice.
 */
#include "invoicing/ondord2.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/debiteurfaktuurgegevens.h"
#include "invoicing/orderstatus.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "platform/sys/clock.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLineEdit>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::db::F;
using rix::invoicing::OrderOpslag;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudOrdersForm2* OnderhoudOrdersForm2 = nullptr;

namespace
{

rix::dialogs::OrderInvoerInstelling ondord2Instelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    o.zoeken.hint = QStringLiteral("Een order zoeken");
    o.tabel = QStringLiteral("facthfd");
    return o;
}
} // namespace

TOnderhoudOrdersForm2::TOnderhoudOrdersForm2(QWidget* parent)
    : TOnderhoudOrdersBasis(ondord2Instelling(), parent),
      opslag_(std::make_unique<OrderOpslag>(*Hoofddatamodule->RixDatabase))
{
    bouwKopAf(bouwKop(QStringLiteral("OnderhoudOrdersForm2")));
    // The values fill RegelKolommen in order: "Merk" is 120 wide, "%" is 50 wide and read-only,
    // and the article search selects Fabrikant under the same name Merk.
    bouwRegels({QStringLiteral("Omschrijving"), QStringLiteral("Merk"), 120, QStringLiteral("%"),
                50, true, QStringLiteral("aanvart.Fabrikant as Merk")});
    FormCreate();
}

TOnderhoudOrdersForm2::~TOnderhoudOrdersForm2() = default;

void TOnderhoudOrdersForm2::FormCreate()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    AfleverconditiesComboBox->clear();
    // A number without a description is left out, and even with all four present 8 stands at index
    // 2. The number is therefore kept as the item's data, and the index says nothing about it.
    for (int n : {1, 2, 8, 9}) {
        const QVariant oms = db.SelectValue(
            QStringLiteral("SELECT Omschrijving FROM AflCond WHERE Nummer = ?"), {n});
        if (oms.isValid())
            AfleverconditiesComboBox->addItem(
                QString::number(n) + QStringLiteral(" ") + oms.toString(), n);
    }
    blader(Richting::Laatste);
}

void TOnderhoudOrdersForm2::nieuweOrder(double btwHoog, double btwLaag)
{
    opslag_->Nieuw(btwHoog, btwLaag);
}

void TOnderhoudOrdersForm2::vulRegel(int regel, const QVariant& aantal)
{
    // the standard order counts whole pieces
    opslag_->VulRegelUitArtikel(
        regel, rix::dialogs::LeegVeld(aantal) ? 1.0 : double(qRound64(aantal.toDouble())));
}

void TOnderhoudOrdersForm2::vulEmballage(int regel)
{
    opslag_->VulEmballage(regel);
}

void TOnderhoudOrdersForm2::regelVerlaten(int regel)
{
    opslag_->RegelVerlaten(regel);
}

rix::db::Filter TOnderhoudOrdersForm2::debiteurFilter() const
{
    // The invoicing data's own rule: active unless Aktief is "N", a debtor without a row too.
    return rix::invoicing::DebiteurFaktuurGegevens::ActiefFilter();
}

bool TOnderhoudOrdersForm2::magWijzigen() const
{
    return !opslag_->Kop().isEmpty() &&
           rix::invoicing::OrderStatus::IsOrder(opslag_->Kop().value("Status"));
}

// gekozen stays empty when nothing is chosen, and then the shown order stays.
void TOnderhoudOrdersForm2::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(
        QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
        QStringLiteral("Select Nummer, Debiteurnaam, ZoekKodeDebiteur as Zoekveld, Status From "
                       "facthfd.db Order by Zoekveld"),
        rix::invoicing::OrderStatus::Onder(3),
        ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Zoekveld")}, QStringLiteral("Nummer"),
        NummerEdit->text(), ZoekVelden{{}, {}}, {100, 100}, false, gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

void TOnderhoudOrdersForm2::opslaan()
{
    // When Opslaan throws, uit_ still holds the result of an earlier save, so naOpslaan may only
    // follow a save that succeeded.
    uit_ = opslag_->Opslaan(VariantKode, VariantKode259);
}

void TOnderhoudOrdersForm2::naOpslaan()
{
    if (uit_.vervolg == OrderOpslag::Vervolg::PakbonVraag &&
        MessageDlg(QStringLiteral("Wilt u nu de pakbon afdrukken?"), MsgType::Confirmation,
                   Buttons::YesNo) == Button::Yes)
        pakbonAfdrukken(uit_.nummer, rix::sys::Clock::today(),
                        opslag_->Kop().value("Aflevercondities").toInt() == 2);
    if (uit_.vervolg == OrderOpslag::Vervolg::ContanteFactuur)
        contanteFactuur();
    // Comes last because the packing slip and the cash invoice still read the header of the saved
    // order from opslag_.
    toonNummer(uit_.nummer);
}

void TOnderhoudOrdersForm2::contanteFactuur()
{
    // The standard run for this order alone; it takes the order only when it is delivered by
    // today, and says itself why it invoiced nothing.
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    rix::invoicing::FactuurRunParameters p;
    // The period follows the date passed here and the invoice date is today: 30 March handled on 2
    // April gives period 3, while without a valid date it would be 4.
    zetContanteRun(p, opslag_->Kop().value("FactuurDatum").toDate());
    p.extra = F(QStringLiteral("Nummer")) == uit_.nummer;
    const QList<qint64> nummers = rix::invoicing::FactuurRun(db, p);
    const int kopieen = rix::invoicing::DebiteurFaktuurGegevens::Lees(
                            db, opslag_->Kop().value("DebiteurNummer").toInt())
                            .aantalKopieFacturen;
    // Copies only of the invoice this run made for this order, never of another one.
    if (nummers.isEmpty() || kopieen <= 0)
        return;
    // The second run reuses p with all its settings and only adds the copy fields. The return
    // above guarantees that first() has an element.
    p.kopie = true;
    p.kopieNummer = nummers.first();
    p.aantalKopien = kopieen;
    rix::invoicing::FactuurRun(db, p);
}

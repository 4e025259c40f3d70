/*
 * Runs the order entry window on top of a shared base form. The order being edited lives in
 * opslag_, which the base reaches through ord() and the overrides here. Showing a header also
 * decides passant_, and that flag governs whether the name and address fields are visible and may
 * write to the order. A save leaves its result in uit_, and naOpslaan then works from it to offer
 * a packing slip or make a cash invoice, so opslaan must have run first.
 */
#include "clients/stock/ondorOrm.h"

#include "clients/stock/AfdFacOm_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::clients::stock::OrmvaleOrderOpslag;
using rix::db::F;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudOrdersOrm* OnderhoudOrdersOrm = nullptr;

namespace
{

// The open filter is wider than the limit for changing: a null status counts as 0, so 0 to 3 can
// be browsed, while magWijzigen stops at 2. A cash sale can therefore be looked at but not edited.
rix::dialogs::OrderInvoerInstelling ondorOrmInstelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    o.zoeken.hint = QStringLiteral("Een order zoeken");
    o.tabel = QStringLiteral("facthfd");
    // a cash sale (status 3) stays in view
    o.open = QStringLiteral("COALESCE(Status, 0) < 4");
    return o;
}
} // namespace

// The main data module and its database must exist before this window is made, since opslag_ takes
// the database in the initialiser list. The base is built before opslag_, so nothing that needs
// ord() can run until the body.
TOnderhoudOrdersOrm::TOnderhoudOrdersOrm(QWidget* parent)
    : TOnderhoudOrdersBasis(ondorOrmInstelling(), parent),
      opslag_(
          std::make_unique<rix::clients::stock::OrmvaleOrderOpslag>(*Hoofddatamodule->RixDatabase))
{
    vangSlot_ = true;
    selecteerNaVullen_ = true;
    QFormLayout* velden = bouwKop(QStringLiteral("OnderhoudOrdersOrm"));
    VerzendwijzeComboBox = new QComboBox(KopPanel);
    // The object name differs from the member name; a lookup by object name must use this one.
    VerzendwijzeComboBox->setObjectName(QStringLiteral("DBLookupComboBox1"));
    velden->addRow(QStringLiteral("Verzendwijze"), VerzendwijzeComboBox);
    QHBoxLayout* kop = bouwKopAf(velden);

    PassantPanel = new QWidget(KopPanel);
    PassantPanel->setObjectName(QStringLiteral("PassantPanel"));
    auto* pp = new QFormLayout(PassantPanel);
    // The lambda takes the constructor's locals by reference and is used only here. The exit
    // handler inside it outlives them and so captures just this.
    auto passantVeld = [&](const char* naam, const char* label, int lengte) {
        auto* e = new QLineEdit(PassantPanel);
        e->setObjectName(QString::fromLatin1(naam));
        e->setMaxLength(lengte);
        pp->addRow(QString::fromUtf8(label), e);
        rix::ui::onExit(e, [this] { passantVeldVerlaten(); });
        return e;
    };
    PassantNaamEdit = passantVeld("PassantNaamEdit", "Naam", 40);
    PassantAdresEdit = passantVeld("PassantAdresEdit", "Adres", 40);
    PassantPostKodeEdit = passantVeld("PassantPostKodeEdit", "Postcode", 7);
    PassantPlaatsEdit = passantVeld("PassantPlaatsEdit", "Plaats", 40);
    PassantTelefoonEdit = passantVeld("PassantTelefoonEdit", "Telefoon", 20);
    PassantLandEdit = passantVeld("PassantLandEdit", "Land", 30);
    // Stays hidden until toonKopEigen finds a passer-by on an order that is being edited.
    PassantPanel->hide();
    kop->addWidget(PassantPanel, 1);

    bouwRegels({QStringLiteral("Artikel omschrijving"), QStringLiteral("Eenheid"), 80,
                QStringLiteral("Kortings %"), 60, false,
                QStringLiteral("aanvart.Eenheid as Eenheid")});

    // The shipping code is written at once, so a cancel keeps it.
    connect(VerzendwijzeComboBox, &QComboBox::activated, this, [this] {
        // Qt emits activated only for a choice by the user, so the setCurrentIndex in toonKopEigen
        // does not write a code back to the order.
        if (bewerken() && VerzendwijzeComboBox->currentIndex() >= 0)
            rix::ui::guarded(VerzendwijzeComboBox, [this] {
                opslag_->ZetVerzendkode(VerzendwijzeComboBox->currentData().toInt());
            });
    });

    // Must come last: it ends by showing an order, which uses the combo boxes and edits made
    // above.
    FormCreate();
}

TOnderhoudOrdersOrm::~TOnderhoudOrdersOrm() = default;

void TOnderhoudOrdersOrm::FormCreate()
{
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // Both lists are emptied first, so that a second call does not double their entries.
    AfleverconditiesComboBox->clear();
    VerzendwijzeComboBox->clear();
    {
        rix::db::Statement q(db,
                             QStringLiteral("SELECT Kode, Omschrijving FROM OrmVerZC ORDER BY "
                                            "Kode"),
                             QStringLiteral("OrmVerZC"));
        for (q.exec(); q.next();)
            VerzendwijzeComboBox->addItem(
                q.value(0).toString() + QStringLiteral(" ") + q.value(1).toString(), q.value(0));
    }
    {
        // Every condition of the table; 1, 2 and 3 are the ones a save acts on.
        rix::db::Statement q(db,
                             QStringLiteral("SELECT Nummer, Omschrijving FROM AflCond ORDER BY "
                                            "Nummer"),
                             QStringLiteral("AflCond"));
        for (q.exec(); q.next();)
            AfleverconditiesComboBox->addItem(q.value(0).toString() + QStringLiteral(" ") +
                                                  q.value(1).toString(),
                                              q.value(0).toInt());
    }
    // The lists are filled before the first order is shown, because the shipping code is looked up
    // among the entries.
    blader(Richting::Laatste);
}

void TOnderhoudOrdersOrm::nieuweOrder(double btwHoog, double btwLaag)
{
    opslag_->Nieuw(btwHoog, btwLaag);
}

void TOnderhoudOrdersOrm::vulRegel(int regel, const QVariant& aantal)
{
    // A line without an amount counts as one piece; a typed 2,5 held as 2.5 is passed on as it is.
    opslag_->VulRegelUitArtikel(regel, rix::dialogs::LeegVeld(aantal) ? 1.0 : aantal.toDouble());
}

void TOnderhoudOrdersOrm::vulEmballage(int regel)
{
    opslag_->VulEmballage(regel);
}

void TOnderhoudOrdersOrm::regelVerlaten(int regel)
{
    opslag_->RegelVerlaten(regel);
}

void TOnderhoudOrdersOrm::artikelGetypt(int artikel)
{
    const QString waarschuwing = rix::clients::stock::OrmvalePrijsRegel::VoorraadWaarschuwing(
        *Hoofddatamodule->RixDatabase, artikel);
    // This only informs: the typed article stays on the line whatever the warning says.
    if (!waarschuwing.isEmpty())
        MessageDlg(waarschuwing, MsgType::Information);
}

rix::db::Filter TOnderhoudOrdersOrm::debiteurFilter() const
{
    return F(QStringLiteral("Aktief")) == QStringLiteral("J");
}

bool TOnderhoudOrdersOrm::magWijzigen() const
{
    // The test for an empty header is needed because a missing Status reads as 0, which would pass
    // as changeable.
    return !ord().Kop().isEmpty() && ord().Kop().value("Status").toInt() <= 2;
}

void TOnderhoudOrdersOrm::toonKopEigen(const Rij& k)
{
    const QString status = OrmvaleOrderOpslag::StatusTekst(k.value("Status").toInt());
    // An empty status text leaves the label as it stands, unless there is no order at all; then
    // the label is cleared.
    if (!status.isEmpty() || k.isEmpty())
        StatusLabel->setText(status);
    // A refresh must not undo a choice the user is making, so a focused box is skipped. findData
    // gives -1 for an unknown code, which selects nothing.
    if (!VerzendwijzeComboBox->hasFocus())
        VerzendwijzeComboBox->setCurrentIndex(
            k.isEmpty() ? -1 : VerzendwijzeComboBox->findData(opslag_->Verzendkode()));
    // A passer-by's name and address are typed on the order.
    passant_ = bewerken() && !k.value("DebiteurNummer").toString().isEmpty() &&
               opslag_->IsPassant(k.value("DebiteurNummer").toInt());
    // passant_ is already up to date here. If hiding the panel takes the focus from one of its
    // fields, the exit handler sees false and does not write the old text to the order. IsPassant
    // is asked only when a customer number is filled in, so a blank one is not looked up as 0.
    PassantPanel->setVisible(passant_);
    for (auto [edit, veld] :
         {std::pair{PassantNaamEdit, "DebiteurNaam"}, std::pair{PassantAdresEdit, "DebiteurAdres"},
          std::pair{PassantPostKodeEdit, "DebiteurPostKode"},
          std::pair{PassantPlaatsEdit, "DebiteurPlaats"},
          std::pair{PassantTelefoonEdit, "DebiteurTelefoon"},
          std::pair{PassantLandEdit, "DebiteurLandOmsch"}})
        if (!edit->hasFocus())
            edit->setText(k.value(QLatin1String(veld)).toString());
}

// The search offers orders up to status 2, so a cash sale with status 3 is found by browsing and
// not here. Without a choice gekozen stays empty and the window keeps its order.
void TOnderhoudOrdersOrm::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam, Status From facthfd.db Order by "
                             "Debiteurnaam"),
              F(QStringLiteral("Status")) <= 2,
              ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam")},
              QStringLiteral("Nummer"), NummerEdit->text(), ZoekVelden{{}, {}}, {100, 250}, false,
              gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

void TOnderhoudOrdersOrm::opslaan()
{
    // The number, dates, customer and follow-up are kept for naOpslaan. If Opslaan throws, uit_ is
    // not assigned and still holds the result of an earlier save.
    uit_ = opslag_->Opslaan();
}

void TOnderhoudOrdersOrm::naOpslaan()
{
    using Vervolg = OrmvaleOrderOpslag::Vervolg;
    // The question about the packing slip is asked only for a delivery or a pick-up, as the
    // follow-up is tested before the dialog in the same condition.
    const bool afhalen = uit_.vervolg == Vervolg::PakbonAfhalen;
    if ((uit_.vervolg == Vervolg::PakbonBezorgen || afhalen) &&
        MessageDlg(QStringLiteral("Wilt u nu de pakbon afdrukken?"), MsgType::Confirmation,
                   Buttons::YesNo) == Button::Yes)
        // A delivery's slip goes by its delivery date, a pick-up's only when that is today.
        pakbonAfdrukken(uit_.nummer, afhalen ? rix::sys::Clock::today() : uit_.leverdatum, afhalen);
    if (uit_.vervolg == Vervolg::ContanteFactuur)
        contanteFactuur();
    // The saved order is shown again; if that leaves no header, the window falls back to the last
    // order.
    toonNummer(uit_.nummer);
    if (ord().Kop().isEmpty())
        blader(Richting::Laatste);
}

void TOnderhoudOrdersOrm::contanteFactuur()
{
    // The Ormvale run for this order alone on the cash printer; copies follow only of the
    // number it applied.
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    // Two runs share these parameters. The first invoices this one order; the second reuses the
    // cash settings and the order and adds the copy fields. With a copy count of 2, the first run
    // makes the invoice and the second asks for 2 copies of its number.
    rix::clients::stock::OrmvaleFactuurParameters p;
    zetContanteRun(p, uit_.orderdatum);
    p.order = uit_.nummer;
    const QList<qint64> nummers = rix::clients::stock::OrmvaleFactuurRun(db, p);
    const int kopieen =
        db.SelectValue(QStringLiteral("SELECT AantalKopieFacturen FROM AanvDebp WHERE "
                                      "DebiteurNummer = ?"),
                       {uit_.debiteur})
            .toInt();
    // A null or missing copy count reads as 0. The empty list must be caught as well, because
    // first() below needs an element.
    if (nummers.isEmpty() || kopieen <= 0)
        return;
    p.kopie = true;
    p.kopieNummer = nummers.first();
    p.aantalKopien = kopieen;
    rix::clients::stock::OrmvaleFactuurRun(db, p);
}

void TOnderhoudOrdersOrm::passantVeldVerlaten()
{
    // Without this test, leaving a field would overwrite the name and address of an ordinary
    // customer. It also matters for saving, since voorOpslaan calls this method so that text in a
    // field that still has the focus is not lost.
    if (!bewerken() || !passant_)
        return;
    // What is typed for a passer-by is also the shipping data; the telephone is not.
    const std::pair<QLineEdit*, std::pair<const char*, const char*>> velden[] = {
        {PassantNaamEdit, {"DebiteurNaam", "VerzendNaam"}},
        {PassantAdresEdit, {"DebiteurAdres", "VerzendAdres"}},
        {PassantPostKodeEdit, {"DebiteurPostKode", "VerzendPostKode"}},
        {PassantPlaatsEdit, {"DebiteurPlaats", "VerzendPlaats"}},
        {PassantTelefoonEdit, {"DebiteurTelefoon", nullptr}},
        {PassantLandEdit, {"DebiteurLandOmsch", "VerzendLandOmsch"}}};
    // All six fields are written whichever one was left. The null second name marks the telephone,
    // which has no shipping counterpart.
    for (const auto& [edit, doel] : velden) {
        ord().ZetKop(QLatin1String(doel.first), edit->text());
        if (doel.second)
            ord().ZetKop(QLatin1String(doel.second), edit->text());
    }
    toonKop();
}

// Two workstations on one company's orders: one changes orders with "&Wijzigen" while the other
// invoices them; both enter orders and run invoice runs at once. No order is invoiced twice or
// for anything but what is stored, every save reported is stored, and the counters stand on
// the highest number. On SQLite and on the run's server; the other workstation is this program
// run again (RIX_ORDERS_KIND names the company's folder).
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/orderopslag.h"
#include "invoicing/orderstanden.h"
#include "invoicing/ordfakt.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "support/orderwedloop.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/testserver.h"
#include "support/werkplekkind.h"

#include <gtest/gtest.h>

using namespace rix::invoicing;
using rix::db::F;
using rix::test::TweedeWerkplek;
using rix::ui::Button;

namespace
{

const char* const Kind = "RIX_ORDERS_KIND";
constexpr double Prijs = 2.50;

FactuurRunParameters definitief()
{
    FactuurRunParameters p;
    p.modus = FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 15);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    p.variantKode = QStringLiteral("1");
    FactuurBedrijf b;
    b.woonplaats = QStringLiteral("Utrecht");
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningKoersVerschil = QStringLiteral("8900");
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    p.bedrijf = b;
    return p;
}

// A run that answers "&Ja"; the invoice numbers it applied and the refusals it showed.
struct RunUitslag {
    QList<qint64> nummers;
    QStringList fouten;
};

RunUitslag factureer(rix::db::Database& db, const rix::db::Filter& extra = {})
{
    rix::ui::TestResponder responder;
    responder.answerAlways(Button::Yes);
    FactuurRunParameters p = definitief();
    p.extra = extra;
    RunUitslag r;
    r.nummers = FactuurRun(db, p);
    for (const rix::ui::MessageRecord& m : responder.messages())
        if (m.type == rix::ui::MsgType::Error)
            r.fouten << m.text;
    return r;
}

// "&Nieuw" of an order of debtor 1200 with `aantal` pieces of article 10, saved ready to be
// invoiced (Status 2). Its number.
qint64 voerIn(OrderOpslag& o, double aantal)
{
    const qint64 n = o.Nieuw(21, 9);
    o.ZetDebiteur(1200);
    o.ZetRegel(1, QStringLiteral("ArtikelNummer"), 10);
    o.VulRegelUitArtikel(1, aantal);
    o.ZetRegel(1, QStringLiteral("BTWKode"), QStringLiteral("H"));
    rix::test::even(3);
    o.Opslaan(2, [](const OrderOpslag::Rij&) { return true; });
    return n;
}

// "&Wijzigen" of order n: one piece more, saved at Status 2. True when it was saved, false
// when the order was refused as invoiced.
bool wijzig(OrderOpslag& o, qint64 n)
{
    if (!o.Lees(n))
        throw std::runtime_error("order verdwenen");
    try {
        o.BeginWijzigen();
    } catch (const OrderGeweigerd& e) {
        EXPECT_EQ(e.code(), OrderOpslag::WijzigenGeweigerd);
        return false;
    }
    rix::test::even(3); // the clerk types
    o.ZetRegel(1, QStringLiteral("Aantal"), o.Regels().value(1).value("Aantal").toDouble() + 1);
    try {
        o.Opslaan(2, [](const OrderOpslag::Rij&) { return true; });
        return true;
    } catch (const OrderGeweigerd& e) {
        EXPECT_EQ(e.code(), OrderOpslag::WijzigenGeweigerd);
        o.Annuleren();
        return false;
    }
}

void registreer()
{
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
}

// Enters an order and runs an invoice run of every ready order, `rondes` times. The orders
// entered and the invoices applied.
std::pair<int, int> voerInEnFactureer(rix::db::Database& db, int rondes)
{
    OrderOpslag o(db);
    int ingevoerd = 0, gefactureerd = 0;
    for (int r = 1; r <= rondes; ++r) {
        voerIn(o, r % 7 + 1);
        ++ingevoerd;
        const RunUitslag run = factureer(db);
        gefactureerd += int(run.nummers.size());
        for (const QString& f : run.fouten)
            EXPECT_EQ(f, factuurnummersGebruiktTekst());
    }
    return {ingevoerd, gefactureerd};
}

class OrderWerkplekken : public FactureringTest
{
protected:
    void SetUp() override
    {
        if (TweedeWerkplek::Ik(Kind))
            GTEST_SKIP();
        FactureringTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .artikel(10, QStringLiteral("Appels"), Prijs, {{"GBRKode", "8000"}});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 1000"));
    }

    rix::test::PrintCapture prints;
};

} // namespace

// ---- the other workstation (skipped in a normal run)

class WerkplekOrdersKind : public rix::test::WerkplekKind
{
protected:
    WerkplekOrdersKind() : WerkplekKind(Kind, &registreer) {}
};

// Invoices orders 1 .. n one by one, each again until its run is applied.
TEST_F(WerkplekOrdersKind, FactureertElkeOrder)
{
    TweedeWerkplek::Resultaat(rix::test::factureerElkeOrder(
        TweedeWerkplek::Extra().toInt(),
        [this](qint64 k, QStringList& fouten) {
            const RunUitslag r = factureer(db, F("Nummer") == k);
            fouten << r.fouten;
            return !r.nummers.isEmpty();
        },
        &OrderGewijzigd::Tekst));
}

// One invoice run for each of orders 1 .. n, in order: "invoiced not-invoiced".
TEST_F(WerkplekOrdersKind, FactureertElkeOrderEenmaal)
{
    int gefactureerd = 0, niet = 0;
    for (int k = 1; k <= TweedeWerkplek::Extra().toInt(); ++k) {
        const RunUitslag r = factureer(db, F("Nummer") == k);
        for (const QString& f : r.fouten)
            EXPECT_EQ(f, OrderGewijzigd::Tekst(k));
        (r.nummers.isEmpty() ? niet : gefactureerd) += 1;
    }
    TweedeWerkplek::Resultaat(QStringLiteral("%1 %2").arg(gefactureerd).arg(niet));
}

TEST_F(WerkplekOrdersKind, VoertInEnFactureert)
{
    const auto [ingevoerd, gefactureerd] = voerInEnFactureer(db, TweedeWerkplek::Extra().toInt());
    TweedeWerkplek::Resultaat(QStringLiteral("%1 %2").arg(ingevoerd).arg(gefactureerd));
}

// ---- this workstation

// While the other invoices orders 1 .. n one at a time, this one changes each of them until it
// is refused as invoiced. Each order is invoiced once, for the pieces it holds; each change
// reported saved is stored.
TEST_F(OrderWerkplekken, ChangesAndAnInvoiceRunNeverCrossEachOther)
{
    const int n = rix::test::werkplekRondes(30);
    for (int k = 1; k <= n; ++k)
        seed->order(k, 1200, {{"Status", 2}, {"BTWHoog", 21.0}, {"BTWLaag", 9.0}})
            .regel(10, 1, Prijs, {{"BTWKode", "H"}});
    TweedeWerkplek ander(Kind, db().Path(),
                         QStringLiteral("WerkplekOrdersKind.FactureertElkeOrder"),
                         QString::number(n));
    OrderOpslag o(db());
    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    const QMap<qint64, int> opgeslagen = rix::test::wijzigTotGefactureerd(
        n, [&o](qint64 k) { return wijzig(o, k); },
        [&vers](qint64 k) {
            return vers.SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = ?"),
                                    {k})
                       .toInt() >= 3;
        });
    rix::test::geenAndereFouten(ander.uitkomst());

    // each order invoiced once, for what it holds now
    int orders = 0;
    const QStringList fout = rix::test::controleerFacturen(
        vers, QStringLiteral("facthfd"), QStringLiteral("factrgl"), opgeslagen, Prijs, &orders);
    EXPECT_EQ(orders, n);
    EXPECT_TRUE(fout.isEmpty()) << fout.join(u'\n').toStdString();
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT COUNT(DISTINCT FactuurNummer) AS n FROM "
                                              "facthfd"))
                  .toInt(),
              n);
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM DoorbDeb")).toInt(), n);
    EXPECT_EQ(FaktuurTellers::Lees(vers).laatsteFactuurNummer, 1000 + n);
    EXPECT_EQ(vers.SelectValue(QStringLiteral("SELECT MAX(FactuurNummer) AS n FROM facthfd"))
                  .toLongLong(),
              1000 + n);
}

// Both workstations enter orders and run invoice runs at once: order numbers and invoice
// numbers each once and without a gap, every order invoiced once, the counters on the highest.
TEST_F(OrderWerkplekken, TwoWorkstationsEnterAndInvoiceOrders)
{
    const int rondes = rix::test::werkplekRondes(25);
    TweedeWerkplek ander(Kind, db().Path(),
                         QStringLiteral("WerkplekOrdersKind.VoertInEnFactureert"),
                         QString::number(rondes));
    auto [ingevoerd, gefactureerd] = voerInEnFactureer(db(), rondes);
    const QStringList kind = ander.uitkomst().split(u' ');
    ASSERT_EQ(kind.size(), 2);
    ingevoerd += kind[0].toInt();
    gefactureerd += kind[1].toInt();
    // what the runs left: invoiced now
    gefactureerd += int(factureer(db()).nummers.size());

    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    auto waarde = [&vers](const char* sql) {
        return vers.SelectValue(QString::fromLatin1(sql)).toLongLong();
    };
    EXPECT_EQ(ingevoerd, 2 * rondes);
    EXPECT_EQ(gefactureerd, 2 * rondes);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM facthfd"), 2 * rondes);
    EXPECT_EQ(waarde("SELECT COUNT(DISTINCT Nummer) AS n FROM facthfd"), 2 * rondes);
    EXPECT_EQ(waarde("SELECT MAX(Nummer) AS n FROM facthfd"), 2 * rondes);
    EXPECT_EQ(FaktuurTellers::Lees(vers).laatsteOrderNummer, 2 * rondes);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM facthfd WHERE Status = 3"), 2 * rondes);
    EXPECT_EQ(waarde("SELECT COUNT(DISTINCT FactuurNummer) AS n FROM facthfd"), 2 * rondes);
    EXPECT_EQ(waarde("SELECT MIN(FactuurNummer) AS n FROM facthfd"), 1001);
    EXPECT_EQ(waarde("SELECT MAX(FactuurNummer) AS n FROM facthfd"), 1000 + 2 * rondes);
    EXPECT_EQ(FaktuurTellers::Lees(vers).laatsteFactuurNummer, 1000 + 2 * rondes);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM DoorbDeb"), 2 * rondes);
    // every invoice for the pieces its order holds
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM facthfd h JOIN factrgl r ON r.Nummer = h.Nummer "
                     "JOIN DoorbDeb d ON d.Faktnr = h.FactuurNummer WHERE "
                     "ABS(d.BedrExclBtw - r.Aantal * 2.5) < 0.001"),
              2 * rondes);
}

// The "Orders naar facturen" grid sets orders 1 .. n to status 3 while the other workstation
// runs an invoice run for each: every order ends at 3 by exactly one of them. A post over an
// order the run invoiced after the grid read it is refused in Dutch and writes nothing.
TEST_F(OrderWerkplekken, TheGridNeverPostsOverAnInvoicedOrder)
{
    const int n = rix::test::werkplekRondes(30);
    for (int k = 1; k <= n; ++k)
        seed->order(k, 1200, {{"Status", 2}, {"BTWHoog", 21.0}, {"BTWLaag", 9.0}})
            .regel(10, 1, Prijs, {{"BTWKode", "H"}});
    TweedeWerkplek ander(Kind, db().Path(),
                         QStringLiteral("WerkplekOrdersKind.FactureertElkeOrderEenmaal"),
                         QString::number(n));
    rix::db::Database vers;
    vers.SetPath(db().Path());
    vers.Open();
    auto waarde = [&vers](const char* sql) {
        return vers.SelectValue(QString::fromLatin1(sql)).toLongLong();
    };
    // the grid starts once the other workstation invoiced its first order, so the two meet
    ASSERT_TRUE(rix::test::wachtTot(
        [&] { return waarde("SELECT COUNT(*) AS n FROM facthfd WHERE FactuurNummer > 0") > 0; },
        "the other workstation to invoice its first order"));
    auto* f = new TOrdersFacturenForm;
    rix::db::Table& t = *f->OrdersTabel;
    int gezet = 0, geweigerd = 0, alGezet = 0;
    for (int k = 1; k <= n; ++k) {
        t.Refresh();
        ASSERT_TRUE(t.Locate(QStringLiteral("Nummer"), k));
        if (t.FieldByName(QStringLiteral("Status"))->AsInteger() == 3) {
            ++alGezet; // invoiced before the grid read it
            continue;
        }
        rix::test::even(40); // the user reads the row
        t.Edit();
        t.FieldByName(QStringLiteral("Status"))->SetAsInteger(3);
        rix::ui::TestResponder responder;
        responder.answerAlways(Button::OK);
        try {
            t.Post();
            ++gezet;
            EXPECT_TRUE(responder.messages().isEmpty());
        } catch (const rix::db::AbortError&) {
            ++geweigerd;
            ASSERT_EQ(responder.messages().size(), 1);
            EXPECT_EQ(responder.messages().first().text, TOrdersFacturenForm::GewijzigdTekst(k));
            EXPECT_NE(t.State(), rix::db::DataSetState::Edit);
        }
    }
    delete f;
    const QStringList kind = ander.uitkomst().split(u' ');
    ASSERT_EQ(kind.size(), 2);
    const int gefactureerd = kind[0].toInt(), niet = kind[1].toInt();
    EXPECT_EQ(gefactureerd + niet, n);
    // each order to 3 once: by the run or by the grid, never both
    EXPECT_EQ(gezet + gefactureerd, n);
    EXPECT_EQ(geweigerd + alGezet, gefactureerd);
    EXPECT_EQ(gezet, niet);

    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM facthfd WHERE Status = 3"), n);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM DoorbDeb"), gefactureerd);
}

// A small firm's month, walked through the services on every invoicing variant as its clerk
// walks it through the screens: the company with its sales constants, accounts, journals and
// VAT codes, two debtors (one pays by direct debit), articles and what the variant enters
// before invoicing (typed invoices, orders with a price agreement and their packing slips,
// made-to-measure or bulk orders); the definitive invoice run, the direct-debit file of the
// debtor who pays so, the import into the books, a bank statement that settles the other
// invoice, its proof print to a PDF file and its processing; then the trial balance, the VAT
// overview and the debtors' balance list, each to the cent against the numbers worked out by
// hand in the table below. A seam between two subsystems that a later change breaks shows here.
#include "clients/layouts/collectieverun.h"
#include "clients/layouts/layouts.h"
#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/offers.h"
#include "clients/stock/AfdFacOm_regels.h"
#include "clients/stock/afdfaclu_regels.h"
#include "clients/stock/stock.h"
#include "data/algemeentabelset.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/screenregistry.h"
#include "dialogs/selectieframe_regels.h"
#include "entry/entry.h"
#include "followup/afdsaldideb_regels.h"
#include "followup/followup.h"
#include "invoicing/invoicing.h"
#include "invoicing/ondfakt_regels.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"
#include "processing/afdbnk.h"
#include "processing/dagboeklijst.h"
#include "processing/processing.h"
#include "processing/vereffening.h"
#include "processing/verwalg_regels.h"
#include "processing/verwfakt.h"
#include "processing/verwinc_regels.h"
#include "reports/afdbtw_regels.h"
#include "reports/afdsaldi_regels.h"
#include "reports/reports.h"
#include "support/printcapture.h"
#include "support/proefbedrijf.h"
#include "support/testresponder.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

using rix::sys::Money;
using rix::test::DagboekSoort;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// The debtor who pays by direct debit and the one who pays by bank.
constexpr int Incassant = 1200;
constexpr int Betaler = 1300;
constexpr int Verkoopboek = 10;
constexpr int Bankboek = 30;

class Maand;

// One invoicing variant: what its clerk enters, its run, and what the month comes to.
struct Variant {
    const char* naam;
    QString kode;
    bool calvora = false;
    // The debtor window offers the invoicing data (AanvDebp) under this variant; otherwise the
    // debtor's payment method "Incasso" with its bank account says it pays by direct debit.
    bool factuurgegevens = false;
    std::function<void(Maand&)> invoeren;
    std::function<QList<qint64>(Maand&)> factureren;
    // Worked out by hand.
    const char* incasso;    // the direct-debit debtor's invoice, including VAT
    const char* bank;       // the other debtor's invoice, paid by bank
    QStringList balans;     // trial balance: "account D|C amount" in account order
    QStringList btw;        // VAT overview of period 6: "account amount" (debit - credit)
    QStringList debiteuren; // balance list: "debtor balance", the open ones
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.naam;
}

class Maand : public ProefbedrijfTest, public ::testing::WithParamInterface<Variant>
{
public:
    rix::db::Database& database() { return db(); }
    rix::test::Bedrijf& bedrijf() { return *seed; }
    QDate dag() const { return vandaag; }
    rix::test::PrintCapture prints;

protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::entry::registerTables();
        rix::invoicing::registerTables();
        rix::processing::registerTables();
        rix::reports::registerTables();
        rix::followup::registerTables();
        rix::clients::layouts::registerTables();
        rix::clients::stock::registerTables();
        rix::clients::offers::registerTables();
    }
    void SetUp() override
    {
        ProefbedrijfTest::SetUp();
        if (IsSkipped())
            return;
        variant_ = VariantKode;
        calvora_ = CalvoraActief;
        VariantKode = GetParam().kode;
        CalvoraActief = GetParam().calvora;
        // The layouts each client folder registers at start-up.
        rix::dialogs::ScreenRegistry registry;
        rix::clients::layouts::registerScreens(registry);
    }
    void TearDown() override
    {
        VariantKode = variant_;
        CalvoraActief = calvora_;
        ProefbedrijfTest::TearDown();
    }

    // "Bedrijfskonstanten..." > "Financieel", the sales constants, the chart, journals, VAT
    // codes and their list, two debtors and two articles.
    void inrichten()
    {
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9, GBNummerBTWHoog = 1500, "
                           "GBNummerBTWLaag = 1505, RekeningDebiteur = '1300', "
                           "RekeningCrediteur = '1600', RekeningKoersVerschil = '8900', "
                           "RekeningBetKort = '8900' WHERE Nummer = ?"),
            {BedrijfsNummer});
        seed->rij("AanvBkn", {{"RekeningNrInc", "P1234567"},
                              {"IncassoOpdrachtgever", "Proefbedrijf BV"},
                              {"IncassoOmschrijving", "Factuur juni"}});
        const rix::test::Velden balans{{"Balanswinstverlies", "Balans"}};
        seed->grootboek("1100", "Bank", balans)
            .grootboek("1300", "Debiteuren", balans)
            .grootboek("1500", "Af te dragen btw hoog", balans)
            .grootboek("1505", "Af te dragen btw laag", balans)
            .grootboek("1600", "Crediteuren", balans)
            .grootboek("8000", "Omzet hoog")
            .grootboek("8100", "Omzet laag")
            .grootboek("8900", "Koersverschillen")
            .grootboek("83090", "Kredietbeperking")
            .dagboek(Verkoopboek, "Verkoop", DagboekSoort::Verkoop, {{"GBRnummer", "1300"}})
            .dagboek(Bankboek, "Bank", DagboekSoort::Bank, {{"GBRnummer", "1100"}})
            .btwKode(1, "Hoog", 21, "Exclusief", {{"Rekverkoop", "1500"}})
            .btwKode(2, "Laag", 9, "Exclusief", {{"Rekverkoop", "1505"}})
            .rij("BtwA", {{"BtwRek", "1500"}})
            .rij("BtwA", {{"BtwRek", "1505"}})
            .debiteur(Incassant, "Jansen BV", {{"BTW-plichtig", "J"}, {"Woonplaats", "Ede"}})
            .debiteur(Betaler, "Pietersen", {{"BTW-plichtig", "J"}, {"Woonplaats", "Zeist"}})
            .artikelgroep("WINKEL", "Winkel")
            // The selling price of the apples is 3,00; the order variants agree 2,50.
            .artikel(10, "Appels", 3.00,
                     {{"KodeAlpha", "APP"},
                      {"ArtikelGroepKode", "WINKEL"},
                      {"GBRKode", "8000"},
                      {"OmzetRek", "8000"},
                      {"BTWKode", "H"}})
            .artikel(20, "Boeken", 20.00,
                     {{"KodeAlpha", "BOEK"},
                      {"ArtikelGroepKode", "WINKEL"},
                      {"GBRKode", "8100"},
                      {"OmzetRek", "8100"},
                      {"BTWKode", "L"}});
        if (GetParam().factuurgegevens)
            db().Execute(QStringLiteral("UPDATE AanvDebp SET Incasso = 'J', RekeningNummerIncasso "
                                        "= '123456789' WHERE DebiteurNummer = ?"),
                         {Incassant});
        else
            db().Execute(QStringLiteral("UPDATE Debprs SET Betaalwijze = 'Incasso', Banknummer = "
                                        "'123456789' WHERE DebiteurNummer = ?"),
                         {Incassant});
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 26000"));
    }

    // Direct debit before the import, which empties the rows it reads: the file holds the
    // one invoice of the debtor who pays so.
    void incasso()
    {
        using namespace rix::processing;
        const Incassobatch batch = leesIncassobatch(db(), QStringLiteral("Proefbedrijf BV"));
        ASSERT_EQ(batch.incassos.size(), 1);
        EXPECT_EQ(batch.incassos[0].debnr, Incassant);
        EXPECT_EQ(batch.incassos[0].bedrag.toString(), QString::fromLatin1(GetParam().incasso));
        Clieop03Kop kop;
        kop.aanmaakdatum = vandaag;
        kop.verwerkdatum = vandaag.addDays(3);
        kop.inzender = QStringLiteral("PRB01");
        kop.bestandsId = QStringLiteral("0601");
        schrijfIncassoBestand(incassoBestand(), clieop03(batch, kop));
        QFile f(incassoBestand());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> records = f.readAll().split('\n');
        // 0001, 0010, 0030, one transaction (0100, 0150, 0160), 9990, 9999
        ASSERT_EQ(records.size(), 9);
        EXPECT_TRUE(records[3].startsWith("0100A1001"));
        EXPECT_EQ(records[3].mid(9, 12).toLongLong(), batch.incassos[0].centen);
        EXPECT_EQ(records[3].mid(21, 10), "0123456789");
        EXPECT_EQ(records[3].mid(31, 10), "0001234567");
    }

    // "Importeren vanuit fakturering" on the printer: both registers go out, then "Doorboeken?".
    void importeren()
    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Doorboeken?"));
        TDoorBoekenForm form;
        const qsizetype eerder = prints.printed().size();
        form.AfdrukBitBtn->click();
        EXPECT_EQ(prints.printed().size(), eerder + 2);
        EXPECT_EQ(seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr"), 0);
        EXPECT_EQ(seed->aantal("Debop"), 2);
    }

    // The bank statement that receives the other invoice, its proof print to a PDF file (a
    // machine without a printer) and its processing.
    void bank()
    {
        const int faktnr =
            db().SelectValue(QStringLiteral("SELECT DmFaktnr FROM Debop WHERE DmDebnr = ?"),
                             {Betaler})
                .toInt();
        ASSERT_GT(faktnr, 0);
        const double bedrag = rix::sys::strToMoney(QString::fromLatin1(GetParam().bank)).toDouble();
        seed->afschrift(DagboekSoort::Bank, {Bankboek, 2026, 6}, 1, "1100", 0, bedrag)
            .debiteur(vandaag, Betaler, faktnr, 0, bedrag,
                      {{"UitGaveV", 0.0}, {"OntvangstV", bedrag}})
            .onderwegDebiteur(Betaler, faktnr, bedrag);

        const QString pdf = rix::sys::Paths::exportFolder() + QStringLiteral("/bank-juni.pdf");
        {
            TestResponder responder;
            responder.chooseFile(pdf).answer(Button::OK, pdf);
            TAfdrukkenBankBoekForm form;
            ASSERT_TRUE(form.GroupBox1->vink(Bankboek, 2026, 6));
            form.PdfRadioButton->setChecked(true);
            form.AfdrukkenSpeedButton->click();
        }
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Afgedrukt FROM bnkhfd")).toString(),
                  QStringLiteral("J"));

        using namespace rix::processing;
        const auto bankboek = AfschriftVerwerking::algemeen(
            rix::data::algemeenTabelSet(rix::data::AlgemeenBoek::Bank, true));
        AfschriftVerwerking v(
            db(), bankboek,
            Bedrijfsrekeningen::lees(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer));
        QStringList meldingen;
        const Vragen vragen{[&](const Melding& m) { meldingen << m.tekst; },
                            [this](const Journaalperiode&, const Datumvraag&) { return vandaag; },
                            [this] { return QDateTime(vandaag, QTime(17, 0)); }};
        verwerkPeriode(db(), v, {Bankboek, 2026, 6, QStringLiteral("Bank")}, vragen);
        EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
        EXPECT_EQ(seed->aantal("Debop"), 1);
    }

    // The three overviews of the month's end, to the cent.
    void overzichten()
    {
        QStringList balans;
        for (const auto& r : rix::reports::SaldiPerRekening(db(), rix::dialogs::BereikFilter()))
            if (const auto s = rix::reports::Afgedrukt(r.debet - r.credit);
                !s.debet.isZero() || !s.credit.isZero())
                balans << r.rekening + (s.inDebet ? QStringLiteral(" D ") : QStringLiteral(" C ")) +
                              (s.inDebet ? s.debet : s.credit).toString();
        EXPECT_EQ(balans, GetParam().balans);

        rix::reports::BtwSelectie selectie;
        selectie.periode = 6;
        selectie.boekjaar = 2026;
        QStringList btw;
        for (const auto& r : rix::reports::BtwOverzichtBerekenen(db(), selectie).regels)
            btw << QString::number(r.reknr) + u' ' + r.bedragPeriode.toString();
        EXPECT_EQ(btw, GetParam().btw);

        QStringList debiteuren;
        for (const auto& r : rix::followup::SaldiLijst(db(), rix::followup::SaldiSelectie()))
            if (!r.totaal.isZero())
                debiteuren << QString::number(r.nummer) + u' ' + r.totaal.toString();
        EXPECT_EQ(debiteuren, GetParam().debiteuren);
    }

    QString variant_;
    bool calvora_ = false;
};

// ---------------------------------------------------------------- what each variant enters

// A run's common values: definitive, today, period 6 of 2026, the sales journal.
template <class P> P definitief(const QDate& vandaag)
{
    P p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = vandaag;
    p.ordersTm = vandaag;
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = Verkoopboek;
    return p;
}

// The run asks "Wilt u doorboeken?" after its print went out; "&Ja".
template <class Run> QList<qint64> ja(Maand& m, Run run)
{
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    const qsizetype eerder = m.prints.printed().size();
    const QList<qint64> nummers = run();
    EXPECT_GT(m.prints.printed().size(), eerder) << "the invoices did not go out";
    return nummers;
}

// "Invoeren faktuurregels": two typed invoices at the company's rates (no delivery date).
void typtFacturen(Maand& m)
{
    using namespace rix::invoicing;
    const struct {
        int debiteur;
        QList<std::tuple<const char*, double, double>> regels; // code, quantity, price
    } facturen[] = {{Incassant, {{"APP", 4, 2.50}, {"BOEK", 1, 20.00}}},
                    {Betaler, {{"APP", 10, 2.50}}}};
    for (const auto& f : facturen) {
        OrderOpslag order(m.database());
        FactuurInvoer invoer(order);
        invoer.Nieuw(21, 9);
        ASSERT_EQ(invoer.ZetDebiteur(f.debiteur), OrderOpslag::Uitslag::Goed);
        int r = 0;
        for (const auto& [kode, aantal, prijs] : f.regels) {
            invoer.ArtikelGetypt(++r, QString::fromLatin1(kode));
            ASSERT_TRUE(invoer.ArtikelVerlaten(r).isEmpty());
            order.ZetRegel(r, QStringLiteral("ValutaPrijs"), prijs);
            order.ZetRegel(r, QStringLiteral("Aantal"), aantal);
            invoer.RegelVerlaten(r);
        }
        invoer.Opslaan();
    }
}

// "Invoeren orders" with the agreed price of the apples, then the packing slips of the day,
// which make the orders ready to invoice.
void ordersMetPakbon(Maand& m)
{
    using namespace rix::invoicing;
    m.bedrijf()
        .prijsafspraak(Incassant, 10, {{"Prijs", 2.50}})
        .prijsafspraak(Betaler, 10, {{"Prijs", 2.50}});
    const struct {
        int debiteur;
        QList<std::pair<int, double>> regels; // article, quantity
    } orders[] = {{Incassant, {{10, 4}, {20, 1}}}, {Betaler, {{10, 10}}}};
    for (const auto& o : orders) {
        OrderOpslag order(m.database());
        order.Nieuw(21, 9);
        ASSERT_EQ(order.ZetDebiteur(o.debiteur), OrderOpslag::Uitslag::Goed);
        int r = 0;
        for (const auto& [artikel, aantal] : o.regels) {
            order.ZetRegel(++r, QStringLiteral("ArtikelNummer"), artikel);
            order.VulRegelUitArtikel(r, aantal);
            order.RegelVerlaten(r);
        }
        EXPECT_EQ(order.Opslaan(VariantKode, VariantKode259).status, 1);
    }
    PakbonRunParameters p;
    p.datum = m.dag();
    p.naarScherm = false;
    p.variantKode = VariantKode;
    p.bedrijf = PakbonBedrijfVanRegister(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
    TestResponder responder;
    const PakbonRunUitslag uit = PakbonRun(m.database(), p);
    EXPECT_EQ(uit.gemarkeerd, 2);
}

// The same two orders as stored by an order module: per debtor its lines, at 2,50 and 20,00.
void orders(Maand& m, int status)
{
    m.bedrijf()
        .order(1, Incassant,
               {{"Status", status},
                {"Afleverdatum", m.dag()},
                {"DebiteurNaam", "Jansen BV"},
                {"TaalKode", "Ned"},
                {"BTWHoog", 21.0},
                {"BTWLaag", 9.0}})
        .regel(10, 4, 2.50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Appels"}})
        .regel(20, 1, 20.00, {{"BTWKode", "L"}, {"ArtikelOmschrijving", "Boeken"}});
    m.bedrijf()
        .order(2, Betaler,
               {{"Status", status},
                {"Afleverdatum", m.dag()},
                {"DebiteurNaam", "Pietersen"},
                {"TaalKode", "Ned"},
                {"BTWHoog", 21.0},
                {"BTWLaag", 9.0}})
        .regel(10, 10, 2.50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Appels"}});
}

void hostrelOrders(Maand& m)
{
    for (const auto& [nummer, debiteur, naam] :
         {std::tuple{1, Incassant, "Jansen BV"}, std::tuple{2, Betaler, "Pietersen"}}) {
        auto o = m.bedrijf().hostrelOrder(nummer, debiteur,
                                          {{"Status", 2},
                                           {"Afleverdatum", m.dag()},
                                           {"DebiteurNaam", naam},
                                           {"BTWHoog", 21.0},
                                           {"BTWLaag", 9.0}});
        if (debiteur == Incassant)
            o.regel(10, 4, 2.50, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}})
                .regel(20, 1, 20.00, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "L"}});
        else
            o.regel(10, 10, 2.50, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}});
    }
}

// The bulk supplier's orders carry their amounts as its order entry computed them.
void lurvaneOrders(Maand& m)
{
    m.bedrijf()
        .lurvaneOrder(1, Incassant,
                      {{"Status", 2},
                       {"FactuurDatum", m.dag()},
                       {"DebiteurNaam", "Jansen BV"},
                       {"GoederenBTWhoog", 10.00},
                       {"GoederenBtwLaag", 20.00},
                       {"BedragBtwHoog", 2.10},
                       {"BedragBtwLaag", 1.80},
                       {"DebetBedrag", 33.90}})
        .regel(10, 4, 2.50, {{"Totaalbedragregel", 10.00}})
        .regel(20, 1, 20.00, {{"Totaalbedragregel", 20.00}});
    m.bedrijf()
        .lurvaneOrder(2, Betaler,
                      {{"Status", 2},
                       {"FactuurDatum", m.dag()},
                       {"DebiteurNaam", "Pietersen"},
                       {"GoederenBTWhoog", 25.00},
                       {"BedragBtwHoog", 5.25},
                       {"DebetBedrag", 30.25}})
        .regel(10, 10, 2.50, {{"Totaalbedragregel", 25.00}});
}

QList<qint64> standaardRun(Maand& m)
{
    return ja(m, [&] {
        return rix::invoicing::FactuurRun(
            m.database(), definitief<rix::invoicing::FactuurRunParameters>(m.dag()));
    });
}

// Invoices of 30,00 (10,00 high and 20,00 low) and of 25,00 (high) at 21 % and 9 %.
const QStringList StandaardBalans{"1100 D 30,25", "1300 D 33,90", "1500 C 7,35",
                                  "1505 C 1,80",  "8000 C 35,00", "8100 C 20,00"};
const QStringList StandaardBtw{"1500 -7,35", "1505 -1,80"};

const Variant Varianten[] = {
    {"standaard",
     "1",
     false,
     false,
     typtFacturen,
     standaardRun,
     "33,90",
     "30,25",
     StandaardBalans,
     StandaardBtw,
     {"1200 33,90"}},
    {"Tarvelo",
     "2",
     false,
     true,
     ordersMetPakbon,
     standaardRun,
     "33,90",
     "30,25",
     StandaardBalans,
     StandaardBtw,
     {"1200 33,90"}},
    {"Calvora",
     "2",
     true,
     true,
     ordersMetPakbon,
     [](Maand& m) {
         return ja(m, [&] {
             rix::clients::layouts::CollectieveRun v;
             return rix::clients::layouts::KlantRun(
                 m.database(), definitief<rix::clients::layouts::KlantRunParameters>(m.dag()), v);
         });
     },
     "33,90",
     "30,25",
     StandaardBalans,
     StandaardBtw,
     {"1200 33,90"}},
    {"Hostrel",
     "5",
     false,
     false,
     hostrelOrders,
     [](Maand& m) {
         return ja(m, [&] {
             return rix::clients::offers::HostrelFactuurRun(
                 m.database(), definitief<rix::clients::offers::HostrelFactuurParameters>(m.dag()));
         });
     },
     "33,90",
     "30,25",
     StandaardBalans,
     StandaardBtw,
     {"1200 33,90"}},
    {"Lurvane",
     "6",
     false,
     true,
     lurvaneOrders,
     [](Maand& m) {
         return ja(m, [&] {
             return rix::clients::stock::LurvaneFactuurRun(
                 m.database(), definitief<rix::invoicing::FactuurRunParameters>(m.dag()));
         });
     },
     "33,90",
     "30,25",
     StandaardBalans,
     StandaardBtw,
     {"1200 33,90"}},
    // The wholesaler's invoice adds a credit restriction of 2 % of the goods: 0,60 and 0,50.
    {"Ormvale",
     "9",
     false,
     true,
     [](Maand& m) { orders(m, 3); },
     [](Maand& m) {
         return ja(m, [&] {
             rix::clients::stock::OrmvaleFactuurParameters p;
             p.run = definitief<rix::clients::layouts::KlantRunParameters>(m.dag());
             return rix::clients::stock::OrmvaleFactuurRun(m.database(), p);
         });
     },
     "34,50",
     "30,75",
     {"1100 D 30,75", "1300 D 34,50", "1500 C 7,35", "1505 C 1,80", "8000 C 35,00", "8100 C 20,00",
      "83090 C 1,10"},
     StandaardBtw,
     {"1200 34,50"}},
};

} // namespace

TEST_P(Maand, VanArtikelTotBank)
{
    inrichten();
    GetParam().invoeren(*this);
    EXPECT_EQ(GetParam().factureren(*this).size(), 2);
    incasso();
    importeren();
    bank();
    overzichten();
}

INSTANTIATE_TEST_SUITE_P(Varianten, Maand, ::testing::ValuesIn(Varianten),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return std::string(info.param.naam);
                         });

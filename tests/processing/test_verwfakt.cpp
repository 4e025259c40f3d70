// The posting from invoicing: the transfer rows become open items, debtor history and ledger
// mutations in one transaction, exactly the rows printed, and nothing at all when an invoice
// number is taken, the tables changed after printing or the database refuses a row. The
// registers on their page documents, and the form driven offscreen.
#include "platform/db/backend.h"
#include "platform/report/render.h"
#include "processing/prtfakt.h"
#include "processing/verwerkformulier.h"
#include "processing/verwfakt.h"
#include "processing/verwfakt_regels.h"
#include "support/bedrijf.h"
#include "support/printcapture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

using namespace rix::processing;
using rix::report::PrintResult;
using rix::test::Bedrijf;
using rix::ui::Button;
using rix::ui::MsgType;
using rix::ui::TestResponder;

namespace
{

const QDate Dag1(2026, 3, 2), Dag2(2026, 3, 9);

// Two invoices and their amounts: debits equal credits.
void tweeFacturen(Bedrijf& b)
{
    b.doorboekDebiteur(2026001, 600, Dag1, 121.00,
                       {{"BedrExclBtw", 100.00}, {"BtwH", 21.00}, {"Omschrijving", "Levering"}})
        .doorboekDebiteur(2026002, 601, Dag2, 60.50, {{"BedrExclBtw", 50.00}, {"BtwH", 10.50}});
    b.doorboekGrootboek("1300", Dag1, "D", 121.00)
        .doorboekGrootboek("1300", Dag2, "D", 60.50)
        .doorboekGrootboek("8000", Dag1, "C", 100.00, {{"Omschrijving", "Omzet hoog"}})
        .doorboekGrootboek("8000", Dag2, "C", 50.00, {{"Aantal", 4.0}})
        .doorboekGrootboek("1600", Dag1, "C", 21.00)
        .doorboekGrootboek("1600", Dag1, "C", 10.50, {{"Periode", 4}});
}

} // namespace

class Doorboeken : public rix::test::VerwerkBedrijf
{
protected:
    void TearDown() override
    {
        if (!IsSkipped()) {
            EXPECT_EQ(saldoCenten(), 0);
        }
        VerwerkBedrijf::TearDown();
    }
    // Every row of a query, its columns joined by blanks (numbers without trailing zeros).
    QStringList rijen(const QString& sql)
    {
        QStringList uit;
        rix::db::Statement q(db(), sql);
        for (q.exec(); q.next();) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i) {
                const QVariant v = q.value(i);
                const bool getal =
                    v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
                r << (getal ? QString::number(v.toDouble()) : v.toString());
            }
            uit << r.join(QLatin1Char(' '));
        }
        return uit;
    }
    // The transfer tables and the books, as counts.
    std::array<int, 5> tellingen()
    {
        return {tel("DoorbDeb"), tel("DoorbGbr"), tel("Debop"), tel("DebHist"), tel("gmmut")};
    }
};

TEST_F(Doorboeken, BoektOpenPostenHistorieEnMutatiesEnLeegtDeBestanden)
{
    Bedrijf b(db());
    tweeFacturen(b);
    // an earlier mutation on 1600 that day pushes the new ones up; a history row of the
    // invoice (an earlier credit) takes number 0
    b.mutatie("1600", Dag1, 0, {10, 2026, 3}, "D", 5.00);
    b.mutatie("9000", Dag1, 0, {10, 2026, 3}, "C", 5.00);
    b.debiteurHistorie(601, 2026002, 0, Dag2, -5.00);

    const DoorboekUitkomst uit = doorboeken(db(), leesDoorboekbestanden(db()));
    EXPECT_EQ(uit.openPosten, 2);
    EXPECT_EQ(uit.mutaties, 6);
    EXPECT_EQ(tel("DoorbDeb"), 0);
    EXPECT_EQ(tel("DoorbGbr"), 0);

    EXPECT_EQ(rijen("SELECT DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr FROM Debop ORDER BY "
                    "DmFaktnr"),
              QStringList({"600 2026001 2026-03-02 Levering 121",
                           "601 2026002 2026-03-09 Fakturering 60.5"}));
    EXPECT_EQ(tel("Debop", "DmBetBedr IS NULL AND DmValBetBedr IS NULL"), 2);
    EXPECT_EQ(
        rijen("SELECT HdDebnr, HdFaktnr, HdVolgNr, HdOmschr, HdBedr FROM DebHist WHERE HdBedr "
              "> 0 ORDER BY HdFaktnr"),
        QStringList({"600 2026001 0 Levering 121", "601 2026002 1 Fakturering 60.5"}));

    // account, date, sequence number, period, side, amount, description
    EXPECT_EQ(
        rijen("SELECT Rekeningnummer, Boekstukdatum, Volgnr, Periode, Type, BedragNL, "
              "Omschrijving FROM gmmut WHERE Rekeningnummer <> '9000' ORDER BY "
              "Rekeningnummer, Boekstukdatum, Volgnr"),
        QStringList(
            {"1300 2026-03-02 0 3 D 121 Fakturering", "1300 2026-03-09 0 3 D 60.5 Fakturering",
             "1600 2026-03-02 0 3 D 5 ", // seeded before
             "1600 2026-03-02 1 3 C 21 Fakturering", "1600 2026-03-02 2 4 C 10.5 Fakturering",
             "8000 2026-03-02 0 3 C 100 Omzet hoog", "8000 2026-03-09 0 3 C 50 Fakturering"}));
    EXPECT_EQ(tel("gmmut", "Boekstuknr = 0 AND Dagboekkode = 10 AND Boekjaar = 2026 AND "
                           "Boeksoort = 'V' AND BTWKode IS NULL AND Valutakode IS NULL AND "
                           "BedragV IS NULL AND VerdichtingsKode IS NULL"),
              6);
    EXPECT_EQ(waarde("SELECT Aantal FROM gmmut WHERE Rekeningnummer = '8000' AND Boekstukdatum = "
                     "'2026-03-09'")
                  .toDouble(),
              4.0);
}

TEST_F(Doorboeken, KoersPerAfgerondNaarHetEvenGetal)
{
    struct Geval {
        double koersPer;
        int per;
    } gevallen[] = {{2.5, 2}, {3.5, 4}, {1, 1}, {2.6, 3}, {100, 100}};
    Bedrijf b(db());
    int faktnr = 1;
    for (const Geval& g : gevallen)
        b.doorboekDebiteur(faktnr++, 600, Dag1, 0,
                           {{"ValutaKode", 2}, {"Koers", 1.1}, {"KoersPer", g.koersPer}});
    doorboeken(db(), leesDoorboekbestanden(db()));
    faktnr = 1;
    for (const Geval& g : gevallen) {
        const int f = faktnr++;
        EXPECT_EQ(waarde("SELECT DmValPer FROM Debop WHERE DmFaktnr = ?", {f}).toInt(), g.per)
            << g.koersPer;
        EXPECT_EQ(waarde("SELECT HdValPer FROM DebHist WHERE HdFaktnr = ?", {f}).toInt(), g.per)
            << g.koersPer;
    }
}

TEST_F(Doorboeken, LegeBestandenBoekenNiets)
{
    const Doorboekbestanden leeg = leesDoorboekbestanden(db());
    EXPECT_TRUE(leeg.leeg());
    const DoorboekUitkomst uit = doorboeken(db(), leeg);
    EXPECT_EQ(uit.openPosten + uit.mutaties, 0);
    EXPECT_EQ(tellingen(), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(Doorboeken, BestaandFactuurnummerBoektNiets)
{
    Bedrijf b(db());
    tweeFacturen(b);
    // 2026002 is already open for another debtor; 2026003 stands twice among the rows
    b.openPostDebiteur(700, 2026002, Dag1, 10.00);
    b.doorboekDebiteur(2026003, 600, Dag2, 0).doorboekDebiteur(2026003, 601, Dag2, 0);
    const auto voor = tellingen();
    try {
        doorboeken(db(), leesDoorboekbestanden(db()));
        FAIL() << "posted";
    } catch (const DoorboekFout& e) {
        EXPECT_TRUE(e.waarschuwing());
        EXPECT_EQ(e.melding(),
                  "Faktuurkode 2026002 komt al een keer voor in debiteur openstaande posten!\r"
                  "Faktuurkode 2026003 komt al een keer voor in debiteur openstaande posten!\r"
                  "Er is niets doorgeboekt.");
    }
    EXPECT_EQ(tellingen(), voor);
}

TEST_F(Doorboeken, GewijzigdeBestandenNaHetAfdrukkenBoekenNiets)
{
    Bedrijf b(db());
    tweeFacturen(b);
    const auto voor = tellingen();
    const Doorboekbestanden afgedrukt = leesDoorboekbestanden(db());
    struct Geval {
        const char* wat;
        QString sql, terug;
    } gevallen[] = {
        {"a row added",
         "INSERT INTO DoorbGbr (Rekeningnummer, Faktdatum, Periode, Boekjaar, "
         "Volgnr, Bedrag, Type) VALUES ('8000', '2026-03-20', 3, 2026, 0, 9, 'C')",
         "DELETE FROM DoorbGbr WHERE Faktdatum = '2026-03-20'"},
        {"an amount grown", "UPDATE DoorbDeb SET BedrInclBtw = 130 WHERE Faktnr = 2026001",
         "UPDATE DoorbDeb SET BedrInclBtw = 121 WHERE Faktnr = 2026001"},
        {"a row gone", "DELETE FROM DoorbDeb WHERE Faktnr = 2026002", ""},
    };
    for (const Geval& g : gevallen) {
        db().Execute(g.sql);
        try {
            doorboeken(db(), afgedrukt);
            ADD_FAILURE() << "posted with " << g.wat;
        } catch (const DoorboekFout& e) {
            EXPECT_TRUE(e.waarschuwing());
            EXPECT_EQ(e.melding(), "De doorboekbestanden zijn gewijzigd na het afdrukken. Druk de "
                                   "registers opnieuw af.");
        }
        EXPECT_EQ(tellingen()[2] + tellingen()[3] + tellingen()[4], 0) << g.wat;
        if (!g.terug.isEmpty())
            db().Execute(g.terug);
    }
    EXPECT_EQ(tellingen()[1], voor[1]);
    // what is there now, printed again, posts
    doorboeken(db(), leesDoorboekbestanden(db()));
    EXPECT_EQ(tellingen(), (std::array<int, 5>{0, 0, 1, 1, 6}));
}

TEST_F(Doorboeken, GeweigerdeLaatsteMutatieLaatAllesZoalsHetWas)
{
    Bedrijf b(db());
    tweeFacturen(b);
    b.doorboekGrootboek("9999", Dag2, "D", 0.00);
    weigerInvoer("gmmut", "Schijf vol", "NEW.Rekeningnummer = '9999'");
    const auto voor = tellingen();
    try {
        doorboeken(db(), leesDoorboekbestanden(db()));
        FAIL() << "posted";
    } catch (const DoorboekFout& e) {
        EXPECT_FALSE(e.waarschuwing());
        EXPECT_TRUE(e.melding().contains("Schijf vol")) << e.melding().toStdString();
        EXPECT_TRUE(e.melding().endsWith("\rDoorboek procedure wordt afgebroken!!"))
            << e.melding().toStdString();
    }
    EXPECT_EQ(tellingen(), voor);
}

// ---------------------------------------------------------------- a block at a time

namespace
{

// n invoices of debtor 600 with their ledger rows: a debit on 1300 per invoice and the revenue
// on 8000, all on one date (each row its own Volgnr), so the rows of one key span the blocks.
void veleFacturen(Bedrijf& b, int n)
{
    for (int i = 1; i <= n; ++i) {
        const double bedrag = 10.00 + i;
        b.doorboekDebiteur(3000 + i, 600, Dag1, bedrag, {{"BedrExclBtw", bedrag}});
        b.doorboekGrootboek("1300", Dag1, "D", bedrag, {{"Volgnr", i}});
        b.doorboekGrootboek("8000", Dag1, "C", bedrag, {{"Volgnr", i}});
    }
}

// A few rows per block, so a handful of invoices spans several.
DoorboekLezer kleineBlokken()
{
    DoorboekLezer lezer;
    lezer.blok = 4;
    return lezer;
}

} // namespace

// Printed a few rows per block, a change in a later block than the first still refuses the
// posting, and nothing of the blocks before it stays.
TEST_F(Doorboeken, WijzigingInEenLaterBlokBoektNiets)
{
    Bedrijf b(db());
    veleFacturen(b, 11);
    const Doorboekbestanden afgedrukt = leesDoorboekbestanden(db(), kleineBlokken());
    ASSERT_EQ(afgedrukt.debiteuren.size(), 3);
    ASSERT_EQ(afgedrukt.grootboek.size(), 6);
    const auto voor = tellingen();
    struct Geval {
        const char* wat;
        QString sql, terug;
    } gevallen[] = {
        {"the last invoice's amount", "UPDATE DoorbDeb SET BedrInclBtw = 99 WHERE Faktnr = 3011",
         "UPDATE DoorbDeb SET BedrInclBtw = 21 WHERE Faktnr = 3011"},
        {"a ledger row's description in the last block",
         "UPDATE DoorbGbr SET Omschrijving = 'Anders' WHERE Rekeningnummer = '8000' AND Volgnr "
         "= 11",
         "UPDATE DoorbGbr SET Omschrijving = NULL WHERE Rekeningnummer = '8000' AND Volgnr = 11"},
        {"a row gone from a later block and one added to it",
         "UPDATE DoorbGbr SET Volgnr = 50 WHERE Rekeningnummer = '8000' AND Volgnr = 10",
         "UPDATE DoorbGbr SET Volgnr = 10 WHERE Rekeningnummer = '8000' AND Volgnr = 50"},
        {"a row added inside a later block's keys",
         "INSERT INTO DoorbDeb (Faktnr, Debnr, FaktDatum, BedrInclBtw) VALUES (3010, 601, "
         "'2026-03-02', 0)",
         "DELETE FROM DoorbDeb WHERE Debnr = 601"},
    };
    for (const Geval& g : gevallen) {
        db().Execute(g.sql);
        try {
            doorboeken(db(), afgedrukt);
            ADD_FAILURE() << "posted with " << g.wat;
        } catch (const DoorboekFout& e) {
            EXPECT_TRUE(e.waarschuwing()) << g.wat;
            EXPECT_EQ(e.melding(), gewijzigdMelding()) << g.wat;
        }
        db().Execute(g.terug);
        EXPECT_EQ(tellingen(), voor) << g.wat;
    }
    // as printed again, it posts
    const DoorboekUitkomst uit = doorboeken(db(), afgedrukt);
    EXPECT_EQ(uit.openPosten, 11);
    EXPECT_EQ(uit.mutaties, 22);
}

// Many invoices over several blocks post exactly: every open item, history row and ledger
// mutation once, with their amounts, and the sequence numbers of one key go on from block to
// block.
TEST_F(Doorboeken, VeleFacturenOverBlokkenBoekenPrecies)
{
    Bedrijf b(db());
    const int n = 13;
    veleFacturen(b, n);
    // an earlier mutation on 1300 that day takes Volgnr 0
    b.mutatie("1300", Dag1, 0, {10, 2026, 3}, "D", 5.00);
    b.mutatie("9000", Dag1, 0, {10, 2026, 3}, "C", 5.00);
    const Doorboekbestanden afgedrukt = leesDoorboekbestanden(db(), kleineBlokken());
    EXPECT_EQ(afgedrukt.aantalDebiteuren, n);
    EXPECT_EQ(afgedrukt.aantalGrootboek, 2 * n);
    const DoorboekUitkomst uit = doorboeken(db(), afgedrukt);
    EXPECT_EQ(uit.openPosten, n);
    EXPECT_EQ(uit.mutaties, 2 * n);
    EXPECT_EQ(tellingen(), (std::array<int, 5>{0, 0, n, n, 2 * n + 2}));
    // 10 + 1 ... 10 + 13
    const int centen = (10 * n + n * (n + 1) / 2) * 100;
    EXPECT_EQ(rijen("SELECT COUNT(DISTINCT DmFaktnr) AS n, MIN(DmFaktnr) AS l, MAX(DmFaktnr) AS "
                    "h, CAST(ROUND(SUM(DmBedr) * 100) AS INTEGER) AS s FROM Debop"),
              QStringList({QStringLiteral("%1 3001 %2 %3").arg(n).arg(3000 + n).arg(centen)}));
    EXPECT_EQ(rijen("SELECT CAST(ROUND(SUM(HdBedr) * 100) AS INTEGER) AS s FROM DebHist"),
              QStringList({QString::number(centen)}));
    for (const char* rekening : {"1300", "8000"})
        EXPECT_EQ(rijen(QStringLiteral("SELECT CAST(ROUND(SUM(BedragNL) * 100) AS INTEGER) AS s "
                                       "FROM gmmut WHERE Rekeningnummer = '%1' AND Omschrijving "
                                       "= 'Fakturering'")
                            .arg(QLatin1String(rekening))),
                  QStringList({QString::number(centen)}))
            << rekening;
    // one key's numbers: 1..n after the earlier mutation on 1300, 0..n-1 on 8000
    EXPECT_EQ(rijen("SELECT MIN(Volgnr) AS l, MAX(Volgnr) AS h, COUNT(DISTINCT Volgnr) AS n FROM "
                    "gmmut WHERE Rekeningnummer = '1300' AND Omschrijving = 'Fakturering'"),
              QStringList({QStringLiteral("1 %1 %1").arg(n)}));
    EXPECT_EQ(rijen("SELECT MIN(Volgnr) AS l, MAX(Volgnr) AS h, COUNT(DISTINCT Volgnr) AS n FROM "
                    "gmmut WHERE Rekeningnummer = '8000'"),
              QStringList({QStringLiteral("0 %1 %2").arg(n - 1).arg(n)}));
}

// Another workstation writes a row into `tabel` when this posting writes the row that meets
// `voorwaarde` (the moment between reading the numbers in use and writing its own).
void anderSchrijftMee(rix::db::Database& db, const QString& tabel, const QString& voorwaarde,
                      const QString& insert)
{
    if (!rix::db::Backend::onServer()) {
        db.Execute(QStringLiteral("CREATE TRIGGER ander_%1 AFTER INSERT ON %1 WHEN %2 BEGIN %3; "
                                  "END")
                       .arg(tabel, voorwaarde, insert));
        return;
    }
    db.Execute(QStringLiteral("CREATE FUNCTION ander_%1() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$BEGIN IF %2 THEN %3; END IF; RETURN NEW; END$$")
                   .arg(tabel, voorwaarde, insert));
    db.Execute(QStringLiteral("CREATE TRIGGER ander_%1 AFTER INSERT ON %1 FOR EACH ROW EXECUTE "
                              "FUNCTION ander_%1()")
                   .arg(tabel));
}

// Open items, history and ledger rows go many to a statement. A history number and a ledger
// number another workstation takes in the middle of a statement's rows: every row is written
// once, the refused ones on the next free number, those around them as they came.
TEST_F(Doorboeken, GenomenVolgnummersMiddenInEenBlok)
{
    Bedrijf b(db());
    const int n = 100;
    veleFacturen(b, n);
    anderSchrijftMee(db(), "DebHist", "NEW.HdFaktnr = 3049",
                     "INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdBedr) VALUES (600, "
                     "3050, 0, -5)");
    anderSchrijftMee(db(), "gmmut", "NEW.Rekeningnummer = '1300' AND NEW.Volgnr = 40",
                     "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                     "BedragNL, Type) VALUES ('8000', '2026-03-02', 0, 50, 0, 'C')");
    const DoorboekUitkomst uit = doorboeken(db(), leesDoorboekbestanden(db()));
    EXPECT_EQ(uit.openPosten, n);
    EXPECT_EQ(uit.mutaties, 2 * n);
    EXPECT_EQ(tellingen(), (std::array<int, 5>{0, 0, n, n + 1, 2 * n + 1}));
    EXPECT_EQ(rijen("SELECT COUNT(DISTINCT DmFaktnr) AS n, MIN(DmFaktnr) AS l, MAX(DmFaktnr) AS "
                    "h FROM Debop"),
              QStringList({"100 3001 3100"}));
    // each invoice's history once at number 0, 3050's after the other's row
    EXPECT_EQ(rijen("SELECT COUNT(*) AS n, MIN(HdFaktnr) AS l, MAX(HdFaktnr) AS h FROM DebHist "
                    "WHERE HdVolgNr = 0 AND HdBedr > 0"),
              QStringList({"99 3001 3100"}));
    EXPECT_EQ(rijen("SELECT HdVolgNr, HdBedr FROM DebHist WHERE HdFaktnr = 3050 ORDER BY "
                    "HdVolgNr"),
              QStringList({"0 -5", "1 60"}));
    // 1300: 0 .. 99 as they came; 8000: 0 .. 100 with 50 the other's, every amount once
    EXPECT_EQ(rijen("SELECT Rekeningnummer, MIN(Volgnr) AS l, MAX(Volgnr) AS h, COUNT(DISTINCT "
                    "Volgnr) AS n, COUNT(DISTINCT BedragNL) AS b, CAST(ROUND(SUM(BedragNL) * "
                    "100) AS INTEGER) AS s FROM gmmut GROUP BY Rekeningnummer ORDER BY "
                    "Rekeningnummer"),
              QStringList({"1300 0 99 100 100 605000", "8000 0 100 101 101 605000"}));
    // the rows before the refused one on the numbers they came with, the refused one on a
    // free number after the other's
    EXPECT_EQ(rijen("SELECT Volgnr, BedragNL FROM gmmut WHERE Rekeningnummer = '8000' AND Volgnr "
                    "IN (49, 50) ORDER BY Volgnr"),
              QStringList({"49 60", "50 0"}));
    EXPECT_GT(
        waarde("SELECT Volgnr FROM gmmut WHERE Rekeningnummer = '8000' AND BedragNL = 61").toInt(),
        50);
}

// A row the database refuses in the middle of a statement's rows stops the posting, and
// nothing of the rows before it stays.
TEST_F(Doorboeken, GeweigerdeRijMiddenInEenBlokLaatAllesZoalsHetWas)
{
    Bedrijf b(db());
    veleFacturen(b, 100);
    const struct {
        const char *tabel, *voorwaarde;
    } gevallen[] = {{"Debop", "NEW.DmFaktnr = 3050"}, {"DebHist", "NEW.HdFaktnr = 3050"}};
    const auto voor = tellingen();
    for (const auto& g : gevallen) {
        weigerInvoer(g.tabel, "Schijf vol", g.voorwaarde);
        try {
            doorboeken(db(), leesDoorboekbestanden(db()));
            ADD_FAILURE() << "posted past " << g.tabel;
        } catch (const DoorboekFout& e) {
            EXPECT_FALSE(e.waarschuwing()) << g.tabel;
            EXPECT_TRUE(e.melding().contains("Schijf vol")) << e.melding().toStdString();
        }
        EXPECT_EQ(tellingen(), voor) << g.tabel;
        db().Execute(QStringLiteral("DROP TRIGGER storing_%1%2")
                         .arg(QLatin1String(g.tabel),
                              rix::db::Backend::onServer()
                                  ? QStringLiteral(" ON %1").arg(QLatin1String(g.tabel))
                                  : QString()));
    }
    doorboeken(db(), leesDoorboekbestanden(db()));
    EXPECT_EQ(tellingen(), (std::array<int, 5>{0, 0, 100, 100, 200}));
}

// ---------------------------------------------------------------- the registers

TEST_F(Doorboeken, RegistersDrukkenDeRijenEnHunTotalen)
{
    Bedrijf b(db());
    tweeFacturen(b);
    b.grootboek("8000", "Omzet");
    QList<DoorbDebRij> debiteuren;
    QList<DoorbGbrRij> grootboek;
    leesDoorboekbestanden(db(), {[&](const DoorbDebRij& d) { debiteuren << d; },
                                 [&](const DoorbGbrRij& g) { grootboek << g; }});

    const auto deb = TDoorBoekDebQuickReport::maak(debiteuren, "Testbedrijf");
    ASSERT_EQ(deb.pages.size(), 1u);
    const auto& p = deb.pages[0];
    for (const char* t :
         {"Faktuurregister openstaande posten debiteuren", "Testbedrijf", "Debnr.", "Bedr. excl.",
          "Btw", "Bedr. incl.", "Bedr. vr. val", "Debiteur 600", "02-03-2026", "2026001", "100,00",
          "21,00", "121,00", "Totaal", "150,00", "31,50", "181,50"})
        EXPECT_TRUE(p.texts().contains(QString::fromUtf8(t))) << t;
    // a zero amount prints nothing: no foreign amounts here
    EXPECT_FALSE(p.texts().contains("0,00"));
    ASSERT_EQ(p.byElement("SomBtwHL").size(), 2u);
    EXPECT_EQ(p.byElement("TotaalBedrInclBtw").at(0)->text, "181,50");

    const auto gbr = TDoorboekenGbrQuickReport::maak(grootboek, {{"8000", "Omzet"}}, "Testbedrijf");
    ASSERT_EQ(gbr.pages.size(), 1u);
    const auto& g = gbr.pages[0];
    for (const char* t : {"Faktuurregister grootboekmutatie`s", "Reknr.", "RekOms.", "Bedrag",
                          "Debet", "Credit", "Omzet", "Omzet hoog", "Totaal"})
        EXPECT_TRUE(g.texts().contains(QString::fromUtf8(t))) << t;
    // rows in key order: 1300 (two debits), 1600 (two credits), 8000 (two credits)
    const auto gedrukt = [&g](const char* element) {
        QStringList uit;
        for (const auto* i : g.byElement(QString::fromLatin1(element)))
            if (!i->text.isEmpty())
                uit << i->text;
        return uit;
    };
    EXPECT_EQ(gedrukt("Debet"), QStringList({"121,00", "60,50"}));
    EXPECT_EQ(gedrukt("Credit"), QStringList({"21,00", "10,50", "100,00", "50,00"}));
    EXPECT_EQ(g.byElement("TotaalDebet").at(0)->text, "      181,50");
    EXPECT_EQ(g.byElement("TotaalCredit").at(0)->text, "      181,50");

    // empty tables: both registers print, without lines
    const auto leeg = TDoorBoekDebQuickReport::maak({}, "Testbedrijf");
    ASSERT_EQ(leeg.pages.size(), 1u);
    EXPECT_TRUE(leeg.pages[0].byElement("Debnr").empty());
    // a total prints its zero
    const auto leegGbr = TDoorboekenGbrQuickReport::maak({}, {}, "Testbedrijf");
    EXPECT_EQ(leegGbr.pages.at(0).byElement("TotaalDebet").at(0)->text, "        0,00");
}

// ---------------------------------------------------------------- the form

class DoorboekFormulier : public VerwerkFormulier
{
protected:
    void SetUp() override
    {
        VerwerkFormulier::SetUp();
        if (IsSkipped())
            return;
        Bedrijf b(db());
        tweeFacturen(b);
    }
    bool geboekt() { return tel("DoorbDeb") == 0 && tel("Debop") == 2 && tel("gmmut") == 6; }
    bool onaangeroerd()
    {
        return tel("DoorbDeb") == 2 && tel("DoorbGbr") == 6 && tel("gmmut") == 0;
    }
};

TEST_F(DoorboekFormulier, PrinterDruktBeideRegistersEnBoektNaJa)
{
    rix::test::PrintCapture prints;
    TestResponder responder;
    TDoorBoekenForm form;
    EXPECT_EQ(form.windowTitle(), "Importeren vanuit fakturering");
    EXPECT_TRUE(form.PrinterRadioButton->isChecked());
    EXPECT_FALSE(form.hasCloseBox());

    responder.answer(Button::No, "Doorboeken?");
    form.AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_TRUE(prints.jobs()[0].document.pages.at(0).texts().contains(
        "Faktuurregister openstaande posten debiteuren"));
    EXPECT_TRUE(prints.jobs()[1].document.pages.at(0).texts().contains(
        "Faktuurregister grootboekmutatie`s"));
    EXPECT_TRUE(onaangeroerd());

    responder.answer(Button::Yes, "Doorboeken?");
    form.AfdrukBitBtn->click();
    EXPECT_EQ(prints.jobs().size(), 4);
    EXPECT_TRUE(geboekt());
    EXPECT_TRUE(form.AfdrukBitBtn->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DoorboekFormulier, MisluktRegisterBoektNietsEnVraagtNiets)
{
    rix::test::PrintCapture prints;
    TestResponder responder;
    TDoorBoekenForm form;
    struct Geval {
        PrintResult uitkomst;
        const char* melding; // empty: none
    } gevallen[] = {{PrintResult::Failed, "Afdrukken is mislukt."},
                    {PrintResult::NoPrinter, ""}, // the PDF file offered in its place: cancelled
                    {PrintResult::Cancelled, ""}};
    for (const Geval& g : gevallen) {
        prints.failWith(g.uitkomst);
        if (g.uitkomst == PrintResult::NoPrinter)
            responder.chooseFile(QString());
        if (*g.melding)
            responder.answer(Button::OK, QString::fromUtf8(g.melding));
        form.AfdrukBitBtn->click();
        EXPECT_TRUE(onaangeroerd());
    }
    // only the first register was tried each time
    EXPECT_EQ(prints.jobs().size(), 3);
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.fileRequests().size(), 1);
    EXPECT_TRUE(form.AfdrukBitBtn->isEnabled());
}

// Without a printer both registers go to PDF files, and then the posting is asked and made.
TEST_F(DoorboekFormulier, ZonderPrinterGaanDeRegistersNaarPdfEnWordtErGeboekt)
{
    rix::test::PrintCapture prints;
    prints.failWith(PrintResult::NoPrinter).failWith(PrintResult::NoPrinter);
    TestResponder responder;
    const QStringList bestanden{dir.file("debiteuren.pdf"), dir.file("grootboek.pdf")};
    for (const QString& b : bestanden)
        responder.chooseFile(b).answer(Button::OK, "Het document is opgeslagen als PDF-bestand:\r" +
                                                       QDir::toNativeSeparators(b));
    responder.answer(Button::Yes, "Doorboeken?");
    TDoorBoekenForm form;
    form.AfdrukBitBtn->click();
    EXPECT_EQ(responder.messages().size(), 3);
    for (const QString& b : bestanden)
        EXPECT_TRUE(QFile::exists(b)) << b.toStdString();
    EXPECT_TRUE(geboekt());
}

TEST_F(DoorboekFormulier, SchermToontBeideEnBoektNiets)
{
    rix::test::PrintCapture prints;
    TestResponder responder;
    QStringList getoond;
    const auto sluit = [&getoond](QDialog* d) {
        getoond << d->windowTitle();
        return int(QDialog::Rejected);
    };
    responder.onModal("PreviewDialog", sluit).onModal("PreviewDialog", sluit);
    TDoorBoekenForm form;
    form.SchermRadioButton->setChecked(true);
    form.AfdrukBitBtn->click();
    EXPECT_EQ(getoond.size(), 2);
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_TRUE(onaangeroerd());
}

TEST_F(DoorboekFormulier, DubbeleFactuurIsEenWaarschuwing)
{
    rix::test::PrintCapture prints;
    TestResponder responder;
    Bedrijf(db()).openPostDebiteur(600, 2026001, Dag1, 121.00);
    responder.answer(Button::Yes, "Doorboeken?")
        .answer(Button::OK, "Faktuurkode 2026001 komt al een keer voor");
    TDoorBoekenForm form;
    form.AfdrukBitBtn->click();
    ASSERT_EQ(responder.messages().size(), 2);
    EXPECT_EQ(responder.messages()[1].type, MsgType::Warning);
    EXPECT_TRUE(responder.messages()[1].text.endsWith("Er is niets doorgeboekt."));
    EXPECT_EQ(tel("DoorbDeb"), 2);
    EXPECT_EQ(tel("gmmut"), 0);
}

// A row whose book year, journal or period is none, or whose invoice date is no date, does not
// go into the books: the posting refuses with every such row named, and the form says so before
// it prints a register.
TEST_F(DoorboekFormulier, OngeldigeBoekingenWordenGeweigerdVoorHetAfdrukken)
{
    db().Execute("UPDATE DoorbGbr SET Periode = 13 WHERE Rekeningnummer = '8000'");
    db().Execute("UPDATE DoorbGbr SET Boekjaar = 0, Dagboekkode = NULL WHERE Rekeningnummer = "
                 "'1600' AND Periode = 4");
    db().Execute("UPDATE DoorbDeb SET FaktDatum = NULL WHERE Faktnr = 2026002");
    const QString melding = "Deze regels kunnen niet worden doorgeboekt:\r"
                            "Faktuur 2026002 van debiteur 601: geen geldige factuurdatum\r"
                            "Rekening 1600: boekjaar \"0\", dagboek \"\"\r"
                            "Rekening 8000: periode \"13\"\r"
                            "Rekening 8000: periode \"13\"\r"
                            "Er is niets doorgeboekt.";
    try {
        doorboeken(db(), leesDoorboekbestanden(db()));
        FAIL() << "posted";
    } catch (const DoorboekFout& e) {
        EXPECT_TRUE(e.waarschuwing());
        EXPECT_EQ(e.melding(), melding);
    }
    rix::test::PrintCapture prints;
    TestResponder responder;
    TDoorBoekenForm form;
    responder.answer(Button::OK, melding);
    form.AfdrukBitBtn->click();
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_TRUE(onaangeroerd());
}

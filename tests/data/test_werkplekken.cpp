// Two workstations changing one booking and numbering invoices in one journal: the record
// lock of "&Wijzigen", the save's check that the booking is still stored as it was read, and
// automatic invoice numbers that never repeat. On SQLite and on the run's server.
#include "data/boekingopslag.h"
#include "data/journaalteller.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "support/tweedewerkplek.h"
#include "werkplek_fixture.h"

#include <QFile>
#include <QThread>
#include <utility>

using rix::data::BoekingOpslag;
using rix::data::BoekingVerouderd;
using rix::data::FaktuurnummerBezet;
using rix::data::InvoerLid;
using rix::data::JournaalTeller;

namespace
{

constexpr InvoerLid Verkoop = InvoerLid::Verkoop;

rix::db::Field& veld(rix::db::DataSet* t, const char* naam)
{
    return *t->FieldByName(QLatin1String(naam));
}

// Booking 1 of 100,00 with one line, stored.
void boekingEen(rix::test::Bedrijf& b)
{
    b.verkoopfactuur({10, 2024, 3}, 1, 1200, 1, QDate(2024, 3, 1), 100.00).regel("8000", 100.00);
}

// One round of "&Wijzigen" on booking 1: header and line up by 10,00 from what the screen
// shows, then save. The amount it started from, or -1 when the other workstation holds it.
double verhoog(THoofddatamodule& dm)
{
    rix::db::Table* h = dm.Inboekenverkoophoofdtabel;
    rix::db::Table* r = dm.InboekenverkoopRegeltabel;
    h->Locate(QStringLiteral("Mutatienr"), 1);
    try {
        dm.Opslag().BeginWijzigen(Verkoop);
    } catch (const rix::db::RecordLockedError&) {
        return -1;
    }
    const double was = veld(h, "BedragV").AsFloat();
    h->Edit();
    veld(h, "BedragV").SetAsFloat(was + 10);
    h->Post();
    r->First();
    r->Edit();
    veld(r, "BedragV").SetAsFloat(veld(r, "BedragV").AsFloat() + 10);
    r->Post();
    dm.Opslag().Opslaan(Verkoop);
    return was;
}

// Rounds of verhoog(): how many saved, and how many met the other workstation (the booking
// held by it, or changed by it since this side's last save).
struct Verhogingen {
    int gelukt = 0;
    int ontmoet = 0;
};
Verhogingen verhoogRondes(THoofddatamodule& dm, int rondes)
{
    Verhogingen v;
    double vorige = -1; // what this side saved last
    for (int i = 0; i < rondes; ++i) {
        const double was = verhoog(dm);
        if (was < 0 || (vorige >= 0 && was != vorige))
            ++v.ontmoet;
        if (was >= 0) {
            ++v.gelukt;
            vorige = was + 10;
        }
    }
    return v;
}

// A new sales invoice with the journal's proposed number, as the screen enters it: a number
// taken meanwhile is refused and the next proposal taken; a booking number taken meanwhile
// is entered again. `wie` goes in the description: whose booking it is. The tries it took.
int nieuweFactuur(THoofddatamodule& dm, const QString& wie)
{
    rix::db::Database& db = *dm.RixDatabase;
    rix::db::Table* h = dm.Inboekenverkoophoofdtabel;
    rix::db::Table* r = dm.InboekenverkoopRegeltabel;
    auto voorstel = [&db] {
        return *JournaalTeller::Voorstel(db, 10, JournaalTeller::Soort::Faktuur);
    };
    for (int poging = 1; poging < 1000; ++poging) {
        if (h->State() == rix::db::DataSetState::Browse && !h->UpdatesPending()) {
            h->Append();
            veld(h, "Faktuurnummer").SetAsInteger(voorstel());
            veld(h, "Debiteurnummer").SetAsInteger(1200);
            veld(h, "BedragV").SetAsFloat(100);
            veld(h, "Omschrijving").SetAsString(wie);
            h->Post();
            r->Append();
            veld(r, "RekeningNummer").SetAsString(QStringLiteral("8000"));
            veld(r, "BedragV").SetAsFloat(100);
            r->Post();
            QThread::usleep(QRandomGenerator::global()->bounded(2000)); // the user types
        }
        try {
            dm.Opslag().Opslaan(Verkoop);
            return poging;
        } catch (const FaktuurnummerBezet&) {
            h->Edit();
            veld(h, "Faktuurnummer").SetAsInteger(voorstel());
            h->Post();
        } catch (const rix::db::KeyViolationError&) {
            dm.Opslag().Annuleren(Verkoop);
            h->Refresh();
        }
    }
    throw std::runtime_error("geen vrij nummer");
}

// Each side's bookings (by description, see nieuweFactuur) are numbered among the other's: the
// lowest `kolom` of either lies below the highest of the other. Empty when so, else the ranges.
QString doorElkaar(rix::db::Database& db, const QString& kolom)
{
    auto bereik = [&](const char* wie) {
        rix::db::Statement q(db, QStringLiteral("SELECT MIN(%1) AS a, MAX(%1) AS b FROM vrkpboek "
                                                "WHERE Omschrijving = ?")
                                     .arg(kolom));
        q.exec({QString::fromLatin1(wie)});
        const std::pair<int, int> uit =
            q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{0, 0};
        q.finish();
        return uit;
    };
    const auto [a1, a2] = bereik("Eerste");
    const auto [b1, b2] = bereik("Ander");
    if (a1 < b2 && b1 < a2)
        return {};
    return QStringLiteral("%1 %2-%3, ander %4-%5").arg(kolom).arg(a1).arg(a2).arg(b1).arg(b2);
}

} // namespace

// ---- the other workstation (skipped in a normal run)

TEST_F(WerkplekAnderTest, WijzigtNaDeEerste)
{
    // shows booking 1 as it was, is refused while the first holds it, then changes it
    const QString map = extra();
    dm->Inboekenverkoophoofdtabel->Locate(QStringLiteral("Mutatienr"), 1);
    QString uit;
    try {
        dm->Opslag().BeginWijzigen(Verkoop);
        uit = QStringLiteral("VRIJ");
    } catch (const rix::db::RecordLockedError& e) {
        uit = QStringLiteral("BEZET ") + e.user();
    }
    QFile(map + QStringLiteral("/bezet")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(
        rix::test::wachtTot([&] { return QFileInfo::exists(map + QStringLiteral("/verder")); },
                            "the first workstation to save"));
    dm->Opslag().BeginWijzigen(Verkoop);
    uit += u' ' + veld(dm->InboekenverkoopRegeltabel, "BedragV").AsString();
    dm->Opslag().Annuleren(Verkoop);
    resultaat(uit);
}

TEST_F(WerkplekAnderTest, VerhoogtInEenLus)
{
    gereed();
    const Verhogingen v = verhoogRondes(*dm, extra().toInt());
    resultaat(QStringLiteral("%1 %2").arg(v.gelukt).arg(v.ontmoet));
}

TEST_F(WerkplekAnderTest, Facturen)
{
    int pogingen = 0;
    const int aantal = extra().toInt();
    gereed();
    for (int i = 0; i < aantal; ++i)
        pogingen += nieuweFactuur(*dm, QStringLiteral("Ander"));
    resultaat(QString::number(pogingen));
}

// ---- the first workstation

TEST_F(WerkplekTest, TweedeKrijgtDeHouderEnBegintBijDeOpgeslagenRegels)
{
    boekingEen(*b);
    openVerkoop();
    rix::db::Session::SetUserName(QStringLiteral("Jansen"));
    dm->Opslag().BeginWijzigen(Verkoop);
    QProcess* ander = startAnder(QStringLiteral("WijzigtNaDeEerste"), dir.path());
    ASSERT_TRUE(
        rix::test::wachtTot([&] { return QFileInfo::exists(dir.file(QStringLiteral("bezet"))); },
                            "the other workstation to try the booking"));
    rix::db::Table* r = dm->InboekenverkoopRegeltabel;
    rix::db::Table* h = dm->Inboekenverkoophoofdtabel;
    h->Edit();
    veld(h, "BedragV").SetAsFloat(150);
    h->Post();
    r->Edit();
    veld(r, "BedragV").SetAsFloat(150);
    r->Post();
    EXPECT_EQ(dm->Opslag().Opslaan(Verkoop), QString());
    EXPECT_FALSE(dm->Opslag().InBewerking(Verkoop));
    QFile(dir.file(QStringLiteral("verder"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(uitkomst(ander).toStdString(), "BEZET Jansen 150");
    rix::db::Session::SetUserName(QString());
}

TEST_F(WerkplekTest, TweeWerkplekkenVerliezenGeenWijziging)
{
    boekingEen(*b);
    openVerkoop();
    const int rondes = rix::test::werkplekRondes(100);
    QProcess* ander = startAnder(QStringLiteral("VerhoogtInEenLus"), QString::number(rondes));
    ASSERT_TRUE(wachtOpAnder(ander)) << uitkomst(ander).toStdString();
    const Verhogingen hier = verhoogRondes(*dm, rondes);
    const QStringList daar = uitkomst(ander).split(u' ');
    const int gelukt = hier.gelukt + daar.value(0).toInt();
    const double kop = opgeslagen(QStringLiteral("SELECT BedragV FROM vrkpboek")).toDouble();
    const double regels =
        opgeslagen(QStringLiteral("SELECT SUM(BedragV) AS s FROM vrkpbkrg")).toDouble();
    const int verloren = (100 + 10 * gelukt - int(kop)) / 10;
    EXPECT_GT(gelukt, 0);
    // both sides ran at once: one of them met the other's hold or change
    if (rondes >= 20) {
        EXPECT_GT(hier.ontmoet + daar.value(1).toInt(), 0)
            << "the two workstations never met in " << rondes << " rounds each";
    }
    EXPECT_EQ(verloren, 0) << gelukt << " wijzigingen opgeslagen, de kop staat op " << kop;
    EXPECT_EQ(regels, kop) << "de boeking is uit balans";
    EXPECT_EQ(opgeslagen(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpbkrg")).toInt(), 1);
}

// What another workstation did to booking 1 while this one changed it, and whether the save
// found it gone or changed; nothing of this one's change is written.
TEST_F(WerkplekTest, OpslaanWeigertEenBoekingDieIntussenVeranderde)
{
    struct Geval {
        const char* naam;
        QStringList sql;
        bool vastgehouden; // "&Wijzigen" took the booking before
        bool weg;
    };
    const QList<Geval> gevallen{
        {"verwerkt", {"DELETE FROM vrkpbkrg", "DELETE FROM vrkpboek"}, true, true},
        {"verwerkt zonder slot", {"DELETE FROM vrkpbkrg", "DELETE FROM vrkpboek"}, false, true},
        {"regel gewijzigd", {"UPDATE vrkpbkrg SET BedragV = 130"}, true, false},
        {"regel erbij",
         {"INSERT INTO vrkpbkrg (Dagboekkode, Boekjaar, Periode, Mutatienr, "
          "Mutatievolgnr, RekeningNummer, BedragV) VALUES (10, 2024, 3, 1, 2, "
          "'8000', 5)"},
         true,
         false},
        {"kop gewijzigd", {"UPDATE vrkpboek SET Omschrijving = 'Anders'"}, true, false},
    };
    rix::db::Database ander;
    ander.SetPath(rix::sys::Paths::companyFolder(1));
    ander.Open();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        db().Execute(QStringLiteral("DELETE FROM vrkpbkrg"));
        db().Execute(QStringLiteral("DELETE FROM vrkpboek"));
        boekingEen(*b);
        openVerkoop();
        rix::db::Table* h = dm->Inboekenverkoophoofdtabel;
        rix::db::Table* r = dm->InboekenverkoopRegeltabel;
        h->Refresh();
        r->Refresh();
        if (g.vastgehouden)
            dm->Opslag().BeginWijzigen(Verkoop);
        for (const QString& sql : g.sql)
            ander.Execute(sql);
        auto regels = [&ander] {
            return QStringLiteral("%1 %2").arg(
                ander.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpbkrg")).toString(),
                ander.SelectValue(QStringLiteral("SELECT SUM(BedragV) AS s FROM vrkpbkrg"))
                    .toString());
        };
        const QString voor = regels();
        h->Edit();
        veld(h, "BedragV").SetAsFloat(180);
        h->Post();
        r->Edit();
        veld(r, "BedragV").SetAsFloat(80);
        r->Post();
        r->Append();
        veld(r, "RekeningNummer").SetAsString(QStringLiteral("8000"));
        veld(r, "BedragV").SetAsFloat(100);
        r->Post();
        try {
            dm->Opslag().Opslaan(Verkoop);
            ADD_FAILURE() << "opgeslagen";
        } catch (const BoekingVerouderd& e) {
            EXPECT_EQ(e.weg(), g.weg);
            EXPECT_EQ(e.code(),
                      (g.weg ? BoekingOpslag::VerwerktTekst : BoekingOpslag::GewijzigdTekst)(
                          QStringLiteral("1 (dagboek 10, boekjaar 2024, periode 3)")));
        }
        EXPECT_EQ(regels().toStdString(), voor.toStdString()) << "er is toch geschreven";
        dm->Opslag().Annuleren(Verkoop);
        EXPECT_FALSE(dm->Opslag().InBewerking(Verkoop));
    }
}

TEST_F(WerkplekTest, VerwijderenWeigertEenVerwerkteBoeking)
{
    boekingEen(*b);
    openVerkoop();
    db().Execute(QStringLiteral("DELETE FROM vrkpbkrg"));
    db().Execute(QStringLiteral("DELETE FROM vrkpboek"));
    EXPECT_THROW(dm->Opslag().Verwijderen(Verkoop), BoekingVerouderd);
    EXPECT_FALSE(dm->Opslag().InBewerking(Verkoop));
}

TEST_F(WerkplekTest, OpslaanMaaktDeVerdwenenBatchrij)
{
    boekingEen(*b);
    openVerkoop();
    db().Execute(QStringLiteral("DELETE FROM vrkphfd")); // processing emptied the period
    rix::db::Table* h = dm->Inboekenverkoophoofdtabel;
    h->Append();
    veld(h, "Mutatienr").SetAsInteger(2);
    veld(h, "Faktuurnummer").SetAsInteger(2);
    h->Post();
    EXPECT_EQ(dm->Opslag().Opslaan(Verkoop), QString());
    EXPECT_EQ(b->aantal(QStringLiteral("vrkphfd")), 1);
    // a batch row that is there stays as it is
    db().Execute(QStringLiteral("UPDATE vrkphfd SET Afgedrukt = 'J'"));
    h->Append();
    veld(h, "Mutatienr").SetAsInteger(3);
    veld(h, "Faktuurnummer").SetAsInteger(3);
    h->Post();
    dm->Opslag().Opslaan(Verkoop);
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Afgedrukt FROM vrkphfd")).toString(),
              QStringLiteral("J"));
}

TEST_F(WerkplekTest, FaktuurnummerInGebruikWordtGeweigerdEnDeTellerSchuiftDoor)
{
    // another workstation stored invoices 1 to 3 and 7; the counter still says 0
    for (int n : {1, 2, 3, 7})
        b->verkoopfactuur({10, 2024, 3}, n, 1200, n, QDate(2024, 3, 1), 100.00);
    openVerkoop();
    rix::db::Table* h = dm->Inboekenverkoophoofdtabel;
    auto nieuw = [&](int mutatienr, int faktuur) {
        h->Append();
        veld(h, "Mutatienr").SetAsInteger(mutatienr);
        veld(h, "Faktuurnummer").SetAsInteger(faktuur);
        h->Post();
        dm->Opslag().Opslaan(Verkoop);
    };
    try {
        nieuw(10, 1);
        ADD_FAILURE() << "opgeslagen";
    } catch (const FaktuurnummerBezet& e) {
        EXPECT_EQ(e.code(),
                  QStringLiteral("Faktuurnummer komt al een keer voor!\rProbeer opnieuw!"));
    }
    dm->Opslag().Annuleren(Verkoop);
    EXPECT_EQ(b->aantal(QStringLiteral("vrkpboek")), 4);
    // past the numbers in use without a gap; 7 stands alone
    EXPECT_EQ(teller(10, "LaatsteFaktuurnummer"), 3);
    EXPECT_EQ(*JournaalTeller::Voorstel(db(), 10, JournaalTeller::Soort::Faktuur), 4);

    struct Stap {
        int faktuur;
        int teller; // afterwards
    };
    // 6 closes the gap up to 7, 8 up to 9; a number past a gap moves nothing
    int mutatienr = 11;
    for (const Stap s : {Stap{4, 4}, Stap{5, 5}, Stap{6, 7}, Stap{9, 7}, Stap{8, 9}}) {
        SCOPED_TRACE(s.faktuur);
        nieuw(mutatienr++, s.faktuur);
        EXPECT_EQ(teller(10, "LaatsteFaktuurnummer"), s.teller);
    }
    // a booking changed with the number it had is no clash, and the counter never goes back
    h->Locate(QStringLiteral("Mutatienr"), 2);
    dm->Opslag().BeginWijzigen(Verkoop);
    h->Edit();
    veld(h, "Omschrijving").SetAsString(QStringLiteral("Gewijzigd"));
    h->Post();
    EXPECT_EQ(dm->Opslag().Opslaan(Verkoop), QString());
    EXPECT_EQ(teller(10, "LaatsteFaktuurnummer"), 9);
}

TEST_F(WerkplekTest, TweeWerkplekkenNummerenFacturenZonderDubbele)
{
    openVerkoop();
    const int aantal = rix::test::werkplekRondes(150);
    // the other enters in period 4 of the same journal: its booking numbers are its own,
    // the invoice numbers are the journal's
    QProcess* ander = startAnder(QStringLiteral("Facturen"), QString::number(aantal), 4);
    ASSERT_TRUE(wachtOpAnder(ander)) << uitkomst(ander).toStdString();
    int gemaakt = 0;
    for (; gemaakt < aantal; ++gemaakt)
        nieuweFactuur(*dm, QStringLiteral("Eerste"));
    const QString pogingen = uitkomst(ander);
    const int boekingen = opgeslagen(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpboek")).toInt();
    const int nummers =
        opgeslagen(QStringLiteral("SELECT COUNT(DISTINCT Faktuurnummer) AS n FROM vrkpboek"))
            .toInt();
    const int mutatienrs =
        opgeslagen(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT DISTINCT Periode, "
                                  "Mutatienr FROM vrkpboek) AS b"))
            .toInt();
    const int hoogste =
        opgeslagen(QStringLiteral("SELECT MAX(Faktuurnummer) AS n FROM vrkpboek")).toInt();
    EXPECT_EQ(gemaakt, aantal);
    EXPECT_EQ(boekingen, 2 * aantal);
    if (aantal >= 20) {
        rix::db::Database vers;
        vers.SetPath(rix::sys::Paths::companyFolder(1));
        vers.Open();
        EXPECT_EQ(doorElkaar(vers, QStringLiteral("Faktuurnummer")).toStdString(), "")
            << "the two workstations did not number at once";
    }
    EXPECT_EQ(boekingen - nummers, 0)
        << "dubbele faktuurnummers; pogingen " << pogingen.toStdString();
    EXPECT_EQ(boekingen - mutatienrs, 0) << "dubbele mutatienummers";
    EXPECT_EQ(hoogste, boekingen);
    EXPECT_EQ(opgeslagen(QStringLiteral("SELECT LaatsteFaktuurnummer FROM dagbkn WHERE Kode = 10"))
                  .toInt(),
              hoogste);
    EXPECT_EQ(opgeslagen(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpbkrg")).toInt(), boekingen);
}

// Both enter sales invoices in one period with automatic numbers: a number the other stored
// first is a clash once, never a counter that stays behind. Every booking has a number of its
// own, without a gap, and the booking counter stands on the highest.
TEST_F(WerkplekTest, TweeWerkplekkenInEenPeriodeHoudenDeBoekingtellerBij)
{
    openVerkoop();
    const int aantal = rix::test::werkplekRondes(150);
    QProcess* ander = startAnder(QStringLiteral("Facturen"), QString::number(aantal), 3);
    ASSERT_TRUE(wachtOpAnder(ander)) << uitkomst(ander).toStdString();
    int gemaakt = 0;
    for (; gemaakt < aantal; ++gemaakt)
        nieuweFactuur(*dm, QStringLiteral("Eerste"));
    uitkomst(ander);
    const int boekingen = opgeslagen(QStringLiteral("SELECT COUNT(*) AS n FROM vrkpboek")).toInt();
    EXPECT_EQ(gemaakt, aantal);
    EXPECT_EQ(boekingen, 2 * aantal);
    if (aantal >= 20) {
        rix::db::Database vers;
        vers.SetPath(rix::sys::Paths::companyFolder(1));
        vers.Open();
        EXPECT_EQ(doorElkaar(vers, QStringLiteral("Mutatienr")).toStdString(), "")
            << "the two workstations did not enter at once";
    }
    EXPECT_EQ(
        opgeslagen(QStringLiteral("SELECT COUNT(DISTINCT Mutatienr) AS n FROM vrkpboek")).toInt(),
        boekingen);
    EXPECT_EQ(opgeslagen(QStringLiteral("SELECT MAX(Mutatienr) AS n FROM vrkpboek")).toInt(),
              boekingen);
    EXPECT_EQ(
        opgeslagen(QStringLiteral("SELECT Laatstevolgnr FROM dagbkn WHERE Kode = 10")).toInt(),
        boekingen);
}

// Processing a sales period while another workstation keeps entering in it: the clean-up
// never removes the period row under a booking being saved, every booking is processed
// once. On SQLite and on the run's server.
#include "data/boekingopslag.h"
#include "data/journaalteller.h"
#include "data/werkplek_fixture.h"
#include "entry/inbfakt1_regels.h"
#include "platform/db/table.h"
#include "processing/processing.h"
#include "processing/verwbasis_regels.h"
#include "processing/verwinkvrk_regels.h"

#include <QElapsedTimer>

using rix::entry::ZoekOfMaakBatch;

using rix::data::InvoerLid;
using rix::data::JournaalTeller;
using namespace rix::processing;

namespace
{

rix::db::Field& veld(rix::db::DataSet* t, const char* naam)
{
    return *t->FieldByName(QLatin1String(naam));
}

// One sales invoice as the screen enters it, with the journal's next invoice number; a
// number taken meanwhile starts it over.
bool boek(THoofddatamodule& dm)
{
    rix::db::Database& db = *dm.RixDatabase;
    rix::db::Table* h = dm.Inboekenverkoophoofdtabel;
    rix::db::Table* r = dm.InboekenverkoopRegeltabel;
    for (int poging = 0; poging < 100; ++poging) {
        h->Refresh(); // what processing left of the period
        h->Append();
        veld(h, "Faktuurnummer")
            .SetAsInteger(*JournaalTeller::Voorstel(db, 10, JournaalTeller::Soort::Faktuur));
        veld(h, "Debiteurnummer").SetAsInteger(1200);
        veld(h, "BedragV").SetAsFloat(100);
        h->Post();
        r->Append();
        veld(r, "RekeningNummer").SetAsString(QStringLiteral("8000"));
        veld(r, "BedragV").SetAsFloat(100);
        r->Post();
        try {
            dm.Opslag().Opslaan(InvoerLid::Verkoop);
            return true;
        } catch (const rix::data::FaktuurnummerBezet&) {
        } catch (const rix::db::KeyViolationError&) {
        }
        dm.Opslag().Annuleren(InvoerLid::Verkoop);
        h->Refresh();
    }
    return false;
}

} // namespace

class WerkplekVerwerkTest : public WerkplekTest
{
protected:
    void SetUp() override
    {
        rix::processing::registerTables(); // the company gets the processing tables too
        WerkplekTest::SetUp();
    }
};

TEST_F(WerkplekAnderTest, BoektInDePeriode)
{
    // the journal selection: the period row, made anew when processing removed it already
    ZoekOfMaakBatch(*dm->Inbverkperdagboektabel, 10, 2024, 3);
    int geboekt = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < extra().toInt() && t.elapsed() < 240000; ++i)
        geboekt += boek(*dm) ? 1 : 0;
    resultaat(QString::number(geboekt));
}

TEST_F(WerkplekVerwerkTest, VerwerkenNaastInvoerVerliestGeenBoeking)
{
    b->balansrekening("1600", "Debiteuren");
    db().Execute(QStringLiteral("UPDATE dagbkn SET GBRnummer = '1600', Afkorting = 'VRK' WHERE "
                                "Kode = 10"));
    db().Execute(QStringLiteral("INSERT INTO vrkphfd (Dagboekkode, Boekjaar, Periode, Afgedrukt) "
                                "VALUES (10, 2024, 3, 'J')"));
    const int aantal = 1000;
    QProcess* ander = startAnder(QStringLiteral("BoektInDePeriode"), QString::number(aantal));

    InkoopVerkoopVerwerking verwerking(db(), InkoopVerkoopVerwerking::Verkoop, QString());
    const Journaalperiode periode{10, 2024, 3, QStringLiteral("Verkoop")};
    QStringList meldingen;
    const Vragen vragen{
        [&](const Melding& m) { meldingen << m.tekst; },
        [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
        [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); }};
    auto tel = [this](const char* sql) {
        rix::db::Transaction lezen(db()); // as stored now
        const int n = db().SelectValue(QLatin1String(sql)).toInt();
        lezen.Commit();
        return n;
    };
    const char* zonderBatch =
        "SELECT COUNT(*) AS n FROM vrkpboek b WHERE NOT EXISTS (SELECT 1 FROM vrkphfd p WHERE "
        "p.Dagboekkode = b.Dagboekkode AND p.Boekjaar = b.Boekjaar AND p.Periode = b.Periode)";
    int rondes = 0, zonderBatchrij = 0;
    bool klaar = false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300000) {
        klaar = klaar || ander->waitForFinished(0) || ander->state() == QProcess::NotRunning;
        zonderBatchrij += tel(zonderBatch);
        // the list offers the periods that have a row and bookings
        if (tel("SELECT COUNT(*) AS n FROM vrkphfd") > 0) {
            verwerkPeriode(db(), verwerking, periode, vragen);
            ++rondes;
        }
        if (klaar && tel("SELECT COUNT(*) AS n FROM vrkpboek") == 0)
            break;
        if (klaar && tel(zonderBatch) > 0)
            break; // never offered again
    }
    const int geboekt = uitkomst(ander).toInt();
    EXPECT_EQ(geboekt, aantal);
    EXPECT_GT(rondes, 1);
    EXPECT_EQ(zonderBatchrij, 0) << "boekingen zonder batchrij";
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM vrkpboek"), 0)
        << "niet verwerkt: " << meldingen.value(0).toStdString();
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM vrkpbkrg"), 0) << "regels zonder boeking";
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM HmHfVkIk"), geboekt) << "niet precies eenmaal";
    EXPECT_EQ(tel("SELECT COUNT(DISTINCT Faktuurnummer) AS n FROM HmHfVkIk"), geboekt);
    EXPECT_EQ(tel("SELECT COUNT(*) AS n FROM Debop"), geboekt);
}

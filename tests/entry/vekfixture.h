#pragma once
// Sales or purchase entry under variant "4" with the till's store vek.sqlite in a scratch
// folder that the company's VEKDirectory names: receipts seeded in one line each, and the
// marks read back through a connection of the test's own.
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/myerrors.h"
#include "entry/entry.h"
#include "entry/vekbon_regels.h"
#include "inbfakt_fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QDir>

class VekTest : public FaktuurTest
{
protected:
    void SetUp() override
    {
        rix::entry::registerTables(); // before the company is made
        FaktuurTest::SetUp();
        VariantKode = QStringLiteral("4");
        vekMap = dir.file(QStringLiteral("vek"));
        QDir().mkpath(vekMap);
        store.SetPath(vekMap);
        store.SetFileName(QStringLiteral("vek.sqlite"));
        store.Open();
        for (const char* t : {"WiBon", "GrBon", "CTGR"})
            store.CreateTable(QLatin1String(t));
        store.Execute(QStringLiteral("INSERT INTO CTGR (Kode, omschrijving) VALUES (3, 'Horeca')"));
        dm->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET VEKDirectory = ? WHERE Nummer = 1"), {vekMap});
        b->kostenplaats(345678, QStringLiteral("Project Noord"))
            .kostenplaats(123456, QStringLiteral("Project Zuid"))
            .grootboek("8100", "Omzet laag")
            .grootboek("5000", "Inkoop");
    }
    void TearDown() override
    {
        sluitKoppeling();
        store.Close();
        VariantKode.clear();
        FaktuurTest::TearDown();
    }

    // The account receipts carry by default: sales as a number, purchase as text.
    static constexpr const char* Rekening = "8000";

    // A white receipt of relation 1200 (of the member's side) and 121,00 / 100,00.
    void witBon(int nr, const QVariantMap& extra = {}, bool verkoop = true)
    {
        QVariantMap v = verkoop ? QVariantMap{{"DebNr", 1200},
                                              {"DebRekNr", 8000},
                                              {"DebCatKod", 3},
                                              {"DebBedNL", 121.0},
                                              {"DebValBed", 121.0}}
                                : QVariantMap{{"CreNr", 1200},
                                              {"CreRekNr", "8000"},
                                              {"CreCatKod", 3},
                                              {"CreBedNL", 121.0},
                                              {"CreValBed", 121.0}};
        v.insert(QStringLiteral("Bonnummer"), nr);
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        voegToe(QStringLiteral("WiBon"), v);
    }
    void groenBon(int nr, const QVariantMap& extra = {})
    {
        QVariantMap v{{"Bonnummer", nr},
                      {"CreNr", 1200},
                      {"RekeningNr", "8000"},
                      {"BedragNl", 121.0},
                      {"ValutaBedrag", 121.0}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        voegToe(QStringLiteral("GrBon"), v);
    }
    // A receipt of the member: white of the entry's own side, or green.
    void bon(const BonLid& l, int nr, const QVariantMap& extra = {})
    {
        &l == &GroeneBon() ? groenBon(nr, extra) : witBon(nr, extra, l.verkoop);
    }
    void voegToe(const QString& tabel, const QVariantMap& v)
    {
        QStringList namen, vragen;
        QVariantList waarden;
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            namen << it.key();
            vragen << QStringLiteral("?");
            waarden << it.value();
        }
        store.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabel, namen.join(u','), vragen.join(u',')),
                      waarden);
    }
    // The mark of a receipt as stored: booked currency amount, home amount, document.
    QVariantList merk(const BonLid& l, int nr)
    {
        rix::db::Statement q(store,
                             QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE Bonnummer = ?")
                                 .arg(QLatin1String(l.bonValutaW), QLatin1String(l.bonThuisW),
                                      QLatin1String(l.bonBoekstuk), QLatin1String(l.bonTabel)));
        if (!q.exec({nr}).next())
            return {0.0};
        QVariantList uit;
        for (int i = 0; i < 3; ++i)
            uit << (q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toDouble()));
        return uit;
    }
    static QVariantList leeg() { return {QVariant(), QVariant(), QVariant()}; }
    static QVariantList gemerkt(double valuta, double thuis, int boekstuk)
    {
        return {valuta, thuis, double(boekstuk)};
    }

    // The link component of the member (white of the entry's side, or green).
    BonRegels& regelsVan(const BonLid& l)
    {
        return &l == &GroeneBon() ? *koppeling->GroenRegels : *koppeling->WitRegels;
    }
    // The members the entry form offers.
    QList<const BonLid*> leden() const
    {
        if (lid->verkoop)
            return {&WitVerkoopBon()};
        return {&WitInkoopBon(), &GroeneBon()};
    }

    // A new booking of relation 1200, invoice 500, 121,00 in home currency, with one line.
    void nieuweBoeking(const char* rekening = "8000", int faktuurnummer = 500)
    {
        hoofd().Append();
        h(lid->relatieVeld).SetAsInteger(1200);
        h("Faktuurnummer").SetAsInteger(faktuurnummer);
        h("BedragV").SetAsFloat(121);
        regel(rekening, 121);
    }
    void regel(const char* rekening, double bedrag)
    {
        regels().Append();
        r("RekeningNummer").SetAsString(QLatin1String(rekening));
        r("BedragV").SetAsFloat(bedrag);
        regels().Post();
    }
    // Links receipt nr to the current line.
    void koppel(const BonLid& l, int nr)
    {
        rix::db::Table& t = regelsVan(l).Links;
        t.Append();
        try {
            t.FieldByName(QStringLiteral("Bonnummer"))->SetAsInteger(nr);
            t.Post();
        } catch (...) {
            t.Cancel();
            throw;
        }
    }
    // The refusal code of linking nr, empty when it was taken.
    QString weigering(const BonLid& l, int nr)
    {
        try {
            koppel(l, nr);
        } catch (const EMyErrorBase& e) {
            const bool klasse = l.verkoop ? dynamic_cast<const EMyErrorVerkoop*>(&e) != nullptr
                                          : dynamic_cast<const EMyError*>(&e) != nullptr;
            EXPECT_TRUE(klasse) << "refused in the class of the other member";
            return e.code();
        }
        return {};
    }
    rix::db::Field& link(const BonLid& l, const char* veld)
    {
        return *regelsVan(l).Links.FieldByName(QLatin1String(veld));
    }

    // The entry form's part: its VAT amount and the line hooks.
    void openKoppeling()
    {
        koppeling = std::make_unique<BonnenKoppeling>(*dm, *lid, [this] { return btw; });
        lid->Registreer(*dm, &scherm);
    }
    void sluitKoppeling()
    {
        lid->Registreer(*dm, nullptr);
        koppeling.reset();
    }

    struct Scherm : rix::data::FaktuurInvoerScherm {
        VekTest* t;
        explicit Scherm(VekTest* test) : t(test) {}
        rix::data::RegelBedragen bedragen;
        rix::data::RegelBedragen& Bedragen() override { return bedragen; }
        bool RegelsWissen() const override { return wissen; }
        void Initbedrag() override {}
        void Berekentotaal() override {}
        void VoorRegelVerwijderen(rix::db::DataSet&) override
        {
            t->koppeling->VoorRegelVerwijderen();
        }
        void RegelHernummerd(rix::db::DataSet&, int, int nieuw) override
        {
            t->koppeling->RegelHernummerd(nieuw);
        }
        bool wissen = false;
    };

    QString vekMap;
    rix::db::Database store;
    QString btw;
    Scherm scherm{this};
    std::unique_ptr<BonnenKoppeling> koppeling;
};

#pragma once
// A company with the data module on it, for the entry rules: a journal, master data and
// open items seeded in one line each.
#include "data/bedrijfsmappen.h"
#include "fixture.h"
#include "platform/db/table.h"
#include "support/bedrijf.h"

#include <QVariantMap>

// An amount in the Dutch notation of the program: "1234,56".
inline rix::sys::Money geld(const char* tekst)
{
    return *rix::sys::Money::parse(QString::fromUtf8(tekst));
}

class InvoerTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Proef BV"));
        openModule();
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Proef BV"));
        b = std::make_unique<rix::test::Bedrijf>(db());
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }

    void rij(const QString& tabel, const QVariantMap& velden) { b->rij(tabel, velden); }

    // A journal whose booking and invoice counters both stand at laatste.
    void dagboek(int kode, bool auto_, const QVariant& laatste, const QString& oms = {})
    {
        b->dagboek(kode, oms, rix::test::DagboekSoort::Memoriaal,
                   {{"Autovolgnr", auto_},
                    {"Laatstevolgnr", laatste},
                    {"AutoFaktnummer", auto_},
                    {"LaatsteFaktuurnummer", laatste}});
    }

    int teller(int kode, const char* veld = "Laatstevolgnr")
    {
        return db()
            .SelectValue(
                QStringLiteral("SELECT %1 FROM dagbkn WHERE Kode = ?").arg(QLatin1String(veld)),
                {kode})
            .toInt();
    }

    std::unique_ptr<rix::test::Bedrijf> b;
};

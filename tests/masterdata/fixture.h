#pragma once
// A company (number 1) selected in a fresh installation, with the data module open on it.
#include "data/bedrijfsmappen.h"
#include "data/fixture.h"
#include "data/tables.h"
#include "platform/db/table.h"

class CompanyTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Proefbedrijf BV"), QStringLiteral("Utrecht"));
        openModule();
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Proefbedrijf BV"));
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }

    // Appends one row to a company table: field names and values in pairs.
    void rij(const QString& tabel, const QVariantMap& velden)
    {
        rix::db::Table t(&db(), tabel);
        t.Open();
        t.Append();
        for (auto it = velden.begin(); it != velden.end(); ++it)
            t.FieldByName(it.key())->SetValue(it.value());
        t.Post();
    }
};

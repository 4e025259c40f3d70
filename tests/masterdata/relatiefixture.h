/*
 * Prepares an installation with one open company for tests of debtor and creditor code, and offers
 * helpers to fill and query it. SetUp registers the master data tables before the base class
 * builds the installation, then opens the company and sets the two variant globals, which TearDown
 * clears. The helpers work on the open company.
 */
#pragma once
// A company with the data module on it, for the debtor and creditor rules and windows.
#include "data/bedrijfsmappen.h"
#include "data/fixture.h"
#include "data/globals.h"
#include "masterdata/masterdata.h"
#include "platform/db/table.h"

#include <QVariantMap>

class RelatieTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        rix::masterdata::registerTables(); // AanvDebp and Vertegnw
        InstallationTest::SetUp();
        openCompany(1, QStringLiteral("Eerste BV"));
        // The text and the number describe the same variant, so change them together.
        VariantKode = QStringLiteral("2");
        VariantNummer = 2;
    }
    void TearDown() override
    {
        VariantKode.clear();
        VariantNummer = 0;
        InstallationTest::TearDown();
    }

    rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }

    void debiteur(int nr, const QString& naam, QVariantMap meer = {})
    {
        // meer is a copy, and nr and naam replace equal keys in it.
        meer.insert(QStringLiteral("DebiteurNummer"), nr);
        meer.insert(QStringLiteral("Naam1"), naam);
        rij(QStringLiteral("Debprs"), meer);
    }
    void crediteur(int nr, const QString& naam, QVariantMap meer = {})
    {
        meer.insert(QStringLiteral("CrediteurNummer"), nr);
        meer.insert(QStringLiteral("Naam1"), naam);
        rij(QStringLiteral("Credprs"), meer);
    }
    int aantal(const QString& sql, const QVariantList& binds = {})
    {
        // A null result also gives 0.
        return db().SelectValue(sql, binds).toInt();
    }
};

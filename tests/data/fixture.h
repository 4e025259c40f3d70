/*
 * Gives each test an installation of its own in a scratch folder and points the process-wide
 * settings, base path and data module at it. SetUp redirects the settings and the path before it
 * creates the installation; TearDown frees the module before it takes those redirections away. A
 * test adds companies, opens the module, selects a company and can then write rows into it, and
 * openCompany does the first three in that order.
 */
#pragma once
// A fresh installation in a scratch folder with the data module on it.
#include "data/bedrijfsmappen.h"
#include "data/hoofddm.h"
#include "data/installatie.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "support/testserver.h"
#include "support/testsupport.h"

#include <QVariantMap>
#include <gtest/gtest.h>

class InstallationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here leaves the test body out, but GoogleTest still calls TearDown.
        if (rix::test::serverOntbreekt())
            GTEST_SKIP() << rix::test::serverOntbreektMelding();
        rix::sys::SettingsStore::setFile(dir.file(QStringLiteral("registry.ini")));
        base = dir.file(QStringLiteral("rix"));
        rix::sys::Paths::setBaseOverride(base);
        rix::data::CreateInstallation(base);
    }
    void TearDown() override
    {
        rix::data::freeHoofddatamodule();
        rix::sys::Paths::setBaseOverride(QString());
        rix::sys::SettingsStore::setFile(QString());
        // These globals outlive the fixture object, so a leftover selection would show up in the
        // next test.
        BedrijfsNummer = 0;
        BedrijfsOmschrijving.clear();
    }

    // Adds a register row and the company's folder.
    void addCompany(int nummer, const QString& naam, const QString& plaats = {})
    {
        // Works before and after openModule: without a module the register is reached through a
        // connection of the fixture's own.
        rix::db::Table t(Hoofddatamodule ? Hoofddatamodule->RixBedrijfDatabase : register_(),
                         QStringLiteral("bdrksn"));
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("Nummer"))->SetAsInteger(nummer);
        t.FieldByName(QStringLiteral("Naam"))->SetAsString(naam);
        t.FieldByName(QStringLiteral("Woonplaats"))->SetAsString(plaats);
        t.FieldByName(QStringLiteral("VEKDirectory"))->SetAsString(base);
        t.Post();
        t.Close();
        rix::data::CompanyFolders(rix::sys::Paths::dataFolder()).createCompany(nummer);
    }

    THoofddatamodule* openModule()
    {
        rix::data::createHoofddatamodule();
        Hoofddatamodule->OpenDatabases(dir.file(QStringLiteral("priv")),
                                       rix::sys::Paths::dataFolder());
        return Hoofddatamodule;
    }

    // Adds the company and opens the data module with it selected.
    void openCompany(int nummer, const QString& naam, const QString& plaats = {})
    {
        addCompany(nummer, naam, plaats);
        openModule();
        // SelecteerBedrijf needs the register row and folder that addCompany made, hence the
        // order.
        Hoofddatamodule->SelecteerBedrijf(nummer, naam);
    }

    // Appends one row to a table of the selected company through a dataset: field names and
    // values in pairs.
    void rij(const QString& tabel, const QVariantMap& velden)
    {
        // Needs a selected company, as the row goes into RixDatabase.
        rix::db::Table t(Hoofddatamodule->RixDatabase, tabel);
        t.Open();
        t.Append();
        for (auto it = velden.begin(); it != velden.end(); ++it)
            t.FieldByName(it.key())->SetValue(it.value());
        t.Post();
    }

    rix::test::TempFolder dir;
    QString base;

private:
    rix::db::Database* register_()
    {
        if (!registerDb_) {
            registerDb_ = std::make_unique<rix::db::Database>();
            registerDb_->SetPath(rix::sys::Paths::dataFolder());
            registerDb_->Open();
        }
        return registerDb_.get();
    }
    // Declared after dir, so it is destroyed first and the connection closes before the scratch
    // folder object goes.
    std::unique_ptr<rix::db::Database> registerDb_;
};

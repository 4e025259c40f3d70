/*
 * Sets up a complete installation in a temporary folder for tests that drive the processing forms.
 * SetUp redirects settings and paths, creates the installation and company 1, and then points db_
 * at the data module's database, so the inherited helpers seed and read the data the forms work
 * on. TearDown checks that the ledger balances and then undoes the global state. The remaining
 * helpers script the date box, seed a purchase invoice and find parts of a form by object name.
 */
#pragma once
// The processing forms' fixture: an installation with the data module on company 1, a
// purchase and a sales journal, and helpers that find the forms' parts.
#include "data/bedrijfsmappen.h"
#include "data/hoofddm.h"
#include "data/installatie.h"
#include "dialogs/inpchkbs.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "processing/dagboeklijst.h"
#include "processing/verwerkbedrijf.h"
#include "support/testresponder.h"
#include "support/testserver.h"

#include <QGuiApplication>
#include <QPushButton>

namespace verwerktest
{

// The document-date box answered with a date.
inline rix::ui::TestResponder::ModalScript datum(const QString& tekst)
{
    // The text is captured by value because the script runs later, when the box opens. The cast is
    // unchecked, so use this script only for that box. It reports Accepted whatever Button1Click
    // did.
    return [tekst](QDialog* d) {
        auto* box = static_cast<TInputcheckdatumboxBasis*>(d);
        box->SetDateEditText(tekst);
        box->Button1Click();
        return int(QDialog::Accepted);
    };
}

} // namespace verwerktest

class VerwerkFormulier : public rix::test::VerwerkBedrijf
{
protected:
    // Replaces the base SetUp without calling it, so eigen_ is not opened here.
    void SetUp() override
    {
        if (rix::test::serverOntbreekt())
            GTEST_SKIP() << rix::test::serverOntbreektMelding();
        registerAllTables();
        // Settings and base path are redirected before the installation is created, so that it
        // lands in the temporary folder.
        rix::sys::SettingsStore::setFile(dir.file(QStringLiteral("registry.ini")));
        const QString base = dir.file(QStringLiteral("rix"));
        rix::sys::Paths::setBaseOverride(base);
        rix::data::CreateInstallation(base);
        rix::data::createHoofddatamodule();
        Hoofddatamodule->OpenDatabases(dir.file(QStringLiteral("priv")),
                                       rix::sys::Paths::dataFolder());
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            "INSERT INTO bdrksn (Nummer, Naam, VEKDirectory) VALUES (1, 'Testbedrijf', ?)", {base});
        rix::data::CompanyFolders(rix::sys::Paths::dataFolder()).createCompany(1);
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Testbedrijf"));
        // From here on the seeding helpers write to the selected company; before this line they
        // would address the unopened eigen_.
        db_ = Hoofddatamodule->RixDatabase;

        dagboek(10, "Inkoop", "1600");
        dagboek(20, "Verkoop", "1300", "VRK");
        rekening("1600");
        rekening("4000");
        relatie(true, 500);
        relatie(false, 600);
    }
    void TearDown() override
    {
        // After a skip SetUp has made no data module, so there is nothing to query or free.
        if (IsSkipped())
            return;
        // Every test in this fixture must leave debit equal to credit. The check comes first
        // because it needs db_ and the data module's open database.
        EXPECT_EQ(saldoCenten(), 0);
        VariantKode.clear();
        // Moved back before the module is freed, so db_ does not keep pointing at its database.
        db_ = &eigen_;
        rix::data::freeHoofddatamodule();
        rix::sys::Paths::setBaseOverride(QString());
        rix::sys::SettingsStore::setFile(QString());
        BedrijfsNummer = 0;
    }

    // Uses the defaults of Boeking, journal 10 and year 2024, and creditor 500 from SetUp. The
    // single line on 4000 carries the whole amount, so header and line agree. The period itself is
    // not seeded here; that takes periode().
    Boeking inkoopFactuur(int per, int mutatienr, int faktnr, double bedragNL)
    {
        Boeking b;
        b.periode = per;
        b.mutatienr = mutatienr;
        b.relatie = 500;
        b.faktuurnummer = faktnr;
        b.bedragNL = bedragNL;
        boeking(true, b);
        regel(true, b, 1, "4000", bedragNL, 12.0, 1);
        return b;
    }

    static QPushButton* knop(QWidget* form, const char* naam)
    {
        return form->findChild<QPushButton*>(QLatin1String(naam));
    }
    static rix::processing::DagboekLijst* lijst(QWidget* form)
    {
        return form->findChild<rix::processing::DagboekLijst*>(QStringLiteral("GroupBox1"));
    }
    static bool idle(QWidget* form, const char* knop1)
    {
        // Both buttons must exist, as knop() gives null for an unknown name and the result is used
        // directly. The cursor test catches a wait cursor left behind after a run.
        return knop(form, knop1)->isEnabled() && knop(form, "AfsluitenSpeedButton")->isEnabled() &&
               QGuiApplication::overrideCursor() == nullptr;
    }
};

// Hours per employee on two workstations: the employee held by one cannot be changed on the
// other, and rows both add at the same moment each get a number of their own.
#include "clients/offers/ondupwrk.h"
#include "clients/offers/urendm.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "support/testsupport.h"
#include "support/typen.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <tuple>

using rix::test::typ;
using rix::ui::Button;

namespace
{

// Sets both the load and the expected totals: each side adds 25 rows, so with the one seeded row
// the table must end at 51.
const int RijenPerWerkplek = 25;

// Polls up to 600 times with 100 ms between, about a minute. The test after the loop tells a file
// that appeared from a wait that ran out, so the result is false on a timeout.
bool wachtOp(const QString& bestand)
{
    for (int i = 0; i < 600 && !QFile::exists(bestand); ++i)
        QThread::msleep(100);
    return QFile::exists(bestand);
}

// Opening for writing is enough to create the file, and the temporary QFile closes it at the end
// of the statement. The file stays empty because its existence alone is the signal between the two
// processes.
void maak(const QString& bestand)
{
    QFile(bestand).open(QIODevice::WriteOnly);
}

// Adds `aantal` hours rows in the form's change set.
void voegUrenToe(rix::db::Table* uren, int aantal)
{
    // Hours run 1, 2, ... up to aantal, so the sum is aantal x (aantal + 1) / 2; the last test
    // relies on this to notice a lost or doubled row.
    for (int i = 0; i < aantal; ++i) {
        // Neither Mannummer nor Regel is filled in here. The tests check both afterwards in the
        // stored rows, so do not set them in this helper.
        uren->Append();
        uren->FieldByName("Nummer")->SetAsInteger(5);
        uren->FieldByName("UrenSoort")->SetAsInteger(1);
        uren->FieldByName("Uren")->SetAsFloat(1 + i);
        uren->Post();
    }
}

class UrenWerkplekTest : public HostrelTest
{
protected:
    void SetUp() override
    {
        // A process started with this variable is the second workstation and must not seed a
        // company of its own, so the skip comes before the base SetUp.
        if (qEnvironmentVariableIsSet("RIX_UREN_KIND"))
            GTEST_SKIP();
        HostrelTest::SetUp();
        seed->rij("wrknemer", {{"Kode", 3}, {"Naam", "Anna"}})
            .rij("wrknemer", {{"Kode", 12}, {"Naam", "Piet"}})
            .rij("uursoort", {{"Kode", 1}, {"Omschrijving", "Zagen"}, {"Tarief", 40.0}})
            .hostrelOrder(5, 1200, {{"DebiteurNaam", "Jansen BV"}});
        // Employee 12 starts with one stored row of 2.5 hours, which is the extra row and the
        // extra 2.5 in the totals checked below.
        seed->rij("urenadm", {{"Nummer", 5},
                              {"UrenSoort", 1},
                              {"Mannummer", 12},
                              {"Datum", QDate(2026, 6, 8)},
                              {"Uren", 2.5}});
        UrenDataModule = new TUrenDataModule;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too, and then there is no data module or
        // base setup to undo.
        if (IsSkipped())
            return;
        // Pending deletes are handled first, then the data module goes, and the base class is torn
        // down last because the database access belongs to it.
        rix::ui::flushDeletes();
        delete UrenDataModule;
        UrenDataModule = nullptr;
        HostrelTest::TearDown();
    }

    // The other workstation, as user Pietersen, in the part `rol` of UrenWerkplekKind.
    void startAnder(const QString& rol)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Does two jobs: its presence makes the child run the part that is otherwise skipped, and
        // its value is the database path the child opens.
        env.insert("RIX_UREN_KIND", db().Path());
        env.insert("RIX_UREN_ROL", rol);
        env.insert("RIX_UREN_KLAAR", klaar);
        ander.setProcessEnvironment(env);
        ander.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=UrenWerkplekKind.*"});
        // The child makes this file only once its form is in edit mode, and in the "voeg" part
        // after its rows are added. After this wait its hold on the employee is therefore in
        // place.
        ASSERT_TRUE(wachtOp(klaar)) << ander.readAllStandardError().toStdString();
    }
    void wachtOpAnder()
    {
        // Two minutes is longer than the minute the child itself waits for the go-ahead, so a
        // child that gave up can still end and report through its exit code.
        EXPECT_TRUE(ander.waitForFinished(120000));
        EXPECT_EQ(ander.exitCode(), 0) << ander.readAllStandardOutput().toStdString()
                                       << ander.readAllStandardError().toStdString();
    }

    rix::db::Table* uren() { return UrenDataModule->TableUren; }

    // Must stay declared before klaar, whose initializer asks this folder for a path; members are
    // initialized in declaration order.
    rix::test::TempFolder tijdelijk;
    const QString klaar = tijdelijk.file(QStringLiteral("klaar"));
    QProcess ander;
};

// The other workstation: "houd" holds employee 12 in "&Wijzigen" until told to stop; "voeg"
// adds rows to employee 3 and saves them when told to.
TEST(UrenWerkplekKind, Werkt)
{
    if (!qEnvironmentVariableIsSet("RIX_UREN_KIND"))
        GTEST_SKIP();
    // This test has no fixture behind it, so the child registers the tables itself before it opens
    // the database.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::offers::registerTables();
    // The name the parent expects to see in the message when it is refused employee 12.
    rix::db::Session::SetUserName(QStringLiteral("Pietersen"));
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_UREN_KIND"));
    db.Open();
    UrenDataModule = new TUrenDataModule(&db);
    const QString klaar = qEnvironmentVariable("RIX_UREN_KLAAR");
    const bool houd = qEnvironmentVariable("RIX_UREN_ROL") == QStringLiteral("houd");
    {
        // The inner block ends the form before the data module is deleted and the database closed
        // below.
        rix::ui::TestResponder antwoord;
        TOnderhoudUrenPerWerknemerForm f;
        typ(f.WerknemerEdit, houd ? QStringLiteral("12") : QStringLiteral("3"));
        f.WijzigenBitbtn->click();
        // Checked before the signal is given: if the change could not start, the file never
        // appears and the parent's wait fails instead of testing against no hold.
        ASSERT_TRUE(f.Bewerken());
        // The rows are posted in the change set but not yet saved, so that both processes have
        // only the save left when the signal comes.
        if (!houd)
            voegUrenToe(UrenDataModule->TableUren, RijenPerWerkplek);
        maak(klaar);
        EXPECT_TRUE(wachtOp(klaar + QStringLiteral(".verder")));
        // Cancelling stores nothing, which is why the parent later counts only its own new row
        // beside the seeded one.
        if (houd)
            f.AnnulerenBitBtn->click();
        else
            f.OpslaanBitBtn->click();
        EXPECT_FALSE(f.Bewerken());
        EXPECT_TRUE(antwoord.messages().isEmpty()) << antwoord.lastText().toStdString();
    }
    delete UrenDataModule;
    UrenDataModule = nullptr;
    db.Close();
}

TEST_F(UrenWerkplekTest, AnEmployeeHeldOnOneWorkstationCannotBeChangedOnTheOther)
{
    startAnder(QStringLiteral("houd"));
    auto* f = new TOnderhoudUrenPerWerknemerForm;
    typ(f->WerknemerEdit, QStringLiteral("12"));
    {
        rix::ui::TestResponder antwoord;
        antwoord.answer(Button::OK, QStringLiteral("Pietersen"));
        f->WijzigenBitbtn->click();
    }
    // A refusal leaves the form out of edit mode with the employee field still open, so the user
    // can go on with someone else.
    EXPECT_FALSE(f->Bewerken());
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->WerknemerEdit->isEnabled());

    // another employee is free meanwhile
    typ(f->WerknemerEdit, QStringLiteral("3"));
    // The hold is per employee: 3 can be changed while the other process still has 12.
    f->WijzigenBitbtn->click();
    EXPECT_TRUE(f->Bewerken());
    f->AnnulerenBitBtn->click();

    maak(klaar + QStringLiteral(".verder"));
    // Waits for the child to end, not just for the signal, so the hold on employee 12 is released
    // before the next attempt.
    wachtOpAnder();
    // let go: now this workstation may change the employee's hours
    typ(f->WerknemerEdit, QStringLiteral("12"));
    f->WijzigenBitbtn->click();
    EXPECT_TRUE(f->Bewerken());
    voegUrenToe(uren(), 1);
    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->Bewerken());
    // The seeded row plus the one just saved.
    EXPECT_EQ(seed->aantal("urenadm"), 2);
    delete f;
}

TEST_F(UrenWerkplekTest, RowsAddedOnTwoWorkstationsAtOnceEachGetTheirOwnRegel)
{
    startAnder(QStringLiteral("voeg"));
    auto* f = new TOnderhoudUrenPerWerknemerForm;
    typ(f->WerknemerEdit, QStringLiteral("12"));
    f->WijzigenBitbtn->click();
    ASSERT_TRUE(f->Bewerken());
    // The go-ahead follows only after these rows are in the change set, so the two saves of 25
    // rows overlap as closely as possible.
    voegUrenToe(uren(), RijenPerWerkplek);
    // both save at the same moment
    maak(klaar + QStringLiteral(".verder"));
    {
        rix::ui::TestResponder antwoord;
        f->OpslaanBitBtn->click();
        EXPECT_TRUE(antwoord.messages().isEmpty()) << antwoord.lastText().toStdString();
    }
    EXPECT_FALSE(f->Bewerken());
    wachtOpAnder();

    const int totaal = 1 + 2 * RijenPerWerkplek;
    EXPECT_EQ(seed->aantal("urenadm"), totaal);
    // COUNT(DISTINCT) passes over nulls, so equality with the row count rules out both a shared
    // Regel and a row without one.
    EXPECT_EQ(db().SelectValue("SELECT COUNT(DISTINCT Regel) AS n FROM urenadm").toInt(), totaal);
    EXPECT_EQ(db().SelectValue("SELECT MIN(Regel) AS n FROM urenadm").toInt(), 1);
    // each workstation's rows under its own employee, none lost
    const double som = RijenPerWerkplek * (RijenPerWerkplek + 1) / 2.0;
    // The sum of 1 to 25 is 325: employee 3 must have 25 rows and 325 hours, employee 12 has 26
    // rows and 327.5 hours with the seeded row.
    for (auto [man, rijen, uren] :
         {std::tuple{3, RijenPerWerkplek, som}, std::tuple{12, RijenPerWerkplek + 1, som + 2.5}}) {
        EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM urenadm WHERE Mannummer = ?", {man})
                      .toInt(),
                  rijen)
            << man;
        EXPECT_DOUBLE_EQ(
            db().SelectValue("SELECT SUM(Uren) AS s FROM urenadm WHERE Mannummer = ?", {man})
                .toDouble(),
            uren)
            << man;
    }
    delete f;
}

} // namespace

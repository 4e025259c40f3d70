// Delivery addresses: the number of a new address (also from two workstations at once), the
// window and the list.
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/invoicing.h"
#include "invoicing/ondverz.h"
#include "invoicing/ondverz_regels.h"
#include "masterdata/masterdata.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>

using rix::invoicing::VerzendAdresNummer;
using rix::test::typ;
using rix::ui::EditMode;

// Checks how delivery addresses get their number per debtor, first from the numbering rule alone,
// then through the form, and then with two processes writing to one table; the printed list comes
// last. SetUp gives the tests debtors 1200 and 1300, and nummers() reads one debtor's numbers from
// the table. VoegToe is no ordinary test but the body of a child process: it works only when
// RIX_VERZ_CHILD names a company folder. The two-workstation test sets that variable, starts this
// program twice and counts the rows afterwards.
class VerzendAdresTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->debiteur(1200, "Jansen BV").debiteur(1300, "Pietersen");
    }
    std::string nummers(int debnr)
    {
        rix::db::Table t(&db(), "verzadr");
        // Limits the table to one debtor, so the result is that debtor's numbers joined by spaces,
        // such as "1 3 4", or an empty string when there are none.
        t.SetRange({debnr}, {debnr});
        t.Open();
        QStringList l;
        for (t.First(); !t.Eof(); t.Next())
            l << t.FieldByName("VerzendAdresNummer")->AsString();
        return l.join(" ").toStdString();
    }
};

TEST_F(VerzendAdresTest, TheNextNumberFollowsTheHighest)
{
    // A debtor without addresses starts at 1.
    EXPECT_EQ(VerzendAdresNummer::Volgende(db(), 1200), 1);
    seed->verzendadres(1200, 1, "Een").verzendadres(1200, 3, "Drie").verzendadres(1300, 7, "Z");
    // The highest number plus one, so the gap at 2 is not filled. The 7 of debtor 1300 has no
    // influence on debtor 1200.
    EXPECT_EQ(VerzendAdresNummer::Volgende(db(), 1200), 4);
    EXPECT_EQ(VerzendAdresNummer::Volgende(db(), 1300), 8);
}

TEST_F(VerzendAdresTest, AnAddressAddedAfterADelete)
{
    seed->verzendadres(1200, 1, "Een").verzendadres(1200, 2, "Twee").verzendadres(1200, 3, "Drie");
    auto* f = new TOnderhoudVerzendAdressenForm;
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1300));
    // The debtor was changed in the table and not with the form's navigator; this call has the
    // form follow before its buttons are checked.
    f->RecordMoved();
    // a debtor without addresses: nothing to change or delete; "&Nieuw" gives 1
    EXPECT_FALSE(f->WijzigenBitBtn->isEnabled());
    EXPECT_FALSE(f->VerwijderenBitBtn->isEnabled());
    f->InvoegenBitBtn->click();
    EXPECT_EQ(f->VerzendAdresNummerDBEdit->text(), QStringLiteral("1"));
    // The navigator is locked during entry, so the new address cannot end up under another debtor.
    EXPECT_FALSE(f->DebiteurNavigator->isEnabled());
    typ(f->NaamDBEdit, QStringLiteral("Magazijn"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), EditMode::Browse);
    EXPECT_EQ(nummers(1300), "1");
    EXPECT_TRUE(f->WijzigenBitBtn->isEnabled());

    // Address 2 of 1200 deleted at once; the next new one is 4.
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1200));
    ASSERT_TRUE(f->VerzendAdresTabel->Locate("VerzendAdresNummer", 2));
    f->VerwijderenBitBtn->click(); // an unscripted question would fail the test
    EXPECT_EQ(nummers(1200), "1 3");
    f->InvoegenBitBtn->click();
    // The highest number left is 3, so the new address gets 4 and the deleted 2 is not given out
    // again.
    EXPECT_EQ(f->VerzendAdresNummerDBEdit->text(), QStringLiteral("4"));
    typ(f->NaamDBEdit, QStringLiteral("Vier"));
    typ(f->PlaatsDBEdit, QStringLiteral("Utrecht"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(nummers(1200), "1 3 4");
    EXPECT_EQ(db().SelectValue("SELECT Plaats FROM verzadr WHERE DebiteurNummer = 1200 AND "
                               "VerzendAdresNummer = 4")
                  .toString(),
              QStringLiteral("Utrecht"));
    f->close();
}

// A workstation: this program again, adding addresses for debtor 1200 in the parent's company.
TEST(VerzendAdresWerkplek, VoegToe)
{
    // In a normal run the variable is absent and nothing is added.
    if (!qEnvironmentVariableIsSet("RIX_VERZ_CHILD"))
        GTEST_SKIP();
    // This process has no fixture to prepare it, so it registers the tables itself before it opens
    // the database.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    auto db = std::make_unique<rix::db::Database>();
    db->SetPath(qEnvironmentVariable("RIX_VERZ_CHILD"));
    db->Open();
    rix::db::Table t(db.get(), "verzadr");
    t.Open();
    for (int i = 0; i < 40; ++i) {
        t.Append();
        t.FieldByName("DebiteurNummer")->SetAsInteger(1200);
        t.FieldByName("Naam")->SetAsString(qEnvironmentVariable("RIX_VERZ_NAAM"));
        // The row has no number yet at this point. Bewaar chooses one and stores the row, also
        // when the other process is adding at the same moment.
        VerzendAdresNummer::Bewaar(t);
    }
}

TEST_F(VerzendAdresTest, TwoWorkstationsAddingForOneDebtorTakeDifferentNumbers)
{
    // Keeps a child process from starting children of its own.
    if (qEnvironmentVariableIsSet("RIX_VERZ_CHILD"))
        GTEST_SKIP();
    QList<QProcess*> kinderen;
    for (const char* naam : {"a", "b"}) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIX_VERZ_CHILD", db().Path());
        env.insert("RIX_VERZ_NAAM", QString::fromLatin1(naam));
        p->setProcessEnvironment(env);
        // Both processes are started before either is waited for; waiting inside this loop would
        // run them one after the other and they would never compete.
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=VerzendAdresWerkplek.VoegToe"});
        kinderen << p;
    }
    for (QProcess* p : kinderen) {
        EXPECT_TRUE(p->waitForFinished(180000));
        // The test framework reports failures on standard output, so its tail is shown when a
        // child fails.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().right(2000).toStdString();
        delete p;
    }
    EXPECT_EQ(
        db().SelectValue("SELECT COUNT(*) AS n FROM verzadr WHERE DebiteurNummer = 1200").toInt(),
        80);
    // Two processes add 40 rows each, starting from an empty table. Had two rows shared a number,
    // the highest would have stayed below 80 even with all rows present.
    EXPECT_EQ(db().SelectValue("SELECT MAX(VerzendAdresNummer) AS m FROM verzadr").toInt(), 80);
}

TEST_F(VerzendAdresTest, TheListWithItsTenTitles)
{
    // Without addresses the list has no pages at all, not even one with titles.
    EXPECT_TRUE(rix::invoicing::verzendAdressenLijst(db()).pages.empty());
    seed->verzendadres(1200, 1, "Magazijn", {{"Pc", "3511AA"}, {"Plaats", "Utrecht"}})
        .verzendadres(1200, 2, "Winkel")
        .verzendadres(1300, 1, "Depot");
    const rix::report::PageDocument doc = rix::invoicing::verzendAdressenLijst(db());
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "TitelLabel"), QStringList{"Verzend adres per debiteur"});
    QStringList titels;
    // Same order as the expected titles below. Every text found under a name is added, so a title
    // printed twice would also fail the comparison.
    for (const char* e :
         {"DebiteurLabel", "DebiteurNaamLabel", "NummerLabel", "KontaktLabel", "NaamLabel",
          "AdresLabel", "PlaatsLabel", "TelefoonLabel", "FaxLabel", "EMailLabel"})
        titels << teksten(p, e);
    EXPECT_EQ(titels,
              (QStringList{"Debiteur nummer", "Naam", "Verz. adr. nummer", "Kontact persoon",
                           "Naam", "Adres", "Pc / Plaats", "Telefoon", "Fax", "E-mail"}));
    // Debtor 1200 has two addresses but its number is printed once, above the group.
    EXPECT_EQ(teksten(p, "DebiteurNummer"), (QStringList{"1200", "1300"}));
    EXPECT_EQ(teksten(p, "Naam"), (QStringList{"Magazijn", "Winkel", "Depot"}));
    // Only the first address has a postcode; the other two add no empty text for it.
    EXPECT_EQ(teksten(p, "Pc"), QStringList{"3511AA"});
}

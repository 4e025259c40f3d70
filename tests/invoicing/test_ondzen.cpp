// The shipment maintenance: corrections saved in one transaction, an emptied shipment number
// deleting its row, a key collision kept in edit, and the rows locked for a second
// workstation while they are changed (this test program run again with RIX_ZENDING_KIND set).
#include "data/tables.h"
#include "fixture.h"
#include "invoicing/ondzen.h"
#include "invoicing/ondzen_regels.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/ui/dbgrid.h"
#include "support/tweedewerkplek.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

using rix::invoicing::ZendingOnderhoud;
using rix::ui::Button;
using rix::ui::MsgType;
using rix::ui::TestResponder;

namespace
{

// Holds the database folder for the second workstation. Being set is also the switch: the
// fixture's tests then skip themselves, and the test that holds the rows runs only then.
const char* const KindMap = "RIX_ZENDING_KIND";
const char* const KindBestand = "RIX_ZENDING_BESTAND";

} // namespace

// Four shipment rows in a database of its own for each test. The range 11 to 523 used throughout
// takes in three of them, its upper end included, and leaves 600 outside as a row that must never
// change. Changes go into the table of ZendingOnderhoud first and reach the database only with
// opslaan().
class ZendingOnderhoudTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        // The second workstation works on the database of the first, so it must not set one up for
        // itself.
        if (qEnvironmentVariableIsSet(KindMap))
            GTEST_SKIP();
        FactureringTest::SetUp();
        if (IsSkipped())
            return;
        for (auto [nr, kant, faktnr, bedrag] :
             {std::tuple{121, "V", 1, 100.0}, std::tuple{121, "I", 9001, 80.0},
              std::tuple{523, "V", 2, 50.0}, std::tuple{600, "V", 3, 10.0}})
            seed->rij("zending", {{"Jaartal", 2026},
                                  {"ZendingNr", nr},
                                  {"InkoopVerkoop", kant},
                                  {"Faktuurnr", faktnr},
                                  {"DebnrCrednr", 600},
                                  {"Bedrag", bedrag}});
    }
    // Reads the database and not the table being changed, so it shows only what was really saved.
    // A row reads "121 V 1 123,45": number, side, invoice and amount.
    QStringList rijen()
    {
        QStringList uit;
        rix::db::Statement q(db(), "SELECT ZendingNr, InkoopVerkoop, Faktuurnr, Bedrag FROM "
                                   "zending ORDER BY ZendingNr, InkoopVerkoop");
        for (q.exec(); q.next();)
            uit << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toInt())
                       .arg(q.money(3).toString(2));
        return uit;
    }
    void zet(rix::db::Table* t, const char* kant, const char* veld, const QVariant& waarde)
    {
        // Goes to a row by its side only. Two sales rows are in the range, and the amount set in
        // the first test lands on the one of shipment 121.
        ASSERT_TRUE(t->Locate("InkoopVerkoop", QString::fromLatin1(kant)));
        t->Edit();
        // A null value empties the field, which is not the same as writing 0: an empty shipment
        // number is what marks the row for deletion.
        if (waarde.isNull())
            t->FieldByName(QString::fromLatin1(veld))->Clear();
        else
            t->FieldByName(QString::fromLatin1(veld))->SetValue(waarde);
        t->Post();
    }
};

TEST_F(ZendingOnderhoudTest, OpslaanWijzigtEnVerwijdertLegeNummers)
{
    ZendingOnderhoud o(db());
    o.filter(2026, 11, 523);
    auto* t = o.Tabel();
    EXPECT_EQ(t->RecordCount(), 3);
    o.wijzigen();
    zet(t, "I", "ZendingNr", QVariant()); // emptied: deleted on saving
    zet(t, "V", "Bedrag", 123.45);
    EXPECT_EQ(rijen().size(), 4) << "nothing written before saving";
    o.opslaan();
    EXPECT_FALSE(o.inWijziging());
    // The emptied purchase row is gone, the amount is changed, and shipments 523 and 600 are as
    // they were.
    EXPECT_EQ(rijen(), QStringList({"121 V 1 123,45", "523 V 2 50,00", "600 V 3 10,00"}));
}

TEST_F(ZendingOnderhoudTest, DubbeleSleutelBlijftInWijziging)
{
    ZendingOnderhoud o(db());
    o.filter(2026, 11, 523);
    o.wijzigen();
    // shipment 523's row becomes 121's sales row for invoice 1 and debtor 600: taken
    auto* t = o.Tabel();
    ASSERT_TRUE(t->Locate("ZendingNr", 523));
    t->Edit();
    t->FieldByName("ZendingNr")->SetValue(121);
    t->FieldByName("Faktuurnr")->SetValue(1);
    // Post() still accepts the double key, because it only changes the table in memory. The
    // collision comes up when opslaan() writes.
    t->Post();
    EXPECT_THROW(o.opslaan(), rix::db::DatabaseError);
    // The changes stay open after the failure, so the user can correct the number or cancel.
    EXPECT_TRUE(o.inWijziging());
    const QStringList voor = {"121 I 9001 80,00", "121 V 1 100,00", "523 V 2 50,00",
                              "600 V 3 10,00"};
    EXPECT_EQ(rijen(), voor);
    o.annuleren();
    EXPECT_EQ(rijen(), voor);
}

TEST_F(ZendingOnderhoudTest, FormulierStandaardEnKnoppen)
{
    TestResponder responder;
    auto* form = new TOndZenForm;
    EXPECT_EQ(form->windowTitle(), "Onderhoud zendingen");
    // These start values show the same three rows as the filter(2026, 11, 523) of the tests above.
    EXPECT_EQ(form->JaarEdit->text(), "2026");
    EXPECT_EQ(form->VanafEdit->text(), "011");
    EXPECT_EQ(form->TotEdit->text(), "523");
    EXPECT_FALSE(form->WijzigenBitBtn->isEnabled()); // nothing shown yet
    form->FilterBitBtn->click();
    EXPECT_EQ(form->Onderhoud->Tabel()->RecordCount(), 3);
    form->WijzigenBitBtn->click();
    // While rows are being changed the form can be saved or cancelled but not closed; cancelling
    // turns both around again.
    EXPECT_TRUE(form->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(form->AfsluitenBitBtn->isEnabled());
    EXPECT_TRUE(form->ZendingGrid->editing());
    form->AnnulerenBitBtn->click();
    EXPECT_TRUE(form->AfsluitenBitBtn->isEnabled());
    EXPECT_FALSE(form->ZendingGrid->editing());

    // "5.3" is not a shipment number, so the filter button gives the message queued below.
    form->TotEdit->setText("5.3");
    responder.answer(Button::OK, "Ongeldige waarde voor dit veld.");
    form->FilterBitBtn->click();
    form->close();
}

// ---- the second workstation: holds the shown rows until told to let go

TEST(ZendingKind, HoudtDeRijenVast)
{
    // In a normal run the variable is not set and this test does nothing.
    if (!qEnvironmentVariableIsSet(KindMap))
        GTEST_SKIP();
    // No fixture runs for this test, so it registers the tables itself before it opens the
    // database.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    // The name the first workstation gets to see in its message.
    rix::db::Session::SetUserName(QStringLiteral("Kassa 2"));
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(KindMap));
    db.SetFileName(qEnvironmentVariable(KindBestand));
    db.Open();
    ZendingOnderhoud o(db);
    o.filter(2026, 11, 523);
    o.wijzigen();
    // Printed only after wijzigen() has the rows, so whoever reads it knows that they are held.
    // endl flushes, since the word would otherwise wait in the buffer of the pipe.
    std::cout << "vast" << std::endl;
    std::string regel;
    // Waits for a line, but also returns when the input is closed, so this process does not stay
    // behind when the first one ends early.
    std::getline(std::cin, regel);
    o.annuleren();
}

TEST_F(ZendingOnderhoudTest, TweedeWerkplekZietWieHetSchermGebruikt)
{
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(KindMap, db().Path());
    env.insert(KindBestand, QFileInfo(db().FilePath()).fileName());
    kind.setProcessEnvironment(env);
    // Starts this same program again with only the holding test selected.
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=ZendingKind.HoudtDeRijenVast")});
    ASSERT_TRUE(kind.waitForStarted());
    QByteArray uit;
    QElapsedTimer wacht;
    wacht.start();
    // Stops at the word, when the process ends, or after HangMs. The output of the test framework
    // comes along with it, but the test name in it has "Vast" with a capital and contains() looks
    // at case, so only the printed word counts.
    while (!uit.contains("vast") && kind.state() == QProcess::Running &&
           wacht.elapsed() < rix::test::HangMs) {
        kind.waitForReadyRead(500);
        uit += kind.readAllStandardOutput();
    }
    ASSERT_TRUE(uit.contains("vast"))
        << (kind.state() == QProcess::Running ? "hung: the other workstation did not hold the "
                                                "rows within the wait\n"
                                              : "")
        << uit.toStdString() << kind.readAllStandardError().toStdString();

    TestResponder responder;
    responder.answer(Button::OK, "Scherm is in gebruik door: Kassa 2.");
    auto* form = new TOndZenForm;
    form->FilterBitBtn->click();
    form->WijzigenBitBtn->click();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].type, MsgType::Information);
    // the form went back to browsing, holding nothing
    EXPECT_FALSE(form->Onderhoud->inWijziging());
    EXPECT_TRUE(form->AfsluitenBitBtn->isEnabled());

    // The line ends the wait in getline(). The exit is awaited before the second try, because the
    // rows are free only after that process has cancelled.
    kind.write("\n");
    kind.closeWriteChannel();
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 0);
    // let go: now this workstation changes them
    form->WijzigenBitBtn->click();
    EXPECT_TRUE(form->Onderhoud->inWijziging());
    form->AnnulerenBitBtn->click();
    form->close();
}

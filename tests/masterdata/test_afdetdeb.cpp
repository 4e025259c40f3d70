// The mailing windows driven offscreen: options, add and remove, enabling of "Exporteren" in
// either order, the export opening the letter, and a letter the desktop cannot open.
#include "masterdata/afdetcred.h"
#include "masterdata/afdetdeb.h"
#include "relatiefixture.h"

#include "platform/sys/programs.h"
#include "support/testresponder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace rix::masterdata;

// Lets the tests replace the function that opens a letter on the desktop. That replacement is
// shared by the whole process and may refer to a test's local variables, which are gone by the
// time TearDown runs, so it is reset there.
class MailingTest : public RelatieTest
{
protected:
    void TearDown() override
    {
        rix::sys::setDesktopOpenerForTesting({});
        RelatieTest::TearDown();
    }
};

TEST_F(MailingTest, DebiteurenSelecterenEnExporteren)
{
    // Debtor 9 alone gets a search key; 10 and 100 have an empty one and so fall outside a range
    // on that key.
    for (int nr : {9, 10, 100})
        debiteur(nr, QStringLiteral("D%1").arg(nr), {{"Zoekveld1", nr == 9 ? "AB" : ""}});
    QStringList geopend;
    // Records the path and reports success, so no real program is started.
    rix::sys::setDesktopOpenerForTesting([&](const QString& pad) {
        geopend << pad;
        return true;
    });

    rix::ui::TestResponder responder;
    TAfdrukkenEtiketDebForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mailing voor Debiteuren"));
    EXPECT_EQ(form.OmschrijvingEdit->text(), QStringLiteral("Nummer van de debiteur"));
    EXPECT_EQ(form.VanEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(form.TotEdit->text(), QStringLiteral("99999999"));

    form.SelectieOpComboBox->setCurrentIndex(2);
    EXPECT_EQ(form.TotEdit->text(), QStringLiteral("ZZZZZZZZZZ"));
    form.VanEdit->clear();
    // Typed key by key, as a user would, to exercise the conversion to upper case.
    QTest::keyClicks(form.VanEdit, "a");
    EXPECT_EQ(form.VanEdit->text(), QStringLiteral("A")); // forced to upper case
    QTest::mouseClick(form.ErbijBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.Selectie().nummers(), QStringList{"9"});
    EXPECT_FALSE(form.ExportBitBtn->isEnabled()); // no letter yet

    const QString brief = dir.write("brieven/brief.doc", "x");
    // The choice is queued before the click that asks for it.
    responder.chooseFile(brief);
    QTest::mouseClick(form.SelectDocumentBitBtn, Qt::LeftButton);
    EXPECT_TRUE(form.ExportBitBtn->isEnabled());

    form.SelectieOpComboBox->setCurrentIndex(0);
    // The number range covers all three debtors. Debtor 9 was already selected and is not counted
    // twice, so the total is 3 and not 4.
    QTest::mouseClick(form.ErbijBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.SelectedEdit->text(), QStringLiteral("3 geselecteerd"));
    QTest::mouseClick(form.ExportBitBtn, Qt::LeftButton);
    EXPECT_EQ(geopend, QStringList{brief});
    QFile f(selectieBestand());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One header line and three debtors make four line ends.
    EXPECT_EQ(f.readAll().count("\r\n"), 4);

    // The count text shows and hides the list.
    const int compact = form.height();
    QTest::mouseClick(form.SelectedEdit, Qt::LeftButton);
    EXPECT_FALSE(form.SelectieListBox->isHidden());
    EXPECT_EQ(form.SelectieListBox->count(), 3);
    QTest::mouseClick(form.SelectedEdit, Qt::LeftButton);
    EXPECT_TRUE(form.SelectieListBox->isHidden());
    EXPECT_EQ(form.height(), compact);

    // The range is still 1 to 99999999, so this removes everything. The letter remains chosen, but
    // without a selection the export is disabled again.
    QTest::mouseClick(form.ErafBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.Selectie().aantal(), 0);
    EXPECT_FALSE(form.ExportBitBtn->isEnabled());
}

// Takes the steps in the other order, letter before selection, and then lets the opening fail.
TEST_F(MailingTest, BriefEerstEnBriefDieNietOpent)
{
    crediteur(1, QStringLiteral("Een"));
    // Returning false stands for a desktop that cannot open the letter.
    rix::sys::setDesktopOpenerForTesting([](const QString&) { return false; });

    rix::ui::TestResponder responder;
    TAfdrukkenEtiketCredForm form;
    EXPECT_EQ(form.OmschrijvingEdit->text(), QStringLiteral("Nummer van de Crediteur"));
    responder.chooseFile(dir.write("brief.wpd", "x"));
    QTest::mouseClick(form.SelectDocumentBitBtn, Qt::LeftButton);
    EXPECT_FALSE(form.ExportBitBtn->isEnabled()); // no selection yet
    // The default range 1 to 99999999 takes in creditor 1.
    QTest::mouseClick(form.ErbijBitBtn, Qt::LeftButton);
    EXPECT_TRUE(form.ExportBitBtn->isEnabled());

    // A part of the message is enough to match an answer. The full text is compared below and
    // names the file without its folder.
    responder.answer(rix::ui::Button::OK, "kan niet worden geopend");
    QTest::mouseClick(form.ExportBitBtn, Qt::LeftButton);
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("De brief brief.wpd kan niet worden geopend.")});
}

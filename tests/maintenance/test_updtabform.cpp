// "Update tabellen" as a user runs it: the folder chooser, the missing package, the update
// form with its questions, its result list and UpdateLog.txt.
#include "fixture.h"
#include "maintenance/upddir.h"
#include "maintenance/updtab.h"
#include "maintenance/updtab_regels.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using rix::ui::Button;
using namespace rix::maintenance;
using namespace rix::db;

// Gives the tests an existing update folder under the base folder and a catalogue that knows
// Zomer. Zomer has to be in the catalogue because the form refuses package tables that are not the
// program's own, as the test with Vreemd shows.
class UpdateTabellenForm : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        // A skip in the base SetUp ends that function and not this one, so without this return the
        // folder and catalogue would still be set up for a test that does not run.
        if (IsSkipped())
            return;
        updateMap = QDir(rix::sys::Paths::baseFolder()).filePath("update");
        QDir().mkpath(updateMap);
        // Looks first, so a definition that is already in the catalogue is not added a second
        // time.
        if (!Catalogue::find("Zomer"))
            Catalogue::add(zomer());
    }
    void TearDown() override
    {
        // The catalogue outlives the test object, so Zomer is taken out here. TearDown also runs
        // after a skipped SetUp, when the name may never have been added.
        Catalogue::remove("Zomer");
        OnderhoudTest::TearDown();
    }
    // a table of the program's own that the companies lack
    static TableDef zomer()
    {
        return TableDef{"Zomer", {intField("Nr", true), textField("Naam", 20)}, {"Nr"}, {}};
    }
    void pakket()
    {
        // The package carries the structure of Zomer and one row, Nr 1 with Naam "juni". The start
        // test reads that row back from the company to show that data is copied as well as
        // structure.
        schrijfUpdatePakket(QDir(updateMap).filePath("rixupdate.sqlite"), {zomer()},
                            {{"Zomer", {{{"Nr", 1}, {"Naam", "juni"}}}}});
    }
    // The chooser opens at <base>/update and is left with "OK".
    void kiesUpdateMap(rix::ui::TestResponder& responder)
    {
        // The handler is stored now and runs when the chooser goes modal, so this has to be called
        // before UpdateTabellen. It keeps a pointer to the fixture for updateMap.
        responder.onModal("UpdateDirForm", [this](QDialog* d) {
            auto* f = static_cast<TUpdateDirForm*>(d);
            EXPECT_EQ(f->windowTitle(), "Selecteer directory waar update tabellen zitten .");
            // Compared as folders and not as text, so a difference in how the path is spelled does
            // not matter.
            EXPECT_EQ(QDir(f->Directory()), QDir(updateMap));
            f->BitBtn1->click();
            return int(QDialog::Accepted);
        });
    }
    QString updateMap;
};

TEST_F(UpdateTabellenForm, ZonderPakketVraagtHetOpnieuwTotAnnuleren)
{
    rix::ui::TestResponder responder;
    kiesUpdateMap(responder);
    // The message comes twice: after OK it is asked again, after Cancel the action stops. The
    // chooser is nevertheless expected once in the list of windows, so OK does not lead to a
    // second entry for it.
    responder.answer(Button::OK, "Kan geen updatetabellen vinden!!")
        .answer(Button::Cancel, "Kan geen updatetabellen vinden!!");
    UpdateTabellen();
    EXPECT_EQ(responder.windowsShown(), QStringList{"UpdateDirForm"});

    // closing the chooser without "OK" ends the action at once
    rix::ui::TestResponder dicht;
    dicht.onModal("UpdateDirForm", [](QDialog*) { return int(QDialog::Rejected); });
    UpdateTabellen();
    // No answers are queued on this responder; the empty list shows that not even the message
    // about the missing package appeared.
    EXPECT_TRUE(dicht.texts().isEmpty());
}

// The chooser has a way out: "Annuleren", and Esc alike, choose no folder.
TEST_F(UpdateTabellenForm, DeKiezerKanWordenGeannuleerd)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Annuleren");
        // Lives outside the form, so a folder left by an earlier test or round would spoil the
        // check that cancelling leaves it empty.
        UpdateDirectory.clear();
        auto* f = new TUpdateDirForm;
        f->show();
        // Keyboard focus takes effect in the active window, so the form is activated by hand
        // before setFocus is called.
        QApplication::setActiveWindow(f);
        // Attached before the click or key press, because a spy counts just the signals sent after
        // it was made.
        QSignalSpy weg(f, &QDialog::rejected);
        EXPECT_EQ(f->AnnulerenBitBtn->text(), "Annuleren");
        if (esc) {
            f->DirectoryListBox1->setFocus();
            // Sent to the folder list and not to the form, which proves that the list lets Esc
            // through to the dialog.
            QTest::keyClick(f->DirectoryListBox1, Qt::Key_Escape);
        } else {
            f->AnnulerenBitBtn->click();
        }
        EXPECT_EQ(weg.count(), 1);
        EXPECT_TRUE(UpdateDirectory.isEmpty());
        // The test does not delete the form itself; running the deferred deletes here keeps this
        // round's form from lingering into the next.
        rix::ui::flushDeletes();
    }
}

// The update form on a package without a table of the program's own says so.
TEST_F(UpdateTabellenForm, EenPakketZonderEigenTabellenZegtDat)
{
    // Vreemd is not in the catalogue, so after it is refused the package has nothing left to
    // update.
    schrijfUpdatePakket(dir.file("rixupdate.sqlite"),
                        {TableDef{"Vreemd", {intField("Nr", true)}, {"Nr"}, {}}});
    rix::ui::TestResponder responder;
    // Queued in the order in which the messages come: the backup warning, the question at the
    // start, and the closing message, which differs from the "Finish!!!!!!" of a good run.
    responder.answer(Button::OK, "Voordat uw begint maak een backup!!")
        .answer(Button::Yes, "Wilt u alle bedrijven updaten?")
        .answer(Button::OK, "Gereed...maar er is een fout opgetreden.");
    auto* f = new TUpdataTabelForm(dir.file("rixupdate.sqlite"));
    f->BitBtn1->click();
    // Two lines are expected: the refusal of the one table, then the conclusion that nothing
    // remains.
    EXPECT_EQ(f->Memo->toPlainText(),
              "Tabel \"Vreemd\" is geen tabel van RIX en wordt niet bijgewerkt.\nHet updatepakket "
              "bevat geen tabellen die bijgewerkt kunnen worden.");
    delete f;
    EXPECT_FALSE(db().TableExists("Vreemd"));
}

// A package that is no database, or is gone, is said so in the program's words, never the
// engine's, and nothing can be started.
TEST_F(UpdateTabellenForm, EenOnbruikbaarPakketZegtWaaromInHetNederlands)
{
    const QString pad = dir.file("rixupdate.sqlite");
    struct Geval {
        const char* naam;
        QByteArray inhoud; // empty: no file at all
        QString melding;
    };
    // The first case begins with SQLite's own header text and goes on with 4096 times "x", so it
    // resembles a database at first sight; the second does not even do that.
    const Geval gevallen[] = {
        {"geen database", QByteArray("SQLite format 3") + QByteArray(4096, 'x'),
         QDir::toNativeSeparators(pad) + " is geen database van RIX of is beschadigd"},
        {"tekst", QByteArray("dit is geen database\n"),
         QDir::toNativeSeparators(pad) + " is geen database van RIX of is beschadigd"},
        {"ontbreekt", QByteArray(), QDir::toNativeSeparators(pad) + " ontbreekt"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Clears away the file of the previous round; otherwise the last case would find the text
        // file instead of no file.
        QFile::remove(pad);
        if (!g.inhoud.isEmpty()) {
            // The file object ends with this block, which flushes and closes it before the form
            // opens the same path.
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(g.inhoud);
        }
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, g.melding)
            .answer(Button::OK, "Voordat uw begint maak een backup!!");
        auto* f = new TUpdataTabelForm(pad);
        // The form has not been shown yet, so the message comes from its constructor, ahead of the
        // backup warning. value(0) yields an empty string when there was no message, so the check
        // fails without an index error.
        EXPECT_EQ(responder.texts().value(0), g.melding);
        EXPECT_FALSE(f->BitBtn1->isEnabled());
        delete f;
    }
}

TEST_F(UpdateTabellenForm, StartWerktAlleBedrijvenBijEnBewaartHetOverzicht)
{
    pakket();
    const QString log = dir.file("UpdateLog.txt");
    rix::ui::TestResponder responder;
    kiesUpdateMap(responder);
    responder.answer(Button::OK, "Voordat uw begint maak een backup!!");
    // The responder is captured by reference because the handler queues further answers on it
    // while the form is open.
    responder.onModal("UpdataTabelForm", [&](QDialog* d) {
        auto* f = static_cast<TUpdataTabelForm*>(d);
        EXPECT_EQ(f->windowTitle(), "Updaten van tabellen");
        EXPECT_EQ(f->FileListBox->count(), 1);
        EXPECT_EQ(f->FileListBox->item(0)->text(), "Zomer");
        // There is no result list to save yet. After the run the button has to be enabled: click()
        // on a disabled button does nothing, and the log would then be missing below.
        EXPECT_FALSE(f->SpeedButton1->isEnabled());
        responder.answer(Button::Yes, "Wilt u alle bedrijven updaten?")
            .answer(Button::OK, "Finish!!!!!!");
        f->BitBtn1->click();
        EXPECT_TRUE(f->BitBtn1->isEnabled() && f->BitBtn2->isEnabled());
        // Set before the click, since the file choice is asked for inside it.
        responder.chooseFile(log);
        f->SpeedButton1->click();
        f->BitBtn2->click();
        return int(QDialog::Accepted);
    });
    UpdateTabellen();

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read without text mode, so the CR LF line ends and the exact widths of the ruler
    // lines (75, 75, 44 and 50 characters) count.
    const QByteArray verwacht =
        "Start met update van bedrijfnummer 7\r\n" + QByteArray(75, '*') + "\r\n" +
        QByteArray(75, ' ') + "\r\nNieuwe tabel: Zomer is toegevoegd aan bedrijf 7\r\n" +
        QByteArray(44, ' ') + "\r\nEinde update van bedrijf 7\r\n" + QByteArray(50, '=') + "\r\n";
    EXPECT_EQ(f.readAll(), verwacht);
    // the selected company is selected again and has the table with the package's row
    ASSERT_EQ(Hoofddatamodule->GeopendBedrijf(), 7);
    // Runs on the company that is open, which is why the number 7 is asserted first.
    EXPECT_EQ(db().SelectValue("SELECT Naam FROM Zomer WHERE Nr = 1").toString(), "juni");
}

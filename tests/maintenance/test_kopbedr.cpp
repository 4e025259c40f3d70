// The company copy: the typed number, the staged copy, an existing target and a failed
// register row.
#include "fixture.h"
#include "maintenance/kopbedr.h"
#include "maintenance/kopbedr_regels.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using rix::ui::Button;
using namespace rix::maintenance;

// Tests the copying of company 7 to another number, from the typed text to the files on disk and
// the row in bdrksn. The form tests go through doorgaan(), which opens the form, types a number
// and presses the button while a TestResponder holds the answers to the expected messages. The
// outcome is then read back from the folders, the register and the row counts, not from the form.
// The last test calls BedrijfKopieren directly and expects a different result per engine.
TEST(KopieNummer, HeelGetalVanafEen)
{
    // 0 stands for text that gives no usable number. Spaces and leading zeros are accepted, but
    // "20.01" must not turn into 2001, and 99999999999, which is above the largest int of
    // 2147483647, must give 0 and not a wrapped value.
    const std::vector<std::pair<const char*, int>> gevallen = {
        {"2001", 2001}, {" 2001 ", 2001}, {"02001", 2001}, {"1", 1},   {"20.01", 0},
        {"", 0},        {"0", 0},         {"-3", 0},       {"abc", 0}, {"99999999999", 0},
    };
    for (const auto& [tekst, nummer] : gevallen)
        EXPECT_EQ(bedrijfsnummerUit(QString::fromLatin1(tekst)), nummer) << tekst;
}

class KopieBedrijf : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        // A skip in the base SetUp only ends that function, so without this return the lines below
        // would still run and use db().
        if (IsSkipped())
            return;
        rix::test::Bedrijf(db()).grootboek("8000", "Omzet hoog").grootboek("1600", "BTW");
    }
    // Types the number and presses "&Doorgaan".
    void doorgaan(const QString& nummer)
    {
        auto* f = rix::ui::createForm(CopyBedrijfForm);
        // The form proposes 2001 on each call, also once company 2001 exists.
        EXPECT_EQ(f->BedrijfnummerEdit->text(), "2001");
        f->BedrijfnummerEdit->setText(nummer);
        f->DoorgaanBitBtn->click();
        EXPECT_TRUE(f->DoorgaanBitBtn->isEnabled());
        delete f;
    }
    // Opens the register afresh on each call, so it sees what the form has just written; "<geen>"
    // tells a missing row from an empty name.
    QString registerNaam(int nummer)
    {
        rix::db::Table t(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
        t.Open();
        return t.Locate(QStringLiteral("Nummer"), nummer)
                   ? t.FieldByName(QStringLiteral("Naam"))->AsString()
                   : QStringLiteral("<geen>");
    }
    QString map(int nummer) { return rix::sys::Paths::companyFolder(nummer); }
};

TEST_F(KopieBedrijf, NieuwNummerKrijgtMapEnRegisterrij)
{
    // The order matters: "02001" creates the company without a question, and "2001" then finds it
    // there and needs the Yes below.
    for (const char* getypt : {"02001", "2001"}) {
        SCOPED_TRACE(getypt);
        rix::ui::TestResponder responder;
        if (QString(getypt) == "2001")
            responder.answer(Button::Yes, "Bedrijfnummer 2001 is een bestaand bedrijf!\rWilt de "
                                          "gegevens van bedrijf 7 naar bedrijf 2001 kopiëren?");
        doorgaan(QString::fromLatin1(getypt));
        EXPECT_EQ(telRijen(map(2001) + QStringLiteral("/rix.sqlite"), QStringLiteral("Grtbkrk")),
                  2);
        EXPECT_EQ(registerNaam(2001), "Zeven BV (kopie)");
        EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::dataFolder() + "/.nieuw-2001"));
        EXPECT_FALSE(QFileInfo::exists(map(2001) + "/rix.lock"));
    }
    rix::db::Table t(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
    t.Open();
    ASSERT_TRUE(t.Locate(QStringLiteral("Nummer"), 2001));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Woonplaats"))->AsString(), "Utrecht");
}

// The own number is not allowed; a number that is none says a whole number from 1 is needed.
TEST_F(KopieBedrijf, LeegOfEigenNummerWordtGeweigerd)
{
    // "07" is refused as the own number because the value is compared, not the text; "20.01" and
    // "0" both come out of bedrijfsnummerUit as 0 and share one message.
    const std::vector<std::pair<const char*, QString>> gevallen = {{"", NummerOpgeven},
                                                                   {"7", NummerNietToegestaan},
                                                                   {"07", NummerNietToegestaan},
                                                                   {"20.01", NummerGeenGeheelGetal},
                                                                   {"0", NummerGeenGeheelGetal}};
    for (const auto& [getypt, melding] : gevallen) {
        SCOPED_TRACE(getypt);
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, melding);
        doorgaan(QString::fromLatin1(getypt));
    }
    EXPECT_FALSE(QFileInfo::exists(map(2001)));
}

// An existing company is replaced whole only on Yes; its old folder is kept, its row stays.
TEST_F(KopieBedrijf, BestaandBedrijfVervangenOfNiet)
{
    addCompany(12, QStringLiteral("Twaalf BV"));
    // This file exists only in the old folder of company 12, so its presence shows whether that
    // folder was replaced.
    QFile(map(12) + "/eigen.txt").open(QIODevice::WriteOnly);
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::No, "Bedrijfnummer 12 is een bestaand bedrijf!");
        doorgaan(QStringLiteral("12"));
        EXPECT_TRUE(QFile::exists(map(12) + "/eigen.txt"));
    }
    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, "Bedrijfnummer 12 is een bestaand bedrijf!");
    doorgaan(QStringLiteral("12"));
    EXPECT_FALSE(QFile::exists(map(12) + "/eigen.txt"));
    EXPECT_EQ(telRijen(map(12) + QStringLiteral("/rix.sqlite"), QStringLiteral("Grtbkrk")), 2);
    EXPECT_TRUE(
        QFile::exists(rix::sys::Paths::backupFolder() + "/Herstel/12-20260615-090503/eigen.txt"));
    EXPECT_EQ(registerNaam(12), "Twaalf BV");
}

TEST_F(KopieBedrijf, DoelInGebruikWordtGeweigerd)
{
    addCompany(12, QStringLiteral("Twaalf BV"));
    QFile(map(12) + "/eigen.txt").open(QIODevice::WriteOnly);
    // a mark on its own file meets a claim as another program's would
    auto gebruik = rix::data::makeCompanyUse(rix::sys::Paths::dataFolder());
    auto mark = gebruik->markOpen(12);
    // The mark has to live until the end of the test, since it is what keeps company 12 in use.
    ASSERT_TRUE(mark);
    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, "bestaand bedrijf");
    // The refusal comes after the Yes, so the user confirms first and only then hears that the
    // target is in use.
    responder.answer(Button::OK, "Bedrijf 12 is in gebruik in een ander RIX-programma");
    doorgaan(QStringLiteral("12"));
    EXPECT_TRUE(QFile::exists(map(12) + "/eigen.txt"));
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::dataFolder() + "/.nieuw-12"));
}

TEST_F(KopieBedrijf, MisluktRegisterrijIsEenFoutEnDeNieuweMapGaatWeg)
{
    QSqlQuery q(Hoofddatamodule->RixBedrijfDatabase->connection());
    // The trigger aborts inserts into bdrksn and leaves the file copy alone, so the failure comes
    // at the register row and the new folder has to be removed again.
    ASSERT_TRUE(q.exec("CREATE TRIGGER weiger BEFORE INSERT ON bdrksn BEGIN "
                       "SELECT RAISE(ABORT, 'geweigerd'); END"));
    rix::ui::TestResponder responder;
    responder.answer(Button::OK,
                     "Bedrijf 2001 kon niet in het bedrijvenregister worden opgenomen.");
    doorgaan(QStringLiteral("2001"));
    EXPECT_FALSE(QFileInfo::exists(map(2001)));
    EXPECT_EQ(registerNaam(2001), "<geen>");
}

// On the server the company is a database of the server: the file copy refuses there and
// changes nothing; on SQLite the same call copies.
class KopieEngine : public OnderhoudTest
{
};

TEST_F(KopieEngine, ServerWeigertDeBestandskopie)
{
    rix::db::Table tabel(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
    tabel.Open();
    const BedrijfKopieren kopie(rix::sys::Paths::dataFolder());
    if (!rix::db::Backend::onServer()) {
        // The caller's own open table is passed in, and the new row must be found through it
        // without reopening.
        kopie.kopieer(7, 2001, tabel);
        EXPECT_TRUE(tabel.Locate(QStringLiteral("Nummer"), 2001));
        return;
    }
    EXPECT_THROW(kopie.kopieer(7, 2001, tabel), KopieFout);
    EXPECT_FALSE(tabel.Locate(QStringLiteral("Nummer"), 2001));
    EXPECT_FALSE(QFileInfo::exists(rix::sys::Paths::companyFolder(2001)));
}

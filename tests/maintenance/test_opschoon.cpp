// History cleaning: which settled invoices leave the history, the log beside it, and the form.
#include "fixture.h"
#include "maintenance/opschoon.h"
#include "maintenance/opschoon_regels.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using rix::ui::Button;
using namespace rix::maintenance;

// Tests the cleaning of settled invoices from the debtor and creditor history: the year limit, the
// selection, the removal with its log, and the form that does both sides. selecteer() picks the
// rows of one side up to an optional year, and verwijder() logs that selection and deletes it from
// the table. The selection has to be made again before each removal, because the previous one
// changed the table. Results are read back as relation/invoice pairs and as the exact bytes of the
// log.
TEST(OpschoonJaar, VierCijfersOfLeeg)
{
    // Empty or blank text is valid and means no limit, while a wrong text is invalid; both show
    // year 0 here, so only geldig tells them apart. "2.05" must not pass as 205 or 2005.
    const std::vector<std::tuple<const char*, bool, int>> gevallen = {
        {"", true, 0},    {" ", true, 0},     {"2005", true, 2005}, {"2.05", false, 0},
        {"05", false, 0}, {"....", false, 0}, {"20055", false, 0},  {"abcd", false, 0},
    };
    for (const auto& [tekst, geldig, jaar] : gevallen) {
        const JaarGrens g = jaarUit(QString::fromLatin1(tekst));
        EXPECT_EQ(g.geldig, geldig) << tekst;
        EXPECT_EQ(g.jaar.value_or(0), jaar) << tekst;
    }
}

class Opschonen : public OnderhoudTest
{
protected:
    void SetUp() override
    {
        OnderhoudTest::SetUp();
        if (IsSkipped())
            return;
        // The arguments are relation, invoice, sequence number, date and amount. Invoice 3 is
        // there for rounding: 0.10 + 0.20 - 0.30 is not exactly zero in binary floating point, yet
        // it must count as settled. The semicolon in the first description is the log's own
        // separator.
        rix::test::Bedrijf b(db());
        // 1: +100 and -100, no open item          2: the same, still open
        // 3: 0,10 + 0,20 - 0,30                      4: invoice 2005, payment 2006
        // 5: invoice 2006, paid                      6: not settled
        b.debiteurHistorie(10, 1, 1, QDate(2005, 3, 1), 100.00, {{"HdOmschr", "Faktuur; maart"}})
            .debiteurHistorie(10, 1, 2, QDate(2005, 4, 1), -100.00)
            .debiteurHistorie(10, 2, 1, QDate(2005, 3, 1), 50.00)
            .debiteurHistorie(10, 2, 2, QDate(2005, 4, 1), -50.00)
            .openPostDebiteur(10, 2, QDate(2005, 3, 1), 50.00)
            .debiteurHistorie(11, 3, 1, QDate(2005, 5, 1), 0.10)
            .debiteurHistorie(11, 3, 2, QDate(2005, 5, 2), 0.20)
            .debiteurHistorie(11, 3, 3, QDate(2005, 5, 3), -0.30)
            .debiteurHistorie(12, 4, 1, QDate(2005, 12, 20), 80.00)
            .debiteurHistorie(12, 4, 2, QDate(2006, 1, 5), -80.00)
            .debiteurHistorie(12, 5, 1, QDate(2006, 2, 1), 30.00)
            .debiteurHistorie(12, 5, 2, QDate(2006, 3, 1), -30.00)
            .debiteurHistorie(12, 6, 1, QDate(2005, 2, 1), 30.00)
            .crediteurHistorie(20, 7, 1, QDate(2005, 1, 1), 75.00)
            .crediteurHistorie(20, 7, 2, QDate(2005, 1, 9), -75.00);
    }
    // Lists the invoices that still have at least one row, in table order; an invoice of which
    // only some rows were deleted would therefore still show up.
    QStringList over(const QString& tabel, const QString& rel, const QString& fakt)
    {
        QStringList uit;
        rix::db::Table t(&db(), tabel);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            uit << t.FieldByName(rel)->AsString() + u'/' + t.FieldByName(fakt)->AsString();
        uit.removeDuplicates();
        return uit;
    }
    QString logPad(const char* naam)
    {
        return QDir(rix::sys::Paths::companyFolder(7)).filePath(naam);
    }
    QByteArray lees(const QString& pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<geen>");
    }
};

TEST_F(Opschonen, SelectiePerJaargrens)
{
    struct Geval {
        std::optional<int> jaar;
        QStringList weg; // invoices (debtor/invoice) whose rows are chosen
    };
    // 12/4 has its invoice in 2005 but its payment in 2006, so limit 2005 leaves it whole and 2006
    // takes it. 10/2 adds up to zero but still has an open item, and 12/6 has 30 unpaid, so
    // neither is ever chosen.
    const std::vector<Geval> gevallen = {
        {std::nullopt, {"10/1", "11/3", "12/4", "12/5"}},
        {2005, {"10/1", "11/3"}},
        {2006, {"10/1", "11/3", "12/4", "12/5"}},
        {2004, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.jaar.value_or(0));
        const Selectie s = selecteer(db(), OpschoonKant::debiteuren(), g.jaar);
        QStringList weg;
        for (const OpTeSchonen& r : s.rijen)
            weg << QStringLiteral("%1/%2").arg(r.relatie).arg(r.faktnr);
        weg.removeDuplicates();
        EXPECT_EQ(weg, g.weg);
    }
}

TEST_F(Opschonen, VerwijdertInEenKeerEnLogtElkeRij)
{
    const OpschoonKant& deb = OpschoonKant::debiteuren();
    verwijder(db(), deb, selecteer(db(), deb, 2005), logPad("CleanerDeb.txt"), false);
    EXPECT_EQ(over("DebHist", "HdDebnr", "HdFaktnr"),
              (QStringList{"10/2", "12/4", "12/5", "12/6"}));
    const QByteArray kop = "HdDebnr;HdFaktnr;HdVolgNr;HdFaktdat;HdOmschr;HdBedr;HdValKode;"
                           "HdValBedr;HdValKoers;HdValPer\r\n";
    // The semicolon in "Faktuur; maart" is written as a comma, which keeps each line at the ten
    // columns of the header. Amounts get a decimal comma and empty fields stay empty.
    const QByteArray eerste = "10;1;1;01-03-2005;Faktuur, maart;100;;;;\r\n"
                              "10;1;2;01-04-2005;;-100;;;;\r\n"
                              "11;3;1;01-05-2005;;0,1;;;;\r\n"
                              "11;3;2;02-05-2005;;0,2;;;;\r\n"
                              "11;3;3;03-05-2005;;-0,3;;;;\r\n";
    EXPECT_EQ(lees(logPad("CleanerDeb.txt")), kop + eerste);

    // appended: the rows only; overwritten: the field names first again
    verwijder(db(), deb, selecteer(db(), deb, std::nullopt), logPad("CleanerDeb.txt"), true);
    const QByteArray tweede = "12;4;1;20-12-2005;;80;;;;\r\n12;4;2;05-01-2006;;-80;;;;\r\n"
                              "12;5;1;01-02-2006;;30;;;;\r\n12;5;2;01-03-2006;;-30;;;;\r\n";
    EXPECT_EQ(lees(logPad("CleanerDeb.txt")), kop + eerste + tweede);
    // Nothing is left to select by now, so overwriting leaves a log with just the header and the
    // earlier lines are gone.
    verwijder(db(), deb, selecteer(db(), deb, std::nullopt), logPad("CleanerDeb.txt"), false);
    EXPECT_EQ(lees(logPad("CleanerDeb.txt")), kop);
    EXPECT_FALSE(QFile::exists(logPad("CleanerDeb.txt.nieuw")));
}

TEST_F(Opschonen, EenMisluktLogLaatDeHistorieStaan)
{
    const OpschoonKant& deb = OpschoonKant::debiteuren();
    // A file cannot be opened under the name of a folder, so writing the log fails; all six
    // invoices must then still be in the table.
    QDir().mkpath(logPad("CleanerDeb.txt.nieuw")); // a folder in the way of the new log
    EXPECT_THROW(
        verwijder(db(), deb, selecteer(db(), deb, std::nullopt), logPad("CleanerDeb.txt"), false),
        rix::db::DatabaseError);
    EXPECT_EQ(over("DebHist", "HdDebnr", "HdFaktnr").size(), 6);
    EXPECT_FALSE(QFile::exists(logPad("CleanerDeb.txt")));
}

TEST_F(Opschonen, FormulierDebiteurenDanCrediteuren)
{
    auto* f = rix::ui::createForm(OpschonenhistorischebestandenForm);
    EXPECT_EQ(f->windowTitle(), "Opschonen historische bestanden");
    {
        rix::ui::TestResponder responder;
        const QString map = QDir::toNativeSeparators(rix::sys::Paths::companyFolder(7)) + "/";
        // One press shows the same message twice, so two answers are needed.
        responder.answer(Button::OK, map + "Cleaner.txt bestaat niet")
            .answer(Button::OK, map + "Cleaner.txt bestaat niet");
        f->LOgBitBtn->click();
    }
    {
        // a user's tick does not stay; a year that is no year is refused
        f->VerCheckBox->click();
        EXPECT_FALSE(f->VerCheckBox->isChecked());
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Boekjaar t / m");
        f->BoekJaarEdit->setText("2.05");
        f->StartBitBtn->click();
    }
    // Only the creditor log exists beforehand, so the question about an existing file comes once,
    // for that side.
    QFile bestaand(logPad("CleanerCred.txt"));
    ASSERT_TRUE(bestaand.open(QIODevice::WriteOnly));
    bestaand.write("oud\r\n");
    bestaand.close();
    rix::ui::TestResponder responder;
    responder.answer(Button::No, "moet u een backup maken")
        .answer(Button::Yes, "Het bestand CleanerCred.txt bestaat reeks.");
    f->BoekJaarEdit->setText("2005");
    f->StartBitBtn->click();
    EXPECT_TRUE(f->VerCheckBox->isChecked() && f->CleanCheckBox->isChecked());
    EXPECT_EQ(over("DebHist", "HdDebnr", "HdFaktnr"),
              (QStringList{"10/2", "12/4", "12/5", "12/6"}));
    EXPECT_TRUE(over("CredHist", "HcCrednr", "HcFaktnr").isEmpty());
    // Yes means append: the old line stays and no header is written after it.
    EXPECT_EQ(lees(logPad("CleanerCred.txt")),
              "oud\r\n20;7;1;01-01-2005;;75;;;;\r\n20;7;2;09-01-2005;;-75;;;;\r\n");
    delete f;
}

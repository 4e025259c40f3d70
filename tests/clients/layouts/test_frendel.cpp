// The Frendel turnover file: the collection into TmpOmzFD, the file byte for byte, its
// writing, the report and the form's question and endings.
#include "clients/layouts/afdomzfd.h"
#include "clients/layouts/afdomzfd_regels.h"
#include "clients/layouts/onwomzfd.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;

namespace
{

// These tests seed orders and articles, collect the order lines of a period with VulFrendel and
// compare what comes out with literal values. The collected rows stay in the database, where
// FrendelBestand builds the bytes of the file from them and the report builds its pages, so
// VulFrendel has to run before either. SchrijfFrendelBestand is tested on its own with plain
// bytes. The last test drives the same steps through the form, with its questions answered by a
// responder and its print jobs captured.
class Frendel : public KlantTest
{
protected:
    // First and last day of the period. The first test puts an order on each of them, so it fails
    // if either end becomes exclusive.
    const QDate maart{2026, 3, 1};
    const QDate eindMaart{2026, 3, 31};

    // Header fields of a seeded order. Only the delivery date and the debtor name vary, because
    // these decide whether an order falls in the period and how its name is written to the file.
    static rix::test::Velden kop(const QDate& aflever, const QString& naam)
    {
        return {{"Afleverdatum", aflever},   {"DebiteurNaam", naam},
                {"DebiteurAdres", "Laan 1"}, {"DebiteurPostKode", "1234 AB"},
                {"DebiteurPlaats", "Zeist"}, {"Status", 4}};
    }
    static rix::test::Velden omschr(const QString& o) { return {{"ArtikelOmschrijving", o}}; }

    // Articles 10 and 11 can reach the file. Article 12 has no EAN field set and 13 holds a single
    // space; both must be treated as having no code.
    void artikelen()
    {
        seed->artikel(10, QStringLiteral("Koffie"), 1, {{"EANProdKode", "8710000000010"}});
        seed->artikel(11, QStringLiteral("Thee"), 1, {{"EANProdKode", "8710000000011"}});
        seed->artikel(12, QStringLiteral("Zonder EAN"), 1);
        seed->artikel(13, QStringLiteral("Lege EAN"), 1, {{"EANProdKode", " "}});
    }
    QString bestand() { return QDir(rix::sys::Paths::exportFolder()).filePath("OOD.CSV"); }
    // A file that cannot be opened gives an empty array, just like an empty file, so callers
    // compare with expected content that is not empty.
    QByteArray lees(const QString& pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(Frendel, CollectsTheLinesWithAnEanCodeAndWritesThemByteForByte)
{
    artikelen();
    // The name carries accents, a semicolon and trailing spaces. The expected record has "Café
    // Zoë" with one separator after it, so the semicolon inside the field may not survive as an
    // extra column.
    seed->order(1, 1200, kop(maart, "Café Zoë;  "))
        .regel(10, 2.4, 1, omschr("Koffie €"))
        .regel(12, 1, 1, omschr("geen EAN"))
        .regel(13, 1, 1, omschr("lege EAN"))
        .regel(11, 2.5, 1, omschr("Łódź\r\nthee"));
    // Quantities become whole numbers with halves going away from zero: 2.6 gives 3 and -2.5 gives
    // -3, as 2.4 gives 2 and 2.5 gives 3 in order 1. These lines have no description, which leaves
    // an empty column.
    seed->order(2, 1300, kop(eindMaart, "Bakker")).regel(10, 2.6, 1).regel(11, -2.5, 1);
    // the same date, order and line in the history: dropped after its message
    seed->historieOrder(1, 1200, kop(maart, "Dubbel")).regel(10, 9, 1);
    // outside the period
    seed->order(3, 1200, kop(QDate(2026, 4, 1), "April")).regel(10, 1, 1);
    // One day before the period, as order 3 is one day after it; this one sits in the history, so
    // the date limits are tested there too.
    seed->historieOrder(4, 1200, kop(QDate(2026, 2, 28), "Februari")).regel(10, 1, 1);

    QStringList fouten;
    int koppen = 0;
    VulFrendel(
        db(), maart, eindMaart, [&](const QString& m) { fouten << m; }, {}, [&] { ++koppen; });
    // The duplicate line is reported once and does not stop the collection: the other lines are
    // still expected below.
    EXPECT_EQ(fouten, QStringList{"Key violation."});
    // Three orders fall in the period: 1 and 2, and order 1 of the history, which counts although
    // its only line is dropped.
    EXPECT_EQ(koppen, 3);

    // The text is single-byte: the euro sign is 0x80, letters without a place become a question
    // mark, and the CR and LF each become a space. The literal is broken after \xF3 because a hex
    // escape takes in every hex digit that follows, so the d of the name would become part of it.
    const QByteArray verwacht =
        QByteArray(" 12 ;1200;Caf\xE9 Zo\xEB;Laan 1;1234 AB;Zeist;10;Koffie \x80;8710000000010;2;1;"
                   "01/03/2026;\r\n") +
        QByteArray(" 12 ;1200;Caf\xE9 Zo\xEB;Laan 1;1234 AB;Zeist;11;?\xF3"
                   "d?  thee;"
                   "8710000000011;3;1;01/03/2026;\r\n") +
        QByteArray(" 12 ;1300;Bakker;Laan 1;1234 AB;Zeist;10;;8710000000010;3;2;31/03/2026;\r\n") +
        QByteArray(" 12 ;1300;Bakker;Laan 1;1234 AB;Zeist;11;;8710000000011;-3;2;31/03/2026;\r\n");
    EXPECT_EQ(FrendelBestand(db(), QStringLiteral(" 12 ")), verwacht);

    const auto doc = TOverzichtOmzetFrendelQuickReport(db()).maak(
        QStringLiteral("1 - Proefbedrijf BV"), QStringLiteral("01-03-2026"),
        QStringLiteral("31-03-2026"), QStringLiteral(" 12 "));
    EXPECT_EQ(teksten(doc, QStringLiteral("Ordernummer")), (QStringList{"1", "1", "2", "2"}));
    // The report trims the number, whereas the file above keeps " 12 " with its spaces.
    EXPECT_EQ(teksten(doc, QStringLiteral("GrossierId")), QStringList{"Grossier-ID : 12"});

    // an empty period: an empty file and a page with only its headers
    VulFrendel(db(), QDate(2020, 1, 1), QDate(2020, 1, 2), {});
    // Empty although the first collection left four rows, so VulFrendel must clear the old rows
    // before it fills.
    EXPECT_EQ(FrendelBestand(db(), QStringLiteral("12")), QByteArray());
    const auto leeg = TOverzichtOmzetFrendelQuickReport(db()).maak(
        QString(), QStringLiteral("01-01-2020"), QStringLiteral("02-01-2020"), QString());
    ASSERT_EQ(leeg.pages.size(), 1u);
    EXPECT_TRUE(teksten(leeg, QStringLiteral("Ordernummer")).isEmpty());
}

TEST_F(Frendel, AFailedWriteKeepsTheOldFile)
{
    const QString pad = bestand();
    QDir().mkpath(QFileInfo(pad).path());
    // The result holds a value only when writing fails, so false means the file was written.
    ASSERT_FALSE(SchrijfFrendelBestand(pad, "oud\r\n"));
    EXPECT_EQ(lees(pad), QByteArray("oud\r\n"));
    // The path runs through OOD.CSV as if it were a folder; since that is a file, nothing can be
    // created below it.
    EXPECT_TRUE(SchrijfFrendelBestand(QDir(pad).filePath("geen/map/OOD.CSV"), "nieuw").has_value());
    // a folder in the place of the file: refused, nothing else changes
    EXPECT_TRUE(SchrijfFrendelBestand(QFileInfo(pad).path(), "nieuw").has_value());
    EXPECT_EQ(lees(pad), QByteArray("oud\r\n"));
}

TEST_F(Frendel, TheFormAsksForTheFileAndSavesTheWholesalerNumber)
{
    artikelen();
    seed->order(1, 1200, kop(maart, "Jansen")).regel(10, 2, 1);
    // Written before the form is made, because the form has to show 77 as soon as it opens.
    rix::sys::IniFile(rix::sys::Paths::iniFile("fac.ini")).writeString("FREN", "GROSSIERID", "77");
    QDir().mkpath(rix::sys::Paths::exportFolder());
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* f = new TAanmakenOmzetFrendelForm;
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->GrossierIDEdit->text(), QStringLiteral("77"));
    EXPECT_EQ(f->BestandEdit->text(), bestand());
    f->PrintRadioButton->setChecked(true);

    // the warning ends the run: no question, no file
    responder.answer(Button::OK, QStringLiteral("Alle velden moeten zijn ingevuld"));
    // The dates have not been typed in yet, which is what the warning is about.
    f->AfdrukBitBtn->click();
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_FALSE(QFile::exists(bestand()));

    rix::test::typ(f->GrossierIDEdit, QStringLiteral("88"));
    rix::test::typ(f->VanafDatumEdit, QStringLiteral("01-03-2026"));
    rix::test::typ(f->TotEnMetDatumEdit, QStringLiteral("31-03-2026"));
    responder.answer(Button::Yes, QStringLiteral("Bestand Frendel aanmaken?"))
        .answer(Button::OK,
                QStringLiteral("Frendel bestand ") + bestand() + QStringLiteral(" is aangemaakt!"));
    f->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_TRUE(lees(bestand()).startsWith("88;1200;Jansen;"));
    // Opens the ini file again at each call, so the checks see what is stored at that moment.
    const auto id = [] {
        return rix::sys::IniFile(rix::sys::Paths::iniFile("fac.ini"))
            .readString("FREN", "GROSSIERID");
    };
    EXPECT_EQ(id(), QStringLiteral("88"));

    // a file that cannot be written: the reason, the old file and the saved number stay
    rix::test::typ(f->GrossierIDEdit, QStringLiteral("99"));
    f->BestandEdit->setText(QDir(bestand()).filePath(QStringLiteral("geen/OOD.CSV")));
    responder.answer(Button::Yes, QStringLiteral("Bestand Frendel aanmaken?"))
        .answer(Button::OK, QStringLiteral("Het Fren-bestand kan niet geopend worden!\r"));
    f->AfdrukBitBtn->click();
    // The form shows 99, but a failed write ends the run before the number is saved.
    EXPECT_EQ(id(), QStringLiteral("88"));
    EXPECT_TRUE(lees(bestand()).startsWith("88;"));

    // The path is still the one that cannot be written, yet no error follows, because "No" skips
    // the writing. The number is saved all the same, which is why 99 is expected below.
    responder.answer(Button::No, QStringLiteral("Bestand Frendel aanmaken?"))
        .answer(Button::OK, QStringLiteral("Frendel bestand NIET aangemaakt"));
    f->AfdrukBitBtn->click();
    EXPECT_EQ(id(), QStringLiteral("99"));
    // The failed and the declined run added two jobs to the first one: the report is printed
    // whatever happens to the file.
    EXPECT_EQ(prints.jobs().size(), 3);
    f->close();
}

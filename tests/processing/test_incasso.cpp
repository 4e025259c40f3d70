// The direct debit: the ClieOp03 file against expected files byte for byte, the checks that
// keep a wrong file from being written, the run form with its slip, the maintenance form and
// the diskette copy, driven offscreen.
#include "platform/sys/clock.h"
#include "platform/sys/settings.h"
#include "platform/ui/dbcontrols.h"
#include "processing/ondinc.h"
#include "processing/verwerkformulier.h"
#include "processing/verwinc.h"
#include "processing/verwinc_regels.h"
#include "support/bedrijf.h"
#include "support/printcapture.h"
#include "support/tweedewerkplek.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QSysInfo>
#include <QTest>

using namespace rix::processing;
using rix::test::Bedrijf;
using rix::test::TweedeWerkplek;
using rix::ui::Button;
using rix::ui::MsgType;
using rix::ui::TestResponder;

namespace
{

// A file that is missing or can't be opened gives an empty array, the same as an empty file. A
// comparison with expected content therefore also proves that the file is there.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected file is found through a folder fixed at build time. It must not be empty: lees()
// returns nothing for a missing file, and a batch that also came out empty would then compare
// equal.
QByteArray golden(const QString& naam)
{
    const QByteArray b = lees(QStringLiteral(RIX_PROCESSING_GOLDEN "/") + naam);
    EXPECT_FALSE(b.isEmpty()) << naam.toStdString();
    return b;
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper, while the
// calling test goes on with the failure recorded.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// One DoorbDeb row as the tests describe it. An invoice counts as marked for collection unless a
// case gives a fifth value, and bankInk stays text so that unreadable accounts can be seeded too.
struct Factuur {
    int debnr, faktnr;
    double bedrag;
    QString bankInk, kodeInk = QStringLiteral("J");
};

// Adds one AanvBkn row with the collecting account and one DoorbDeb row for each invoice. Nothing
// is cleared first, so a test that goes through several cases empties both tables before it seeds
// again.
void seed(rix::db::Database& db, const QString& rekening, const QString& opdrachtgever,
          const QString& omschrijving, const QList<Factuur>& facturen)
{
    Bedrijf b(db);
    b.rij("AanvBkn", {{"RekeningNrInc", rekening},
                      {"IncassoOpdrachtgever", opdrachtgever},
                      {"IncassoOmschrijving", omschrijving}});
    for (const Factuur& f : facturen)
        b.rij("DoorbDeb", {{"Debnr", f.debnr},
                           {"Faktnr", f.faktnr},
                           {"FaktDatum", QDate(2026, 12, 1)},
                           {"Naam", QStringLiteral("Debiteur %1").arg(f.debnr)},
                           {"Adres", QStringLiteral("Straat 1")},
                           {"Woonplaats", QStringLiteral("Ede")},
                           {"BedrInclBtw", f.bedrag},
                           {"KodeInk", f.kodeInk},
                           {"BankInk", f.bankInk}});
}

// A header that passes controleerKop, with fixed dates so that the output can be compared byte for
// byte. The first date, 14 December, is the one in the file's first record; the last, 16 December,
// is the processing date of the batch.
Clieop03Kop kop(bool duplicaat = false)
{
    return {QDate(2026, 12, 14), QStringLiteral("RIX01"), QStringLiteral("0001"), duplicaat,
            QDate(2026, 12, 16)};
}

} // namespace

class IncassoBestand : public rix::test::VerwerkBedrijf
{
};

// Every case of the file: marked invoices only (not 0, not a credit note, not "N"), cents
// half away from zero, the hash's last ten digits, a giro account with "P", and text in the
// bank's character set.
TEST_F(IncassoBestand, BestandGelijkAanVerwachtBestand)
{
    // The seeded settings and invoices with the duplicate flag, and the file that must come out of
    // them.
    struct Geval {
        const char* naam;
        QString rekening, opdrachtgever, omschrijving;
        QList<Factuur> facturen;
        bool duplicaat;
        const char* bestand;
    };
    // In the second case 2043 (zero), 2044 (negative) and 2045 ("N") drop out, which leaves two
    // collections, one with blanks around its account. In the third the accounts alone add up to
    // 18999999999, eleven digits, and 50.495 is half a cent. The name in the last has 43
    // characters where the record has room for 35.
    const QList<Geval> gevallen = {
        {"geen facturen", "123456789", "Testbedrijf BV", "Factuur", {}, false, "leeg.clieop"},
        {"twee facturen",
         "123456789",
         "Testbedrijf BV",
         "Factuur december",
         {{15, 2041, 12.34, "987654321"},
          {7, 2042, 19.99, " 1234567 "},
          {8, 2043, 0, "1"},
          {9, 2044, -50, "1"},
          {10, 2045, 80, "1", "N"}},
         true,
         "twee.clieop"},
        {"hash over tien cijfers, girorekening",
         "p1234567",
         "Testbedrijf BV",
         "Factuur",
         {{1, 1, 100, "9999999999"}, {2, 2, 50.495, "9000000000"}},
         false,
         "hash_p.clieop"},
        {"tekens buiten de tekenset",
         "123456789",
         QStringLiteral("Café Zoë & Søn (NL) met een heel lange naam"),
         QStringLiteral("Crédit ß€ 50% termijn #1"),
         {{15, 2041, 12.34, "987654321"}},
         false,
         "accenten.clieop"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share one database. Without this the invoices and the account of the previous
        // case would end up in the next batch.
        db().Execute("DELETE FROM DoorbDeb");
        db().Execute("DELETE FROM AanvBkn");
        seed(db(), g.rekening, g.opdrachtgever, g.omschrijving, g.facturen);
        // Reading the rows and building the bytes are separate steps: leesIncassobatch decides
        // what is collected and clieop03 only sees its result and the header. No file is written
        // here.
        const Incassobatch batch = leesIncassobatch(db(), QStringLiteral("Bedrijf"));
        const QByteArray bestand = clieop03(batch, kop(g.duplicaat));
        EXPECT_EQ(bestand, golden(QLatin1String(g.bestand)));
        // Records end in CR LF, so splitting at LF leaves the CR on each record and one empty
        // piece after the last. The check repeats what the expected file already says, but it
        // names the record that has the wrong length.
        for (const QByteArray& record : bestand.split('\n')) {
            if (!record.isEmpty()) {
                EXPECT_EQ(record.size(), 51) << record.constData(); // 50 and CR
            }
        }
    }
}

// The company name passed by the caller stands in when IncassoOpdrachtgever is empty.
TEST_F(IncassoBestand, LegeOpdrachtgeverIsDeBedrijfsnaam)
{
    seed(db(), "123", "", "", {});
    EXPECT_EQ(leesIncassobatch(db(), QStringLiteral("Bakkerij Jansen")).opdrachtgever,
              "Bakkerij Jansen");
}

// Money is never taken from a wrong account: nothing is written when an account is unreadable.
TEST_F(IncassoBestand, OngeldigeRekeningenWeigeren)
{
    const QString geenIncassorekening = QStringLiteral("RekeningNr Incasso is niet ingevuld!");
    struct Geval {
        QString rekening;
        QList<Factuur> facturen;
        QString melding;
    };
    // The first four have an unusable collecting account: empty, a "P" without digits, dots, and
    // eleven digits. In the last that account is good and the debtors are checked: 2041 is empty,
    // 2043 has letters and 2044 has eleven digits. 2042 is valid, and 2045 has no account either
    // but is not collected because its amount is 0. One message names all the wrong ones.
    const QList<Geval> gevallen = {
        {"", {}, geenIncassorekening},
        {"P", {}, geenIncassorekening},
        {"12.34.56", {}, geenIncassorekening},
        {"12345678901", {}, geenIncassorekening},
        {"123",
         {{15, 2041, 10, ""},
          {16, 2042, 10, "12345"},
          {17, 2043, 10, "NL12RABO"},
          {18, 2044, 10, "12345678901"},
          {19, 2045, 0, ""}},
         "Ongeldig bankrekeningnummer voor incasso:\rFaktuur 2041, debiteur 15\rFaktuur 2043, "
         "debiteur 17\rFaktuur 2044, debiteur 18"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.rekening.toStdString());
        db().Execute("DELETE FROM DoorbDeb");
        db().Execute("DELETE FROM AanvBkn");
        seed(db(), g.rekening, "X", "Y", g.facturen);
        try {
            // The whole batch is refused by exception, so a caller never gets a batch holding only
            // the readable accounts. Reaching the next line means that nothing was thrown.
            leesIncassobatch(db(), {});
            ADD_FAILURE() << "geen weigering";
        } catch (const VerwerkFout& e) {
            EXPECT_EQ(e.melding(), g.melding);
        }
    }
}

TEST_F(IncassoBestand, HoogstensHonderdduizendPerBatch)
{
    seed(db(), "123", "", "", {});
    // One recursive statement makes the invoices 1 to MaxIncassos, which is much quicker than
    // inserting them row by row. Debtor and amount are the same everywhere, as only the number of
    // rows matters.
    db().Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                 "INSERT INTO DoorbDeb (Faktnr, Debnr, BedrInclBtw, KodeInk, BankInk) SELECT x, "
                 "1, 1, 'J', '1' FROM c",
                 {MaxIncassos});
    // The limit itself is still allowed; one more is refused.
    EXPECT_EQ(leesIncassobatch(db(), {}).incassos.size(), MaxIncassos);
    // Number 0 lies outside the range made above, so this row is an extra invoice and not a second
    // one with the same number.
    db().Execute("INSERT INTO DoorbDeb (Faktnr, Debnr, BedrInclBtw, KodeInk, BankInk) VALUES "
                 "(0, 1, 1, 'J', '1')");
    EXPECT_THROW(leesIncassobatch(db(), {}), VerwerkFout);
}

TEST(IncassoTekst, TekensetVanDeBank)
{
    // Characters the bank knows pass unchanged, accented letters lose their accent, and anything
    // else becomes a blank. Each character gives exactly one back, as the seven blanks for seven
    // characters show, so the conversion doesn't shift text in a record of fixed width.
    EXPECT_EQ(bankTekst(QStringLiteral("Ab-9 .()+&$*:;/,%?@='\"")), "Ab-9 .()+&$*:;/,%?@='\"");
    EXPECT_EQ(bankTekst(QStringLiteral("éèëêÉçñÅü")), "eeeeEcnAu");
    EXPECT_EQ(bankTekst(QStringLiteral("ß€#_!\t~")), "       ");
}

TEST(IncassoTekst, RekeningAlsGetal)
{
    // Starts at a value no account can have, so the checks below prove that leesRekening filled it
    // in. It is 64 bits wide because ten digits, up to 9999999999, don't fit in 32.
    qint64 r = -1;
    EXPECT_TRUE(leesRekening(QStringLiteral(" 0012345 "), r));
    EXPECT_EQ(r, 12345);
    EXPECT_TRUE(leesRekening(QStringLiteral("9999999999"), r));
    EXPECT_EQ(r, 9999999999LL);
    // Only digits count, ten at most, with blanks allowed around them but not between them. Signs
    // and an exponent are refused, although a general number conversion would accept "+12" or
    // "1e5".
    for (const char* fout : {"", " ", "1 2", "+12", "-12", "12345678901", "1e5"})
        EXPECT_FALSE(leesRekening(QString::fromLatin1(fout), r)) << fout;
}

// The bank refuses a file that does not say who sent it or which file it is.
TEST(IncassoTekst, KopZonderIdentificatieWeigeren)
{
    using W = Clieop03KopWeigering;
    const QString inzender = QStringLiteral("U moet een inzender identificatie opgeven!");
    const QString bestand = QStringLiteral("U moet een bestands identificatie opgeven!");
    // With both entries empty the sender is reported, so it is checked first. "#_!" and "~" are
    // not empty as typed, but hold nothing from the bank's character set and would be blanks in
    // the file; they count as not filled in. One character is enough, and nullopt means no
    // refusal.
    const struct {
        const char *inzender, *bestandsId;
        std::optional<W::Veld> veld;
    } gevallen[] = {
        {"", "0001", W::Inzender},     {"     ", "0001", W::Inzender}, {"", "", W::Inzender},
        {"RIX01", "", W::BestandsId},  {"RIX01", "  ", W::BestandsId}, {"#_!", "0001", W::Inzender},
        {"RIX01", "~", W::BestandsId}, {"R", "1", std::nullopt},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.inzender) + "|" + g.bestandsId);
        // Starts from a valid header and replaces only the two identifications, so a refusal can't
        // come from anything else.
        Clieop03Kop k = kop();
        k.inzender = QString::fromLatin1(g.inzender);
        k.bestandsId = QString::fromLatin1(g.bestandsId);
        const auto w = controleerKop(k);
        // Must stop the test on a difference: the lines below read g.veld without a check, which
        // is only allowed when both have a value.
        ASSERT_EQ(w.has_value(), g.veld.has_value());
        if (w) {
            EXPECT_EQ(w->veld, *g.veld);
            EXPECT_EQ(w->melding, w->veld == W::Inzender ? inzender : bestand);
        }
    }
}

// ---------------------------------------------------------------- the forms

class IncassoFormulier : public VerwerkFormulier
{
protected:
    // Holds the time at 14 December 2026, 10:30, so the creation date in the file is the same on
    // whatever day the tests run. As a member it lasts for the whole test.
    rix::sys::FixedClock klok{QDateTime(QDate(2026, 12, 14), QTime(10, 30))};

    // who sends the file and which file it is: without them the bank refuses it
    static void vulIdentificatie(TFormVerwIncasso& form)
    {
        form.InzenderEdit->setText("RIX01");
        form.BestandEdit->setText("0001");
    }
};

TEST_F(IncassoFormulier, VerwerkenSchrijftBestandEnDruktBorderel)
{
    seed(db(), "P1234567", "", "Factuur",
         {{15, 2041, 12.34, "987654321"}, {7, 2042, 1500, "1234567"}});
    rix::test::PrintCapture prints;
    TestResponder responder;
    TFormVerwIncasso form;
    EXPECT_EQ(form.windowTitle(), "Verwerken incasso-opdrachten");
    form.InzenderEdit->setText("RIX01");
    form.BestandEdit->setText("0001");
    form.VerwerkDateTimePicker->setDate(QDate(2026, 12, 16));
    // Answers are queued before the click, because the message appears while click() is still
    // running and takes its answer from the responder.
    responder.answer(Button::OK);
    // Looks the button up by its object name, where the other tests use the member.
    form.findChild<QPushButton*>("BitBtn1")->click();

    EXPECT_EQ(responder.texts(), QStringList{"Het incassobestand is geschreven:\r" +
                                             QDir::toNativeSeparators(incassoBestand())});
    const QByteArray bestand = lees(incassoBestand());
    // Each record takes 52 bytes, 50 and CR LF. There are three records before the invoices, three
    // for each invoice and two closing ones: 3 + 2 * 3 + 2 = 11. It is an ASSERT because the
    // offsets below rely on it.
    ASSERT_EQ(bestand.size(), 11 * 52);
    // Creation date 14-12-26, the sender RIX01 and the file identification 0001, taken from the
    // clock and the two entries.
    EXPECT_TRUE(bestand.startsWith("0001A141226CLIEOP03RIX0100011"));
    // The third record has the processing date 16-12-26 from the date picker. The name is the
    // company's, since the seeded one is empty, padded to 35 characters.
    EXPECT_EQ(bestand.mid(2 * 52, 50),
              "0030B1161226" + QByteArray("Testbedrijf").leftJustified(35) + "P  ");
    // The batch's closing record. The total is in cents: 12.34 + 1500.00 gives 151234. The hash
    // adds the debtor accounts and, once for each collection, the collecting account: 987654321 +
    // 1234567 + 2 * 1234567 = 991358022. Then come the number of collections and ten blanks, 50
    // characters in all.
    EXPECT_EQ(bestand.mid(9 * 52, 50), "9990A000000000000151234" + QByteArray("0991358022") +
                                           "0000002" + QByteArray(10, ' '));

    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& pagina = prints.jobs()[0].document.pages.at(0);
    const QStringList teksten = pagina.texts();
    // The slip has to show the figures of the file in readable form: the same total with a decimal
    // comma and the same hash without its leading zero. Only the presence of each text is checked,
    // not its place on the page.
    for (const char* t : {"Overzicht incassoborderel",
                          "Testbedrijf",
                          "Debnr.",
                          "Faktuurdatum.",
                          "Debiteur 15",
                          "987654321",
                          "12,34",
                          "1500,00",
                          "2041",
                          "01-12-2026",
                          "Totaal",
                          "1512,34",
                          "Boekingsdatum",
                          "16-12-2026",
                          "Batch",
                          "Totaalbedrag",
                          "Hashtotaal",
                          "991358022",
                          "Aantal",
                          "2"})
        EXPECT_TRUE(teksten.contains(QString::fromUtf8(t))) << t;
}

TEST_F(IncassoFormulier, WeigeringLaatBestaandBestandStaanEnDruktNiets)
{
    // Stands for a file that may still have to go to the bank. It must survive both refusals
    // below.
    schrijf(incassoBestand(), "vorige batch");
    seed(db(), "123", "", "", {{15, 2041, 10, "abc"}});
    rix::test::PrintCapture prints;
    TestResponder responder;
    responder.answer(Button::OK, "Ongeldig bankrekeningnummer voor incasso:\rFaktuur 2041, "
                                 "debiteur 15");
    TFormVerwIncasso form;
    vulIdentificatie(form);
    form.BitBtn1->click();
    EXPECT_EQ(lees(incassoBestand()), "vorige batch");
    EXPECT_TRUE(prints.jobs().isEmpty());

    // Repairs the debtor's account and empties the collecting one, so that the second click on the
    // same form meets the other refusal. The form reads the tables anew on each run.
    db().Execute("UPDATE DoorbDeb SET BankInk = '1'");
    db().Execute("UPDATE AanvBkn SET RekeningNrInc = ''");
    responder.answer(Button::OK, "RekeningNr Incasso is niet ingevuld!");
    form.BitBtn1->click();
    EXPECT_EQ(lees(incassoBestand()), "vorige batch");
    EXPECT_TRUE(prints.jobs().isEmpty());
}

// The file is written whatever becomes of the slip; a slip that did not go out says where the
// file is. Without a printer the slip can go to a PDF file.
TEST_F(IncassoFormulier, BestandZonderBorderelZegtWaarHetStaat)
{
    seed(db(), "123", "", "", {{15, 2041, 10, "1"}});
    const QString pdf = dir.file("borderel.pdf");
    const QString geschreven =
        "Het incassobestand is geschreven:\r" + QDir::toNativeSeparators(incassoBestand());
    const QString bestandMelding = geschreven + "\rHet incassoborderel is niet afgedrukt.";
    // Checks the text by itself first; the cases below then expect the same text from the form.
    EXPECT_EQ(incassoBestandMelding(incassoBestand(), false), bestandMelding);
    // The messages are listed in the order in which they appear: what became of the slip comes
    // first, the message about the file comes last. A slip saved as PDF counts as delivered, so
    // that case ends with the plain message.
    const struct {
        const char* naam;
        rix::report::PrintResult printer;
        QString gekozen; // the PDF file chosen; empty: cancelled (only asked without a printer)
        QStringList meldingen;
    } gevallen[] = {
        {"afgedrukt", rix::report::PrintResult::Printed, {}, {geschreven}},
        {"geen printer, pdf",
         rix::report::PrintResult::NoPrinter,
         pdf,
         {"Het document is opgeslagen als PDF-bestand:\r" + QDir::toNativeSeparators(pdf),
          geschreven}},
        {"geen printer, geannuleerd", rix::report::PrintResult::NoPrinter, {}, {bestandMelding}},
        {"mislukt",
         rix::report::PrintResult::Failed,
         {},
         {"Afdrukken is mislukt.", bestandMelding}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Takes away the file of the previous case, so the size check below proves that this run
        // wrote one.
        QFile::remove(incassoBestand());
        rix::test::PrintCapture prints;
        prints.failWith(g.printer);
        TestResponder responder;
        // The file name is only asked for when there is no printer, so only those cases get an
        // answer ready for it.
        if (g.printer == rix::report::PrintResult::NoPrinter)
            responder.chooseFile(g.gekozen);
        for (const QString& m : g.meldingen)
            responder.answer(Button::OK, m);
        TFormVerwIncasso form;
        vulIdentificatie(form);
        form.BitBtn1->click();
        EXPECT_EQ(responder.texts(), g.meldingen);
        // One invoice gives 3 + 3 + 2 = 8 records, in each case, also when the slip failed or was
        // cancelled.
        EXPECT_EQ(lees(incassoBestand()).size(), 8 * 52);
        EXPECT_EQ(prints.jobs().size(), 1);
    }
    // Only the second case chose a file name, so this is the slip it saved.
    EXPECT_TRUE(QFile::exists(pdf));
}

// After the import into the books emptied the transfer rows, a second run finds nothing to
// collect: it says so and leaves the file that may still have to go to the bank. A run with
// another batch keeps the earlier file beside it under its date and time and names both.
TEST_F(IncassoFormulier, TweedeRunBewaartHetBestandVoorDeBank)
{
    seed(db(), "123", "", "", {{15, 2041, 169.97, "987654321"}});
    const QString map = QFileInfo(incassoBestand()).absolutePath();
    const QString geschreven =
        "Het incassobestand is geschreven:\r" + QDir::toNativeSeparators(incassoBestand());
    // Reads the folder again on each call, as its content changes between the runs.
    const auto bestanden = [&] { return QDir(map).entryList(QDir::Files, QDir::Name); };
    rix::test::PrintCapture prints;
    TestResponder responder;
    TFormVerwIncasso form;
    vulIdentificatie(form);
    responder.answer(Button::OK, geschreven);
    form.BitBtn1->click();
    const QByteArray eerste = lees(incassoBestand());
    ASSERT_EQ(eerste.size(), 8 * 52);

    // Does to the transfer rows what the import into the books does: they are gone while the file
    // is still there.
    db().Execute("DELETE FROM DoorbDeb");
    responder.answer(Button::OK);
    form.BitBtn1->click();
    EXPECT_EQ(responder.texts().last(), "Er zijn geen incasso-opdrachten.");
    EXPECT_EQ(lees(incassoBestand()), eerste);
    EXPECT_EQ(bestanden(), QStringList{"CLIEOP03"});
    // Still the one job of the first run: without collections no slip is printed either.
    EXPECT_EQ(prints.jobs().size(), 1);

    // The same batch again (a repeated slip) has nothing to keep.
    seed(db(), "123", "", "", {{15, 2041, 169.97, "987654321"}});
    // The header is the same too, since the clock stands still and the entries were not touched.
    // The run therefore yields the content that is already there, and no copy is put beside it.
    responder.answer(Button::OK, geschreven);
    form.BitBtn1->click();
    EXPECT_EQ(bestanden(), QStringList{"CLIEOP03"});

    db().Execute("UPDATE DoorbDeb SET BedrInclBtw = 134.62");
    // Has to be worked out before the click: the name carries the modification time of the file
    // being replaced, and afterwards a new file stands at that path. That time comes from the file
    // system, not from the fixed clock.
    const QString bewaard = incassoBestand() + "_" +
                            QFileInfo(incassoBestand()).lastModified().toString("yyyyMMdd_HHmmss");
    responder.answer(Button::OK);
    form.BitBtn1->click();
    EXPECT_EQ(responder.texts().last(), geschreven +
                                            "\rHet vorige incassobestand is bewaard als:\r" +
                                            QDir::toNativeSeparators(bewaard));
    EXPECT_EQ(lees(bewaard), eerste);
    // The new amount in cents, 134.62 as 13462, filled up with zeros to twelve digits.
    EXPECT_TRUE(lees(incassoBestand()).contains("000000013462"));
    EXPECT_EQ(bestanden().size(), 2);
    // The first run, the repeat and the changed batch each printed a slip; the run without
    // collections did not.
    EXPECT_EQ(prints.jobs().size(), 3);
}

// Without the sender or the file identification nothing is read, written or printed; the
// focus goes to the empty entry.
TEST_F(IncassoFormulier, LegeIdentificatieSchrijftNiets)
{
    schrijf(incassoBestand(), "vorige batch");
    seed(db(), "123", "", "", {{15, 2041, 10, "987654321"}});
    rix::test::PrintCapture prints;
    TestResponder responder;
    TFormVerwIncasso form;
    // A widget only reports focus when its window is active, so the form has to be shown and
    // activated before hasFocus() means anything.
    form.show();
    QApplication::setActiveWindow(&form);
    form.BestandEdit->setText("0001");
    // Puts the focus somewhere else first. Otherwise the entry could have had it from the start
    // and the check would prove nothing.
    form.BitBtn1->setFocus();
    responder.answer(Button::OK, "U moet een inzender identificatie opgeven!");
    form.BitBtn1->click();
    EXPECT_TRUE(form.InzenderEdit->hasFocus());

    form.InzenderEdit->setText("RIX01");
    // Blanks alone count as not filled in.
    form.BestandEdit->setText("  ");
    form.BitBtn1->setFocus();
    responder.answer(Button::OK, "U moet een bestands identificatie opgeven!");
    form.BitBtn1->click();
    EXPECT_TRUE(form.BestandEdit->hasFocus());

    ASSERT_EQ(responder.messages().size(), 2);
    for (const rix::ui::MessageRecord& m : responder.messages())
        EXPECT_EQ(m.type, MsgType::Warning);
    EXPECT_EQ(lees(incassoBestand()), "vorige batch");
    // Neither a kept copy nor a lock file may be left behind by a refused run.
    EXPECT_EQ(QDir(rix::sys::Paths::clieopFolder()).entryList(QDir::Files),
              QStringList{"CLIEOP03"});
    EXPECT_TRUE(prints.jobs().isEmpty());
}

TEST_F(IncassoFormulier, DisketteKopie)
{
    // An ordinary folder plays the diskette; the setting "A" under Drives points the copy to it.
    const QString station = dir.file(QStringLiteral("diskette"));
    QDir().mkpath(station);
    // Besides the copy on the diskette, one is kept in the Save folder under the ClieOp folder.
    const QString bewaard = QDir(rix::sys::Paths::clieopFolder()).filePath("Save/clieop03");
    schrijf(incassoBestand(), "batch");

    TestResponder responder;
    responder.answer(Button::Cancel,
                     "Heeft u een geformateerde diskette in het A: station gedaan?");
    // The station is set up before the first call, so it is the Cancel answer and not a missing
    // setting that stops the copy.
    rix::sys::SettingsStore::instance().writeString(rix::sys::RixRegistryKey + "\\Drives", "A",
                                                    station);
    rix::processing::Incassoopdrachtennaarbankdiskette1Click();
    EXPECT_FALSE(QFile::exists(station + "/clieop03"));
    EXPECT_FALSE(QFile::exists(bewaard));

    responder.answer(Button::Yes);
    rix::processing::Incassoopdrachtennaarbankdiskette1Click();
    EXPECT_EQ(lees(station + "/clieop03"), "batch");
    EXPECT_EQ(lees(bewaard), "batch");

    // overwritten; an unconfigured drive is said, the saved copy is still made
    schrijf(incassoBestand(), "batch 2");
    rix::sys::SettingsStore::instance().deleteValue(rix::sys::RixRegistryKey + "\\Drives", "A");
    // Two answers in the order in which they are asked: the question about the diskette, then the
    // message that the station is not set.
    responder.answer(Button::Yes);
    responder.answer(Button::OK, "Station A: is niet ingesteld; het incassobestand is niet naar "
                                 "de diskette gekopieerd.");
    rix::processing::Incassoopdrachtennaarbankdiskette1Click();
    // The diskette still has the earlier content while the saved copy has the new one, which shows
    // that the two copies don't depend on each other.
    EXPECT_EQ(lees(station + "/clieop03"), "batch");
    EXPECT_EQ(lees(bewaard), "batch 2");

    // With no file to copy the user is told so. Only the beginning of the last message is checked.
    QFile::remove(incassoBestand());
    responder.answer(Button::Yes);
    responder.answerAlways(Button::OK);
    rix::processing::Incassoopdrachtennaarbankdiskette1Click();
    EXPECT_TRUE(responder.lastText().startsWith("Het incassobestand"));
}

TEST_F(IncassoFormulier, OnderhoudZoektEnWijzigtDeKode)
{
    // The fifth value replaces the default "J": the first invoice has an empty code, the others
    // "N". None is marked, so a "J" found later was stored by the form.
    seed(db(), "123", "", "",
         {{15, 2041, 10, "1", ""}, {16, 2042, 20, "2", "N"}, {17, 2043, 30, "3", "N"}});
    TestResponder responder;
    TOnderhoudincassoForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.windowTitle(), "Onderhoud borderel incasso");
    EXPECT_EQ(form.ZoekEdit->text(), "2041");
    // the amount with its cents
    EXPECT_EQ(form.findChild<QLabel*>("BedrInclBtwDBText")->text(), "10,00");

    // the search moves on each change; letters are not taken
    form.ZoekEdit->setFocus();
    // With the old number selected the first key replaces it. Of "2a043" the letter is dropped,
    // which leaves 2043, and debtor 17 shows that the table moved along.
    form.ZoekEdit->selectAll();
    QTest::keyClicks(form.ZoekEdit, "2a043");
    EXPECT_EQ(form.ZoekEdit->text(), "2043");
    EXPECT_EQ(form.DoorbDebTable->FieldByName("Debnr")->AsInteger(), 17);
    // The arrow key goes to the previous invoice and the search entry follows the table.
    QTest::keyClick(form.ZoekEdit, Qt::Key_Up);
    EXPECT_EQ(form.ZoekEdit->text(), "2042");

    // a number that is not there cannot be changed
    form.ZoekEdit->setText("9999");
    responder.answer(Button::OK, "Faktuurnummer 9999 komt niet voor in het doorboekdebiteuren "
                                 "bestand !\rKan niet wijzigen!");
    form.WijzigenBitbtn->click();
    EXPECT_FALSE(form.editing());

    // Enter edits; "j" is stored as "J", other letters are refused
    form.ZoekEdit->setText("2041");
    QTest::keyClick(form.ZoekEdit, Qt::Key_Return);
    ASSERT_TRUE(form.editing());
    // While a row is being edited neither closing nor searching is possible, so the form can't
    // leave the row with a change pending.
    EXPECT_FALSE(form.AfsluitenBitBtn->isEnabled());
    EXPECT_FALSE(form.ZoekEdit->isEnabled());
    EXPECT_TRUE(form.DBEdit9->hasFocus());
    // The "x" is refused and the "j" becomes a capital while typing, before anything is saved.
    QTest::keyClicks(form.DBEdit9, "xj");
    EXPECT_EQ(form.DBEdit9->text(), "J");
    form.OpslaanBitBtn->click();
    EXPECT_FALSE(form.editing());
    // Counts the rows in the database, so this checks what was stored and not what the form
    // displays.
    EXPECT_EQ(tel("DoorbDeb", "Faktnr = 2041 AND KodeInk = 'J'"), 1);

    // Esc while editing asks before cancelling
    form.WijzigenBitbtn->click();
    QTest::keyClicks(form.DBEdit9, "n");
    responder.answer(Button::Yes, "Wilt u de door u gemaakte wijzigingen annuleren ?");
    QTest::keyClick(form.DBEdit9, Qt::Key_Escape);
    EXPECT_FALSE(form.editing());
    // The cancelled "n" never reached the table: the "J" saved before is still there.
    EXPECT_EQ(tel("DoorbDeb", "Faktnr = 2041 AND KodeInk = 'J'"), 1);
}

// ---------------------------------------------------------------- two workstations

namespace
{

// Passed to TweedeWerkplek both when the second process is started and when a process asks whether
// it is that second one, so both sides must use the same name.
const char* const IncassoKind = "RIX_INCASSO_KIND";
// Both processes pass this through werkplekRondes and have to arrive at the same number, because
// the final count expects twice that many files.
constexpr int IncassoRondes = 60;

// The first record up to its file identification: which run wrote a file.
QString kopVan(const QByteArray& bestand)
{
    // 28 characters: 5 for the record code, 6 for the date, 8 for CLIEOP03, 5 for the sender and 4
    // for the file identification. The senders used here have five letters each, so every part
    // stays in its place.
    return QString::fromLatin1(bestand.left(28));
}

// As "Verwerken incasso" does, `rondes` times: the batch read, the file written. Each file has
// a first record of its own (the sender and the round); the first records of the files
// reported as written.
QStringList schrijfRondes(rix::db::Database& db, const QString& inzender, int rondes)
{
    QStringList geschreven;
    for (int r = 1; r <= rondes; ++r) {
        Clieop03Kop k = kop();
        k.inzender = inzender;
        // Rounds become "0001", "0002" and so on. Together with the sender this makes each file's
        // first record unique, although the batch is the same each time.
        k.bestandsId = QString::number(r).rightJustified(4, u'0');
        const QByteArray inhoud = clieop03(leesIncassobatch(db, QStringLiteral("Bedrijf")), k);
        schrijfIncassoBestand(incassoBestand(), inhoud);
        // Only noted after the write returned; a refused write throws and ends the loop, so the
        // list has nothing in it that was not reported as written.
        geschreven << kopVan(inhoud);
    }
    return geschreven;
}

// The second process creates this file when it is ready to write. It belongs in the base folder
// and not in the ClieOp folder, where the test expects nothing but names starting with CLIEOP03.
QString klaarBestand(const QString& basis)
{
    return QDir(basis).filePath(QStringLiteral("kind_klaar"));
}

} // namespace

// The second workstation (skipped in a normal run): the first one's company and installation.
class IncassoKindWerkplek : public rix::test::VerwerkBedrijf
{
protected:
    // Doesn't call the base SetUp: that is for a company of its own, whereas this process must
    // open the database and use the installation folder of the first one.
    void SetUp() override
    {
        if (!TweedeWerkplek::Ik(IncassoKind))
            GTEST_SKIP();
        registerAllTables();
        eigen_.SetPath(TweedeWerkplek::Map(IncassoKind));
        eigen_.Open();
        rix::sys::Paths::setBaseOverride(TweedeWerkplek::Extra());
    }
    void TearDown() override
    {
        // The override is static and outlasts the test, so it is taken off again. This also runs
        // after a skipped SetUp, where it changes nothing.
        rix::sys::Paths::setBaseOverride(QString());
        VerwerkBedrijf::TearDown();
    }
};

// A run that ended while it held the file (a crash, the machine switched off).
TEST_F(IncassoKindWerkplek, LaatZijnSlotAchter)
{
    // never let go: the process ends with the lock file in place
    static QLockFile* slot = new QLockFile(incassoBestand() + QStringLiteral(".lock"));
    // The destructor of QLockFile would unlock and remove the file, which is why the object is
    // held by a pointer that is not deleted.
    ASSERT_TRUE(slot->tryLock());
}

TEST_F(IncassoKindWerkplek, SchrijftBestanden)
{
    // Announced just before the first round, so that the other workstation begins when this one
    // does and their writes overlap.
    schrijf(klaarBestand(TweedeWerkplek::Extra()), "klaar");
    // All rounds are done before the first result is passed on. The first workstation compares
    // these lines with the files it finds.
    for (const QString& kop :
         schrijfRondes(db(), QStringLiteral("TWEED"), rix::test::werkplekRondes(IncassoRondes)))
        TweedeWerkplek::Resultaat(kop);
}

class IncassoTweeWerkplekken : public IncassoBestand
{
protected:
    void SetUp() override
    {
        // The process started as second workstation must not run these tests, as they would start
        // yet another one.
        if (TweedeWerkplek::Ik(IncassoKind))
            GTEST_SKIP();
        IncassoBestand::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be checked
        // here before going on.
        if (IsSkipped())
            return;
        rix::sys::Paths::setBaseOverride(basis());
        seed(db(), "123", "", "", {{15, 2041, 10, "1"}});
    }
    void TearDown() override
    {
        rix::sys::Paths::setBaseOverride(QString());
        IncassoBestand::TearDown();
    }
    // A folder within the test's own directory that serves as the installation for both processes,
    // handed to the second one when it starts.
    QString basis() { return dir.file(QStringLiteral("rix")); }
};

// Two workstations run "Verwerken incasso" over and over in one installation: every file
// either reports as written is still CLIEOP03 or kept beside it, and none is kept twice.
TEST_F(IncassoTweeWerkplekken, GeenGeschrevenBestandGaatVerloren)
{
    const int rondes = rix::test::werkplekRondes(IncassoRondes);
    TweedeWerkplek ander(IncassoKind, db().Path(), "IncassoKindWerkplek.SchrijftBestanden",
                         basis());
    // Without waiting, this process could finish its rounds before the other had started, and the
    // two would never compete for the file.
    ASSERT_TRUE(rix::test::wachtTot([&] { return QFile::exists(klaarBestand(basis())); },
                                    "the other workstation"));
    const QStringList eigen = schrijfRondes(db(), QStringLiteral("EERST"), rondes);
    const QStringList anders = ander.uitkomst().split(u'\n', Qt::SkipEmptyParts);
    // If either side wrote fewer files than asked, the counts below say nothing, so the test stops
    // here.
    ASSERT_EQ(eigen.size(), rondes);
    ASSERT_EQ(anders.size(), rondes);

    const QDir map(rix::sys::Paths::clieopFolder());
    const QStringList bestanden = map.entryList(QDir::Files);
    // Counts how many files carry each first record. The content identifies a file, since its name
    // only tells when it was kept.
    QHash<QString, int> gevonden;
    for (const QString& naam : bestanden) {
        EXPECT_TRUE(naam.startsWith(QLatin1String("CLIEOP03"))) << naam.toStdString();
        ++gevonden[kopVan(lees(map.filePath(naam)))];
    }
    int verloren = 0, dubbel = 0;
    for (const QString& kop : eigen + anders) {
        // A comparison adds 0 or 1: a first record found nowhere was overwritten without being
        // kept, one found more than once was kept twice.
        verloren += gevonden.value(kop) == 0;
        dubbel += gevonden.value(kop) > 1;
    }
    EXPECT_EQ(verloren, 0) << "files reported as written and gone";
    EXPECT_EQ(dubbel, 0) << "files kept twice";
    // With 60 rounds each this means 120 files: CLIEOP03 itself and 119 kept beside it. It also
    // shows that no lock file stayed behind.
    EXPECT_EQ(bestanden.size(), 2 * rondes);
}

// While another workstation keeps and writes, a run waits, then refuses and writes nothing; a
// lock left by a run that ended is taken over.
TEST_F(IncassoTweeWerkplekken, BezetBestandWeigertVerlatenSlotNiet)
{
    const QString slotPad = incassoBestand() + QStringLiteral(".lock");
    const QDir map(rix::sys::Paths::clieopFolder());
    schrijf(incassoBestand(), "vorige batch");
    {
        // Held by this same process, which is enough: a second QLockFile on the path can't get it
        // either. The closing brace of the block releases it.
        QLockFile ander(slotPad);
        ASSERT_TRUE(ander.tryLock());
        try {
            // A short wait of 300 ms, so that the test doesn't have to sit out the default one.
            schrijfIncassoBestand(incassoBestand(), "nieuwe batch", std::chrono::milliseconds(300));
            ADD_FAILURE() << "geschreven terwijl een ander schrijft";
        } catch (const VerwerkFout& e) {
            // The message names the workstation that holds the lock. Here that is this machine
            // itself, hence its own host name.
            EXPECT_EQ(e.melding(), "Het incassobestand " +
                                       QDir::toNativeSeparators(incassoBestand()) +
                                       " wordt op dit moment geschreven door werkstation " +
                                       QSysInfo::machineHostName() +
                                       ".\rEr is niets geschreven; probeer het zo opnieuw.");
        }
        EXPECT_EQ(lees(incassoBestand()), "vorige batch");
        // The earlier file was not kept under another name either: the lock is taken before
        // anything in the folder is touched.
        EXPECT_EQ(map.entryList(QDir::Files), (QStringList{"CLIEOP03", "CLIEOP03.lock"}));
    }

    // Runs the second process to its end for the lock file it leaves behind; its output is not
    // used.
    TweedeWerkplek(IncassoKind, db().Path(), "IncassoKindWerkplek.LaatZijnSlotAchter", basis())
        .uitkomst();
    ASSERT_TRUE(QFile::exists(slotPad));
    // The lock names a process that no longer exists, so it counts as abandoned and 300 ms is
    // enough to take it over. The return value is the path under which the earlier file was kept.
    const QString bewaard =
        schrijfIncassoBestand(incassoBestand(), "nieuwe batch", std::chrono::milliseconds(300));
    EXPECT_EQ(lees(bewaard), "vorige batch");
    EXPECT_EQ(lees(incassoBestand()), "nieuwe batch");
    // The lock that was taken over is released and removed like any other, so the next run finds
    // nothing in its way.
    EXPECT_FALSE(QFile::exists(slotPad));
}

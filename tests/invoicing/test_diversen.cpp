// Numbering, cleaning, reprint, the invoice copy and the layout settings: the small functions of
// the invoicing menu, driven through their forms.
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "followup/followup.h"
#include "invoicing/afdhist.h"
#include "invoicing/afdhist_regels.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/ondnum.h"
#include "invoicing/ondopsch.h"
#include "invoicing/ondslot.h"
#include "invoicing/onwlay.h"
#include "invoicing/verkoopkonstanten.h"
#include "platform/db/database.h"
#include "platform/sys/paths.h"
#include "platform/ui/edits.h"
#include "support/printcapture.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using rix::invoicing::FaktuurTellers;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Drives the invoicing menu's small windows through their real widgets: a test prepares stored
// rows or starts from none, constructs the form, fills its edits and clicks its buttons. What the
// click did is then read back past the form, from the database, the captured print jobs or the ini
// files. Questions and messages are met by a TestResponder whose answers are queued before the
// click that raises them. Forms take the variant from the globals VariantNummer and VariantKode,
// so a test that depends on one sets it before it constructs the form.
class Diversen : public FactureringTest
{
protected:
    // Gives the file's lines in file order, trimmed and without the blank ones, so a comparison
    // covers the order of sections and keys but not the spacing. A file that cannot be opened
    // gives an empty list, which then shows up as a plain difference in the comparison.
    QStringList iniRegels(const QString& naam)
    {
        QFile f(rix::sys::Paths::iniFile(naam));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l;
        // Splitting on '\n' alone leaves a '\r' on lines with Windows endings; trimmed() removes
        // it.
        for (const QByteArray& r : f.readAll().split('\n'))
            if (!r.trimmed().isEmpty())
                l << QString::fromUtf8(r.trimmed());
        return l;
    }
};

} // namespace

// The counters are edited in memory; a number taken meanwhile refuses the save and shows what
// is stored now.
TEST_F(Diversen, NumberingSavesOnlyWhatNobodyMovedMeanwhile)
{
    // The counters must be stored before the form is constructed, since the form already shows
    // 1000 without any click.
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 1000, LaatsteOrdNr = 50"));
    TFormOndNum f;
    TestResponder responder;
    EXPECT_TRUE(f.FactuurNummerEdit->isReadOnly());
    EXPECT_EQ(f.FactuurNummerEdit->text(), QStringLiteral("1000"));

    // First round: both edits are changed and dropped. The invoice field goes back to 1000 and the
    // stored order counter stays 50, not 60.
    f.WijzigenBitBtn->click();
    f.FactuurNummerEdit->setText(QStringLiteral("2000"));
    f.OrderNummerEdit->setText(QStringLiteral("60"));
    f.AnnulerenBitBtn->click();
    EXPECT_EQ(f.FactuurNummerEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(FaktuurTellers::Lees(db()).laatsteOrderNummer, 50);

    // Second round: only the invoice number is changed and saved. The 60 typed earlier is gone,
    // which the 51 taken further down confirms.
    f.WijzigenBitBtn->click();
    f.FactuurNummerEdit->setText(QStringLiteral("2000"));
    f.OpslaanBitBtn->click();
    EXPECT_EQ(FaktuurTellers::Lees(db()).laatsteFactuurNummer, 2000);
    EXPECT_TRUE(f.FactuurNummerEdit->isReadOnly());

    f.WijzigenBitBtn->click();
    f.FactuurNummerEdit->setText(QStringLiteral("3000"));
    // A second connection to the same database plays the other workstation: it takes order number
    // 51 while the form is still being edited with 50 as the last one.
    rix::db::Database ander;
    ander.SetPath(db().Path());
    ander.Open();
    EXPECT_EQ(FaktuurTellers::VolgendOrderNummer(ander), 51);
    // The save is refused as a whole: only the order counter moved, yet the typed 3000 is not
    // stored either, and both edits show the stored 2000 and 51 afterwards.
    responder.answer(Button::OK, rix::invoicing::nummeringGewijzigdTekst());
    f.OpslaanBitBtn->click();
    EXPECT_EQ(FaktuurTellers::Lees(db()).laatsteFactuurNummer, 2000);
    EXPECT_EQ(f.OrderNummerEdit->text(), QStringLiteral("51"));
    EXPECT_EQ(f.FactuurNummerEdit->text(), QStringLiteral("2000"));
}

// Invoiced orders before the date go with their lines, from the tables of the variant.
TEST_F(Diversen, CleaningDeletesOldInvoicedOrdersOfTheVariantsTables)
{
    struct Case {
        int variant;
        const char* kop;
        const char* regels;
    };
    // Variant 1 cleans the working tables; 2 and 9 clean the tables with the H prefix.
    for (const Case& c : {Case{1, "facthfd", "factrgl"}, Case{2, "HFacthfd", "HFactrgl"},
                          Case{9, "HFacthfd", "HFactrgl"}}) {
        // All four tables are emptied on each pass, so rows left by the previous variant cannot
        // enter the counts.
        for (const char* t : {"facthfd", "factrgl", "HFacthfd", "HFactrgl"})
            db().EmptyTable(QString::fromLatin1(t));
        VariantNummer = c.variant;
        // 200 days ago lies before the form's default date of 100 days ago, and 10 days ago lies
        // after it.
        const QDate oud = vandaag.addDays(-200);
        // Stores a header with exactly one line, so headers and lines must drop together: from 4
        // and 4 to 2 and 2.
        auto order = [&](int nummer, int status, const QDate& datum) {
            seed->rij(QString::fromLatin1(c.kop),
                      {{"Nummer", nummer}, {"Status", status}, {"FactuurDatum", datum}});
            seed->rij(QString::fromLatin1(c.regels), {{"Nummer", nummer}, {"VolgNummer", 1}});
        };
        // Status 3 and status 4 both count as invoiced, hence the "2 orders" in the question.
        order(1, 3, oud);
        order(2, 4, oud);
        order(3, 2, oud);                  // not invoiced
        order(4, 3, vandaag.addDays(-10)); // after the date
        TFormOpschonenHistGeg f;
        EXPECT_EQ(f.DatumPicker->date(), vandaag.addDays(-100));
        TestResponder responder;
        // Answering No must leave all four orders, and the same form must then ask again with the
        // same count.
        responder.answer(Button::No, QStringLiteral("Weet u zeker dat u 2 orders wilt wissen?"));
        f.OpschonenBitBtn->click();
        EXPECT_EQ(seed->aantal(QString::fromLatin1(c.kop)), 4) << c.variant;
        responder.answer(Button::Yes, QStringLiteral("Weet u zeker dat u 2 orders wilt wissen?"));
        f.OpschonenBitBtn->click();
        EXPECT_EQ(seed->aantal(QString::fromLatin1(c.kop)), 2) << c.variant;
        EXPECT_EQ(seed->aantal(QString::fromLatin1(c.regels)), 2) << c.variant;
        EXPECT_TRUE(f.OpschonenBitBtn->isEnabled());
    }
}

// The reprint shows the number without the concept mark and posts nothing; the copy of the
// open items previews the copy layout.
TEST_F(Diversen, ReprintAndCopy)
{
    VariantKode = QStringLiteral("1");
    // The debtor has to be liable for VAT to reach the total below: 2 x 5,00 = 10,00, plus 21 % =
    // 2,10, gives 12,10.
    seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}});
    seed->order(5, 1200, {{"Status", 3}, {"FactuurNummer", 1002}, {"BTWHoog", 21.0}})
        .regel(10, 2, 5.00, {{"BTWKode", "H"}});
    rix::test::PrintCapture prints;
    TFormFactuurHistorie f;
    TestResponder responder;
    f.FactuurnummerEdit->setText(QStringLiteral("1002"));
    f.AantalKopienEdit->setText(QStringLiteral("2"));
    f.DefinitiefRadioButton->setChecked(true);
    f.AfdrukBitBtn->click();
    // Two copies arrive as two print jobs. The assert ends the test here if there are fewer,
    // before the first job is indexed.
    ASSERT_EQ(prints.jobs().size(), 2);
    const auto& pagina = prints.jobs()[0].document.pages[0];
    EXPECT_EQ(teksten(pagina, "FactuurNummerDBText"), QStringList{"1002"});
    EXPECT_TRUE(teksten(pagina, "ConceptLabel").isEmpty());
    EXPECT_EQ(teksten(pagina, "TotaalBedrag"), QStringList{"12,10"});
    EXPECT_EQ(seed->aantal("DoorbDeb"), 0);

    f.FactuurnummerEdit->clear();
    responder.answer(Button::OK, QStringLiteral("U moet een factuurnummer aangeven"));
    f.AfdrukBitBtn->click();

    // The open items' double click reaches the copy through the follow-up's hook.
    rix::dialogs::ScreenRegistry registry;
    rix::invoicing::registerScreens(registry);
    // The handler ends the modal preview at once; it has to be in place before the copy is shown.
    responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
    rix::invoicing::ToonFactuurKopie(db(), 1002, nullptr);
    EXPECT_EQ(responder.windowsShown().size(), 1);
}

// The variants without the sales-constants window ("1", "7", "6") reach the company's
// direct-debit data here: written into AanvBkn's one row on "&Opslaan", read again on opening;
// the other AanvBkn fields stay as they were.
TEST_F(Diversen, TheLayoutConstantsKeepTheCompanysDirectDebitData)
{
    // The row exists beforehand with two fields that this window does not edit; both are checked
    // after the save.
    seed->rij("AanvBkn", {{"Korting1", 2.5}, {"BTWNummerEigen", "NL001"}});
    {
        TAanvullendBKNForm2 f;
        EXPECT_TRUE(f.RekeningNrIncEdit->text().isEmpty());
        f.RekeningNrIncEdit->setText(QStringLiteral("P1234567"));
        f.IncassoOpdrachtgeverEdit->setText(QStringLiteral("Proefbedrijf BV"));
        f.IncassoOmschrijvingEdit->setText(QStringLiteral("Factuur juni"));
        f.OpslaanBitBtn->click();
    }
    // Still one row: saving changes the existing row instead of adding a second.
    EXPECT_EQ(seed->aantal("AanvBkn"), 1);
    const auto k = rix::invoicing::Verkoopkonstanten::Lees(db());
    EXPECT_EQ(k.rekeningNrInc, QStringLiteral("P1234567"));
    EXPECT_EQ(k.incassoOpdrachtgever, QStringLiteral("Proefbedrijf BV"));
    EXPECT_EQ(k.incassoOmschrijving, QStringLiteral("Factuur juni"));
    EXPECT_EQ(k.btwNummerEigen, QStringLiteral("NL001"));
    EXPECT_EQ(k.korting1, 2.5);
    // This is the other form class, TAanvullendBKNForm, so the account number saved by
    // TAanvullendBKNForm2 must reach it through the database.
    TAanvullendBKNForm f;
    EXPECT_EQ(f.RekeningNrIncEdit->text(), QStringLiteral("P1234567"));
}

// The layout settings: every field written on "&Opslaan", empty ones too; the closing line per
// company with OK, read again on Cancel.
TEST_F(Diversen, LayoutSettingsAndClosingLineAreWrittenToTheIniFiles)
{
    {
        TAanvullendBKNForm2 f;
        EXPECT_TRUE(f.BovenAdresEdit->text().isEmpty());
        f.BovenAdresEdit->setText(QStringLiteral("6,1"));
        f.LinksAdresEdit->setText(QStringLiteral("11"));
        f.LetterTypeEdit->setText(QStringLiteral("Arial"));
        f.OpslaanBitBtn->click();
    }
    // The two edits that were left empty still get their key, with nothing after the equals sign.
    EXPECT_EQ(iniRegels(QStringLiteral("Rix.ini")),
              (QStringList{"[Layout]", "Bovenmarge=6,1", "KenmerkBovenmarge=", "KenmerkLinks=",
                           "LetterType=Arial", "VensterLinks=11"}));
    {
        TAanvullendBKNForm2 f;
        EXPECT_EQ(f.BovenAdresEdit->text(), QStringLiteral("6,1"));
        QLineEdit* e = f.BovenKenmerkEdit;
        e->setFocus();
        // Feeds the characters through the key filter one by one, on a copy because the filter may
        // replace the character: '.' becomes ',' and 'x' is refused, so "7.3x" ends as "7,3".
        for (QChar ch : QStringLiteral("7.3x")) {
            QChar c = ch;
            if (rix::ui::filterKey(rix::ui::KeyFilter::Decimal, c))
                e->insert(c);
        }
        EXPECT_EQ(e->text(), QStringLiteral("7,3"));
    }
    {
        TOnderhoudslotregelopfaktuurForm f;
        // Without a stored closing line the margin starts at "0", and OK writes that value out as
        // well.
        EXPECT_EQ(f.LinkerkantEdit->text(), QStringLiteral("0"));
        f.SlotregelEdit->setText(QStringLiteral("Betaling binnen 30 dagen"));
        f.OKBitBtn->click();
    }
    EXPECT_EQ(iniRegels(QStringLiteral("Rix5.ini")),
              (QStringList{"[Bedr1]", "Slotregel=Betaling binnen 30 dagen", "Slotregel_Onderkant=0",
                           "Slotregel_Linkerkant=0"}));
    TOnderhoudslotregelopfaktuurForm f;
    EXPECT_EQ(f.OKBitBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(f.CancelBitBtn->text(), QStringLiteral("Annuleren"));
    f.SlotregelEdit->setText(QStringLiteral("Weg"));
    // Cancel must drop "Weg" and bring back the line that the earlier form stored.
    f.CancelBitBtn->click();
    EXPECT_EQ(f.SlotregelEdit->text(), QStringLiteral("Betaling binnen 30 dagen"));
}

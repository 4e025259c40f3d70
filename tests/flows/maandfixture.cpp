/*
 * Builds a small trading company in the test's database and plays a month of its bookkeeping
 * through the real runs and windows: orders, invoicing, direct debit, posting to the ledger, a
 * bank statement and the reports. SetUp makes the company, chart and debtors; the step methods
 * then each lean on what earlier ones stored, so orders must exist before factuurRun, and the
 * invoice numbers it returns are what incasso and bankafschrift are given. The test parameter
 * picks the variant, its run and the expected amounts. Prints are diverted to PDF files whose
 * paths collect in pdfs, which pdfsGeschreven checks at the end. The report methods return plain
 * text lines that a test can compare as a list.
 */
#include "maandfixture.h"

#include "clients/offers/AfdFacHo_regels.h"
#include "clients/stock/AfdFacOm_regels.h"
#include "clients/stock/afdfaclu_regels.h"
#include "masterdata/onddeb.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "processing/afdbnk.h"
#include "processing/dagboeklijst.h"
#include "processing/verwalg.h"
#include "processing/verwfakt.h"
#include "processing/verwinc.h"
#include "processing/verwinc_regels.h"
#include "reports/afdactpas.h"
#include "reports/afdactpas_regels.h"
#include "support/typen.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using rix::test::DagboekSoort;

namespace flows
{

namespace
{

// A date box of processing answered with a date.
rix::ui::TestResponder::ModalScript datum(const QString& tekst)
{
    // The script runs later, when the dialog opens, so the text is captured by value. The cast is
    // unchecked: register this only under the names of dialogs derived from
    // TInputcheckdatumboxBasis.
    return [tekst](QDialog* d) {
        auto* box = static_cast<TInputcheckdatumboxBasis*>(d);
        box->SetDateEditText(tekst);
        box->Button1Click();
        return int(QDialog::Accepted);
    };
}

// findChild gives null when no button has that object name, and the callers click the result at
// once, so the name must match the form exactly.
QPushButton* knop(QWidget* form, const char* naam)
{
    return form->findChild<QPushButton*>(QLatin1String(naam));
}

} // namespace

// The order of the last three calls matters: verdichtingen looks up accounts that bedrijfInrichten
// makes, and under "1" stamgegevens expects the debtors' own accounts to carry a consolidation
// code that verdichtingen has set up.
void MaandTest::SetUp()
{
    ProefbedrijfTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this test the seeding
    // would go on regardless.
    if (IsSkipped())
        return;
    VariantKode = QString::fromLatin1(GetParam().kode);
    // as the program's start-up reads fac.ini
    VariantNummer = VariantKode.toInt();
    CalvoraActief = GetParam().calvora;
    // The client folders claim their runs and layouts as the program's start-up does.
    rix::invoicing::registerScreens(schermen);
    rix::clients::layouts::registerScreens(schermen);
    rix::clients::stock::registerScreens(schermen);
    rix::clients::offers::registerScreens(schermen);
    bedrijfInrichten();
    verdichtingen();
    stamgegevens();
}

void MaandTest::TearDown()
{
    // These are globals that outlive the fixture; left set, they would carry this variant into the
    // next test. TearDown also runs after a skipped SetUp, so it may only undo things that can be
    // undone twice.
    CalvoraActief = false;
    VariantKode.clear();
    VariantNummer = 0;
    // bankafschrift switches this set to false for its proof print, and a failed ASSERT there
    // returns before it is switched back. Resetting it here keeps that from reaching the next
    // test.
    rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, true);
    ProefbedrijfTest::TearDown();
}

QString MaandTest::tekstVan(const QString& sql, const QVariantList& binds)
{
    // A null value becomes an empty string, which is how bankafschrift recognises a debtor without
    // an account of his own.
    return db().SelectValue(sql, binds).toString();
}

// The company's VAT rates and accounts, its control accounts, and the sales constants with
// the account the firm collects on.
void MaandTest::bedrijfInrichten()
{
    // The company record lives in the database of companies, not in db(). Each account number
    // named here is also created in the chart below, and the two must be kept in step.
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9, GBNummerBTWHoog = 1600, "
                       "GBNummerBTWLaag = 1610, RekeningDebiteur = '1300', "
                       "RekeningCrediteur = '1400', RekeningKoersVerschil = '8900', "
                       "RekeningBetKort = '8950' WHERE Nummer = ?"),
        {BedrijfsNummer});
    // Emptied first, so that the row added next is the only set of constants a run can find.
    db().Execute(QStringLiteral("DELETE FROM AanvBkn"));
    seed->rij(QStringLiteral("AanvBkn"), {{"RekeningNrInc", "P1234567"},
                                          {"IncassoOpdrachtgever", "Proefbedrijf BV"},
                                          {"IncassoOmschrijving", "Factuur juni"}});
    // The VAT accounts recur in three places that have to agree: the company record above, the
    // Rekverkoop of each VAT code and the BtwA rows. Changing 1600 or 1610 in one of them means
    // changing it in all, and in the account list of verdichtingen.
    seed->dagboek(Verkoopboek, QStringLiteral("Verkoopboek"), DagboekSoort::Verkoop,
                  {{"Afkorting", "VK"}})
        .dagboek(Bankboek, QStringLiteral("Bank"), DagboekSoort::Bank,
                 {{"Afkorting", "BNK"}, {"GBRnummer", "1100"}})
        .balansrekening("1100", "Bank")
        .balansrekening("1300", "Debiteuren")
        .balansrekening("1400", "Crediteuren")
        .balansrekening("1600", "Btw hoog")
        .balansrekening("1610", "Btw laag")
        .grootboek("8000", "Omzet hoog")
        .grootboek("8010", "Omzet laag")
        .grootboek("8900", "Koersverschillen")
        .grootboek("8950", "Betalingskorting")
        .grootboek("83090", "Kredietbeperking")
        .btwKode(2, "Hoog", 21, "Exclusief", {{"Rekverkoop", "1600"}})
        .btwKode(1, "Laag", 9, "Exclusief", {{"Rekverkoop", "1610"}})
        .rij(QStringLiteral("BtwA"), {{"BtwRek", "1600"}})
        .rij(QStringLiteral("BtwA"), {{"BtwRek", "1610"}});
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 2026000"));
}

// The consolidation codes the year reports group by, kept as the maintenance windows keep
// them, and each account of the chart given its code.
void MaandTest::verdichtingen()
{
    // The main codes go in before the codes that refer to them. The four numbers are the leading
    // digits of the five-digit codes below.
    rix::db::Table hoofd(&db(), QStringLiteral("Hfdverd"));
    hoofd.Open();
    for (const auto& [kode, naam] :
         {std::pair{1, "Aktiva"}, {2, "Passiva"}, {4, "Opbrengsten"}, {7, "Kosten"}}) {
        hoofd.Append();
        hoofd.FieldByName(QStringLiteral("Hfdvdkode"))->SetValue(kode);
        hoofd.FieldByName(QStringLiteral("HfdvdOmschr"))->SetAsString(QString::fromUtf8(naam));
        hoofd.Post();
    }
    rix::db::Table verd(&db(), QStringLiteral("verd"));
    verd.Open();
    for (const auto& [kode, naam] : {std::pair{11000, "Liquide middelen"},
                                     {13000, "Vorderingen"},
                                     {22000, "Kortlopende schulden"},
                                     {41000, "Omzet"},
                                     {71000, "Algemene kosten"}}) {
        verd.Append();
        verd.FieldByName(QStringLiteral("Kode"))->SetValue(kode);
        verd.FieldByName(QStringLiteral("Omschrijving"))->SetAsString(QString::fromUtf8(naam));
        // Integer division leaves the leading digit as the main code: 13000 / 10000 gives 1
        // (Aktiva) and 71000 / 10000 gives 7 (Kosten). A new code therefore needs its leading
        // digit among the main codes above.
        verd.FieldByName(QStringLiteral("HoofdverdichtingKode"))->SetValue(kode / 10000);
        verd.Post();
    }
    rix::db::Table rekeningen(&db(), QStringLiteral("Grtbkrk"));
    rekeningen.Open();
    // An account's code does not follow from its number: 83090 counts as turnover, while 8900 and
    // 8950 count as costs. Any account added to the chart that gets bookings belongs in this list
    // too, because aktivaPassiva fails on accounts without a code.
    for (const auto& [rekening, kode] : {std::pair{"1100", 11000},
                                         {"1300", 13000},
                                         {"1400", 22000},
                                         {"1600", 22000},
                                         {"1610", 22000},
                                         {"8000", 41000},
                                         {"8010", 41000},
                                         {"83090", 41000},
                                         {"8900", 71000},
                                         {"8950", 71000}}) {
        // FindKey also puts the table on the row that Edit then changes, so a missing account has
        // to stop the loop here. The ASSERT leaves only this method; SetUp still goes on to
        // stamgegevens.
        ASSERT_TRUE(rekeningen.FindKey({QString::fromLatin1(rekening)})) << rekening;
        rekeningen.Edit();
        rekeningen.FieldByName(QStringLiteral("VerdichtingsKode"))->SetValue(kode);
        rekeningen.Post();
    }
}

// "Onderhoud debiteuren", "Nieuw": the fields typed, the number, "Opslaan".
void MaandTest::debiteurInVenster(int nummer, const QString& naam, const QString& adres,
                                  const QString& plaats, bool incasso)
{
    // Declared before the form and so destroyed after it: the responder is there to answer dialogs
    // for as long as the window exists.
    StapResponder r;
    TOnderhoudDebiteurenForm f;
    f.InvoegenBitBtnClick();
    f.show();
    // Typed keys go to the focused widget, and a widget can only hold focus in the active window,
    // so the form is shown and activated before anything is typed.
    QApplication::setActiveWindow(&f);
    using rix::test::typ;
    typ(f.Veld(QStringLiteral("Naam1")), naam);
    typ(f.Veld(QStringLiteral("Adres1")), adres);
    typ(f.Veld(QStringLiteral("Woonplaats")), plaats);
    typ(f.Veld(QStringLiteral("BTW-plichtig")), QStringLiteral("J"));
    if (incasso) {
        typ(f.Veld(QStringLiteral("Incasso")), QStringLiteral("J"));
        typ(f.Veld(QStringLiteral("RekeningNummerIncasso")), QString::fromLatin1(IncassoRekening));
    }
    // The number is set directly in the search box rather than typed, and only after the other
    // fields are filled.
    f.ZoekEdit->setText(QString::number(nummer));
    f.OpslaanBitBtnClick();
    // The return to Browse is the sign that the save was accepted; a refused save would leave the
    // window in its editing mode.
    EXPECT_EQ(f.mode(), rix::ui::EditMode::Browse) << naam.toStdString();
    f.AfsluitenBitBtn->click();
}

// Two debtors, the first collected by direct debit from his account, and two articles. Under
// "1" the debtors are made in the debtor window, which gives each a ledger account of its own.
void MaandTest::stamgegevens()
{
    if (QLatin1String(GetParam().kode) == QLatin1String("1")) {
        debiteurInVenster(Incassant, QStringLiteral("Jansen"), QStringLiteral("Dorpsstraat 1"),
                          QStringLiteral("Zeist"), true);
        debiteurInVenster(Overmaker, QStringLiteral("Pietersen"), QStringLiteral("Laan 2"),
                          QStringLiteral("Baarn"), false);
        // Each own account stands where the company's "Rekening Debiteuren" stands.
        for (const int nummer : {Incassant, Overmaker}) {
            // The account a debtor gets has the same number as the debtor. Its consolidation code
            // must be 13000, the one verdichtingen gave to 1300, so that both kinds of debtor
            // account land in the same line of the balance.
            EXPECT_EQ(tekstVan(QStringLiteral("SELECT Tegenrekening FROM Debprs WHERE "
                                              "DebiteurNummer = ?"),
                               {nummer}),
                      QString::number(nummer));
            EXPECT_EQ(tekstVan(QStringLiteral("SELECT VerdichtingsKode FROM Grtbkrk WHERE "
                                              "RekeningNummer = ?"),
                               {QString::number(nummer)}),
                      QStringLiteral("13000"));
        }
    } else {
        seed->debiteur(
                Incassant, QStringLiteral("Jansen"),
                {{"BTW-plichtig", "J"}, {"Adres1", "Dorpsstraat 1"}, {"Woonplaats", "Zeist"}})
            .debiteur(Overmaker, QStringLiteral("Pietersen"),
                      {{"BTW-plichtig", "J"}, {"Adres1", "Laan 2"}, {"Woonplaats", "Baarn"}});
        // The direct-debit fields are in AanvDebp, apart from the debtor's main data. This is an
        // UPDATE, so it has to follow the creation of the debtor; with no row there it would
        // change nothing and report no error.
        db().Execute(QStringLiteral("UPDATE AanvDebp SET Incasso = 'J', RekeningNummerIncasso = ? "
                                    "WHERE DebiteurNummer = ?"),
                     {QString::fromLatin1(IncassoRekening), Incassant});
    }
    // One article per VAT rate, each with its own turnover account: 8000 with H and 8010 with L.
    // That lets the ledger and VAT reports show the two rates apart.
    seed->artikelgroep(QStringLiteral("ALG"), QStringLiteral("Algemeen"))
        .artikel(10, QStringLiteral("Appels"), 2.50,
                 {{"GBRKode", "8000"},
                  {"OmzetRek", "8000"},
                  {"ArtikelGroepKode", "ALG"},
                  {"BTWKode", "H"}})
        .artikel(20, QStringLiteral("Boeken"), 10.00,
                 {{"GBRKode", "8010"},
                  {"OmzetRek", "8010"},
                  {"ArtikelGroepKode", "ALG"},
                  {"BTWKode", "L"}});
    // the made-to-measure and bulk-goods modules keep data of their own per article
    if (GetParam().run == Run::Hostrel)
        seed->rij(QStringLiteral("HosArt"), {{"Kode", 10}})
            .rij(QStringLiteral("HosArt"), {{"Kode", 20}});
    if (GetParam().run == Run::Lurvane)
        seed->rij(QStringLiteral("LurArt"), {{"Kode", 10}, {"Eenheid", "stuks"}})
            .rij(QStringLiteral("LurArt"), {{"Kode", 20}, {"Eenheid", "stuks"}});
}

// Jansen: 10 apples and 3 books; Pietersen: 8 apples. Typed invoices carry no delivery date;
// orders were delivered yesterday and wait for the run at the status the variant invoices.
void MaandTest::facturenInvoeren()
{
    // One order line as both customers' lists hold it; btw is the article's VAT letter, "H" or
    // "L", and decides which subtotal the line is added to.
    struct Regel {
        int artikel;
        double aantal, prijs;
        const char* btw;
        const char* omschrijving;
    };
    // Jansen's goods come to 10 x 2.50 = 25.00 at the high rate and 3 x 10.00 = 30.00 at the low
    // one; Pietersen's to 8 x 2.50 = 20.00 at the high rate. The expected amounts in the test
    // parameters depend on these figures.
    const QList<Regel> jansen{{10, 10, 2.50, "H", "Appels"}, {20, 3, 10.00, "L", "Boeken"}};
    const QList<Regel> pietersen{{10, 8, 2.50, "H", "Appels"}};
    const Variant& v = GetParam();
    auto order = [&](int nummer, int debnr, const QString& naam, const QList<Regel>& regels) {
        rix::test::Velden kop{{"DebiteurNaam", naam}, {"BTWHoog", 21.0}, {"BTWLaag", 9.0}};
        // The conditional yields a reference to one of the two totals, so each line is added to
        // exactly one of them. Any letter other than "H" counts as low.
        double hoog = 0, laag = 0;
        for (const Regel& r : regels)
            (QLatin1String(r.btw) == QLatin1String("H") ? hoog : laag) += r.aantal * r.prijs;
        // Each run selects orders by its own header fields, so the header is completed per run.
        // Without the status or date its run looks for, an order would be left out of the
        // invoicing.
        switch (v.run) {
        case Run::Standaard:
            kop.insert({{"Status", 2}, {"TaalKode", "Ned"}, {"ValutaAfkorting", "EUR"}});
            if (!v.getypt)
                kop.insert(QStringLiteral("Afleverdatum"), vandaag.addDays(-1));
            break;
        case Run::Ormvale:
            kop.insert({{"Status", 3},
                        {"Afleverdatum", vandaag.addDays(-1)},
                        {"ValutaKoopKoers", 1.0},
                        {"ValutaPer", 1.0}});
            break;
        case Run::Hostrel:
            kop.insert({{"Status", 2}, {"Afleverdatum", vandaag.addDays(-1)}});
            break;
        case Run::Lurvane: {
            // the amounts the order's save stored
            const double btwHoog = std::round(hoog * 21) / 100;
            const double btwLaag = std::round(laag * 9) / 100;
            kop.insert({{"Status", 2},
                        {"FactuurDatum", vandaag.addDays(-1)},
                        {"GoederenBTWhoog", hoog},
                        {"GoederenBtwLaag", laag},
                        {"BedragBtwHoog", btwHoog},
                        {"BedragBtwLaag", btwLaag},
                        {"DebetBedrag", hoog + laag + btwHoog + btwLaag}});
            break;
        }
        }
        // The Hostrel and Lurvane orders go through seed functions of their own; the other two
        // runs share the general one. The header built above has to fit the function chosen here.
        rix::test::Order o = v.run == Run::Hostrel   ? seed->hostrelOrder(nummer, debnr, kop)
                             : v.run == Run::Lurvane ? seed->lurvaneOrder(nummer, debnr, kop)
                                                     : seed->order(nummer, debnr, kop);
        for (const Regel& r : regels) {
            rix::test::Velden regel{{"BTWKode", r.btw}};
            // Lurvane lines carry a unit and a stored line total instead of a description, for
            // example 25.00 for ten apples. Hostrel lines keep the description and add a price
            // unit.
            if (v.run == Run::Lurvane)
                regel.insert({{"Eenheid", "stuks"}, {"Totaalbedragregel", r.aantal * r.prijs}});
            else
                regel.insert(QStringLiteral("ArtikelOmschrijving"), r.omschrijving);
            if (v.run == Run::Hostrel)
                regel.insert(QStringLiteral("PrijsEenheid"), QStringLiteral("Stuks"));
            o.regel(r.artikel, r.aantal, r.prijs, regel);
        }
    };
    order(1, Incassant, QStringLiteral("Jansen"), jansen);
    order(2, Overmaker, QStringLiteral("Pietersen"), pietersen);
}

// The definitive run on the company's own settings; its print goes to a PDF file.
QList<qint64> MaandTest::factuurRun()
{
    rix::invoicing::FactuurRunParameters p;
    p.modus = rix::invoicing::FactuurRunModus::Definitief;
    p.factuurDatum = vandaag;
    // Up to and including today, which takes in the orders dated yesterday by facturenInvoeren.
    // Period 6 of 2026 is also what bankafschrift and btwOverzicht use, so a change here has to be
    // made there as well.
    p.ordersTm = vandaag;
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = Verkoopboek;
    StapResponder r;
    naarPdf(r, QStringLiteral("facturen"));
    r.verwacht(QStringLiteral("Wilt u doorboeken?"), Button::Yes);
    switch (GetParam().run) {
    case Run::Standaard:
        return rix::invoicing::FactuurRun(db(), p);
    case Run::Lurvane:
        return rix::clients::stock::LurvaneFactuurRun(db(), p);
    case Run::Hostrel: {
        // This run has a parameter type of its own, so the shared settings are copied field by
        // field, as for Ormvale below. A setting added to p reaches these two runs only if it is
        // copied here too.
        rix::clients::offers::HostrelFactuurParameters h;
        h.modus = p.modus;
        h.factuurDatum = p.factuurDatum;
        h.ordersTm = p.ordersTm;
        h.periode = p.periode;
        h.boekjaar = p.boekjaar;
        h.dagboek = p.dagboek;
        return rix::clients::offers::HostrelFactuurRun(db(), h);
    }
    case Run::Ormvale: {
        rix::clients::stock::OrmvaleFactuurParameters o;
        o.modus = p.modus;
        o.factuurDatum = p.factuurDatum;
        o.ordersTm = p.ordersTm;
        o.periode = p.periode;
        o.boekjaar = p.boekjaar;
        o.dagboek = p.dagboek;
        return rix::clients::stock::OrmvaleFactuurRun(db(), o);
    }
    }
    // Reached only for a run without a case above; the empty list then tells the test that nothing
    // was invoiced.
    return {};
}

// "Verwerken incasso-opdrachten": the ClieOp03 file with Jansen's invoice, the slip to PDF.
void MaandTest::incasso(qint64 factuur)
{
    const QString bestand = rix::processing::incassoBestand();
    // A file left by an earlier run would satisfy the checks below, so it is removed first;
    // whatever is opened afterwards was written by this run.
    QFile::remove(bestand);
    {
        StapResponder r;
        naarPdf(r, QStringLiteral("incassoborderel"));
        r.verwacht(QStringLiteral("Het incassobestand is geschreven:\r") +
                   QDir::toNativeSeparators(bestand));
        TFormVerwIncasso form;
        form.InzenderEdit->setText(QStringLiteral("PROEF"));
        form.BestandEdit->setText(QStringLiteral("0001"));
        form.VerwerkDateTimePicker->setDate(QDate(2026, 6, 20));
        form.BitBtn1->click();
    }
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no direct-debit file at " << bestand.toStdString();
    const QByteArray inhoud = f.readAll();
    // One transaction: its record names the amount in cents and the payer's account.
    EXPECT_EQ(inhoud.count("\r\n0100"), 1);
    // The amount is compared as cents without a separator, padded to twelve digits: "62,95"
    // becomes 6295 and then 000000006295. The payer's account follows directly after one more "0".
    const QByteArray centen = QByteArray(GetParam().totaalIncasso).replace(",", "");
    EXPECT_TRUE(inhoud.contains(centen.rightJustified(12, '0') + QByteArray("0") + IncassoRekening))
        << inhoud.toStdString();
    // The reference joins debtor and invoice, both padded with zeros to seven places.
    // rightJustified does not shorten, so a longer number would widen the field rather than lose
    // digits.
    EXPECT_TRUE(inhoud.contains("0150A" + QByteArray::number(Incassant).rightJustified(7, '0') +
                                "/" + QByteArray::number(factuur).rightJustified(7, '0')));
}

// "Importeren vanuit fakturering" with "Printer": both registers go to PDF files, then the
// posting.
void MaandTest::importeren()
{
    StapResponder r;
    // Two calls because two registers are printed. Each adds one path to pdfs, and pdfsGeschreven
    // expects exactly as many print jobs as there are paths.
    naarPdf(r, QStringLiteral("register-debiteuren"));
    naarPdf(r, QStringLiteral("register-grootboek"));
    r.verwacht(QStringLiteral("Doorboeken?"), Button::Yes);
    TDoorBoekenForm form;
    // The PDF route replaces a printer, so the form has to start with "Printer" chosen. If it does
    // not, the method stops here and nothing is posted.
    ASSERT_TRUE(form.PrinterRadioButton->isChecked());
    form.AfdrukBitBtn->click();
}

// Pietersen's transfer on the bank statement of the 25th, entered as entry leaves it, its
// proof print to PDF and its processing.
void MaandTest::bankafschrift(qint64 factuur)
{
    const QDate dag(2026, 6, 25);
    const double bedragBank =
        QString::fromLatin1(GetParam().totaalBank).replace(u',', u'.').toDouble();
    // Entry puts the debtor's own account on the line where he has one (under "1"), else the
    // company's debtors account.
    const QString eigen = tekstVan(
        QStringLiteral("SELECT Tegenrekening FROM Debprs WHERE DebiteurNummer = ?"), {Overmaker});
    rix::test::Velden regel{{"OntvangstV", bedragBank},
                            {"Rekeningnummer", eigen.isEmpty() ? QStringLiteral("1300") : eigen},
                            {"WelTegenrekening", !eigen.isEmpty()}};
    // One amount serves the statement, its line and the amount under way for the invoice. They
    // have to stay equal, since the payment is meant to settle the invoice in full.
    seed->afschrift(DagboekSoort::Bank, {Bankboek, 2026, 6}, 1, "1100", 0, bedragBank)
        .debiteur(dag, Overmaker, int(factuur), 0, bedragBank, regel)
        .onderwegDebiteur(Overmaker, int(factuur), bedragBank);
    // The proof print works with the other set of bank tables than the processing does, hence
    // false here and true again before TVerwerkenAlgemeenForm is made.
    rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, false);
    {
        // The block ends the print form and its responder before the processing starts with a
        // responder of its own, so answers meant for one step cannot be used up by the other.
        StapResponder r;
        naarPdf(r, QStringLiteral("bankboek"));
        TAfdrukkenBankBoekForm form;
        ASSERT_TRUE(form.findChild<rix::processing::DagboekLijst*>(QStringLiteral("GroupBox1"))
                        ->vink(Bankboek, 2026, 6));
        knop(&form, "AfdrukkenSpeedButton")->click();
    }
    // The print must have marked the statement as printed. The query has no WHERE and relies on
    // the single statement seeded above.
    EXPECT_EQ(tekstVan(QStringLiteral("SELECT Afgedrukt FROM bnkhfd")), QStringLiteral("J"));

    rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Bank, true);
    StapResponder r;
    // The offer of a backup is declined; the date dialogs that follow are answered with the day of
    // the statement itself.
    r.verwacht(QStringLiteral("backup"), Button::No);
    r.onModal(QStringLiteral("InputcheckdatumboxForm2"), datum(QStringLiteral("25-06-2026")));
    // the date of the total on the company's debtors account; a line on the debtor's own
    // account is booked there itself
    if (eigen.isEmpty())
        r.onModal(QStringLiteral("InputcheckdatumboxForm3"), datum(QStringLiteral("25-06-2026")));
    r.verwacht(QStringLiteral("Verwerkt: 1 boeking"));
    TVerwerkenAlgemeenForm form;
    // The journal and period are ticked by hand here as in the print form. If the entry is not in
    // the list there is nothing to process, so the method stops.
    ASSERT_TRUE(form.findChild<rix::processing::DagboekLijst*>(QStringLiteral("GroupBox1"))
                    ->vink(Bankboek, 2026, 6));
    knop(&form, "VerwerkenSpeedButton")->click();
}

QStringList MaandTest::proefbalans()
{
    // One line per account: number, debit, credit. Amounts pass through bedrag, so a test compares
    // formatted text and not floating-point values.
    QStringList l;
    for (const auto& r : rix::reports::SaldiPerRekening(db(), rix::dialogs::BereikFilter{}))
        l << QStringLiteral("%1 %2 %3").arg(r.rekening, bedrag(r.debet), bedrag(r.credit));
    return l;
}

QStringList MaandTest::btwOverzicht()
{
    // Only the period and year are set; the rest of the selection keeps its defaults. The lines
    // give each VAT account with its amount for that period.
    rix::reports::BtwSelectie s;
    s.periode = 6;
    s.boekjaar = 2026;
    const auto o = rix::reports::BtwOverzichtBerekenen(db(), s);
    QStringList l;
    for (const auto& r : o.regels)
        l << QStringLiteral("%1 %2").arg(r.reknr).arg(bedrag(r.bedragPeriode));
    return l;
}

QStringList MaandTest::saldilijst()
{
    // An empty filter, so no debtor is excluded by the test. Each line holds a debtor's number and
    // his open total, which shows whether the direct debit and the bank receipt were set off
    // against the invoices.
    QStringList l;
    for (const auto& r : rix::followup::SaldiLijst(db(), {}))
        l << QStringLiteral("%1 %2").arg(r.nummer).arg(bedrag(r.totaal));
    return l;
}

// "Overzicht aktiva / passiva" printed as the user prints it (to a PDF file here), and its
// amounts per code; the assets must equal the liabilities and the month's result.
QStringList MaandTest::aktivaPassiva()
{
    using namespace rix::reports;
    {
        StapResponder r;
        naarPdf(r, QStringLiteral("aktiva-passiva"));
        TOverzichtAktivaPassivaForm form;
        form.PrintRadioButton->setChecked(true);
        form.AfdrukBitBtn->click();
    }
    // The amounts are calculated afresh from the ledger and not read from the PDF; the print above
    // only has to succeed.
    const VerdichtingUitkomst balans =
        VerdichtingTotalen(db(), rix::dialogs::BereikFilter{}, Jaaroverzicht::AktivaPassiva);
    // An account without a code fails here with its number in the message, which is easier to
    // trace than a balance that does not add up.
    EXPECT_TRUE(balans.rekeningenZonderKode.isEmpty())
        << balans.rekeningenZonderKode.join(u' ').toStdString();
    QStringList l;
    rix::sys::Money aktiva, passiva, resultaat;
    for (const VerdichtingTotaal& t : balans.totalen) {
        l << QStringLiteral("%1 %2").arg(t.kodeAP).arg(bedrag(t.saldo));
        (t.an1KodeAP == QLatin1String("1") ? aktiva : passiva) += t.saldo;
    }
    const VerdichtingUitkomst wv =
        VerdichtingTotalen(db(), rix::dialogs::BereikFilter{}, Jaaroverzicht::WinstVerlies);
    // Turnover, main code "4", raises the result and all other codes lower it.
    for (const VerdichtingTotaal& t : wv.totalen)
        resultaat += t.an1KodeAP == QLatin1String("4") ? t.saldo : -t.saldo;
    l << QStringLiteral("resultaat ") + bedrag(resultaat);
    // With goods and VAT alone, the two invoices of 62.95 and 24.20 give 87.15 in assets, against
    // 12.15 VAT and 75.00 result. A receipt at the bank only moves an amount from debtors to bank,
    // so the equation holds before and after it.
    EXPECT_EQ(bedrag(aktiva), bedrag(passiva + resultaat));
    return l;
}

void MaandTest::naarPdf(StapResponder& r, const QString& naam)
{
    // Call this before the step that prints, once for each print, with a name not used earlier in
    // the test; the same name would point two prints at one file.
    const QString pad = QDir(dir.file(QStringLiteral("pdf"))).filePath(naam + ".pdf");
    QDir().mkpath(QFileInfo(pad).absolutePath());
    // With no printer reported, the print falls back on asking for a file, and the next line
    // supplies the path.
    afdrukken.failWith(rix::report::PrintResult::NoPrinter);
    r.chooseFile(pad);
    // The message that names the file written.
    r.verwacht(pad);
    pdfs << pad;
}

void MaandTest::pdfsGeschreven()
{
    // Nothing may have reached a printer, and the number of jobs must equal the number of paths: a
    // print that naarPdf did not announce fails the test just as a missing one does.
    EXPECT_TRUE(afdrukken.printed().isEmpty());
    EXPECT_EQ(afdrukken.jobs().size(), pdfs.size());
    for (const QString& pad : pdfs) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "not written: " << pad.toStdString();
        // The first five bytes identify a PDF, so an empty file or one of another kind fails here.
        // The contents of the pages are not compared.
        EXPECT_TRUE(f.read(5) == "%PDF-") << pad.toStdString();
    }
}

} // namespace flows

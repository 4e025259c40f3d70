// Savings points per debtor: the collection into TmpSpaar, its report and the form.
#include "clients/layouts/afdsppt.h"
#include "clients/layouts/afdsppt_regels.h"
#include "clients/layouts/onwsppt.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;

namespace
{

// Seeds orders and history, fills TmpSpaar for March 2026 and reads it back in printed form. The
// report reads that same table, so a test has to call vul before it makes a report.
class Spaarpunten : public KlantTest
{
protected:
    const QDate maart{2026, 3, 1};
    const QDate eindMaart{2026, 3, 31};

    rix::test::Velden kop(const QDate& aflever, const QString& naam)
    {
        return {{"Afleverdatum", aflever}, {"DebiteurNaam", naam}, {"Status", 4}};
    }
    static rix::test::Velden punten(double p) { return {{"SpaarPunten", p}}; }

    // DebiteurNummer -> name and points as printed, in key order.
    QMap<int, QPair<QString, QString>> rijen()
    {
        // Keyed by debtor number, so the comparison does not depend on the order in which the
        // query returns the rows.
        QMap<int, QPair<QString, QString>> uit;
        rix::db::Statement q(db(), QStringLiteral("SELECT DebiteurNummer, DebiteurNaam, "
                                                  "Spaartpunten FROM TmpSpaar"));
        for (q.exec(); q.next();)
            uit[q.value(0).toInt()] = {q.value(1).toString(),
                                       rix::sys::formatMoney(QString(), q.money(2))};
        return uit;
    }
    // Collects over the whole of March, both end days included; the default debtor range takes in
    // all debtors seeded here.
    void vul(qint64 van = 0, qint64 tot = 99999999)
    {
        VulSpaarpunten(db(), {maart, eindMaart, van, tot});
    }
};

} // namespace

// Debtor 200 gets 3 x 2,5 from the order plus 2 x 1 from the history, 9,5 together. For 400 only
// the 0,25 of 31 March counts; the lines of 100 points just outside the period would stand out at
// once. A zero sum within one order leaves no row, while two orders that cancel each other do.
TEST_F(Spaarpunten, SumsQuantityTimesPointsPerDebtorOverOrdersAndHistory)
{
    // 3 x 2,5 and a credit line of -3 x 2,5 in one order: nets 0, no row
    seed->order(1, 100, kop(maart, "Nul BV"))
        .regel(10, 3, 1, punten(2.5))
        .regel(10, -3, 1, punten(2.5));
    // current and history of one debtor: one row; the name of the first header read
    seed->order(2, 200, kop(QDate(2026, 3, 10), "Eerst")).regel(10, 3, 1, punten(2.5));
    seed->historieOrder(3, 200, kop(QDate(2026, 3, 5), "Later")).regel(10, 2, 1, punten(1));
    // 5 points, then a credit order of -5: the row stays with 0
    seed->order(4, 300, kop(QDate(2026, 3, 2), "Terug")).regel(10, 5, 1, punten(1));
    seed->order(5, 300, kop(QDate(2026, 3, 3), "Anders")).regel(10, -5, 1, punten(1));
    // boundaries: both days in, the days beside them out
    seed->order(6, 400, kop(eindMaart, "Grens")).regel(10, 1, 1, punten(0.25));
    seed->order(7, 400, kop(QDate(2026, 4, 1), "Grens")).regel(10, 1, 1, punten(100));
    seed->historieOrder(8, 400, kop(QDate(2026, 2, 28), "Grens")).regel(10, 1, 1, punten(100));
    // a line without points and a header without lines add nothing
    seed->order(9, 500, kop(maart, "Leeg")).regel(10, 4, 1);
    seed->order(10, 600, kop(maart, "Geen regels"));

    vul();
    using R = QPair<QString, QString>;
    const QMap<int, R> verwacht{
        {200, R("Eerst", "9,5")}, {300, R("Terug", "0")}, {400, R("Grens", "0,25")}};
    // Comparing the whole map also proves that debtors 100, 500 and 600 have no row.
    EXPECT_EQ(rijen(), verwacht);

    // a debtor range takes only its debtors; a second run starts afresh
    vul(250, 400);
    // The first run left a row for debtor 200. It would still be here if the table were not
    // emptied first. Debtor 400 shows that the upper bound itself is included.
    EXPECT_EQ(rijen().keys(), (QList<int>{300, 400}));
}

TEST_F(Spaarpunten, TheReportListsTheChosenOrderAndPrintsAPageWhenEmpty)
{
    // Names and points are chosen so that each of the three orders gives a different sequence; a
    // report that ignored the choice would fail in at least two of them.
    seed->order(1, 100, kop(maart, "zwart")).regel(10, 1, 1, punten(3));
    seed->order(2, 200, kop(maart, "Appel")).regel(10, 1, 1, punten(7.5));
    seed->order(3, 300, kop(maart, "Bakker")).regel(10, 1, 1, punten(1));
    vul();
    struct Geval {
        SpaarpuntenVolgorde volgorde;
        QStringList namen;
    };
    const Geval gevallen[] = {
        {SpaarpuntenVolgorde::Debiteurnummer, {"100 zwart", "200 Appel", "300 Bakker"}},
        {SpaarpuntenVolgorde::Naam, {"200 Appel", "300 Bakker", "100 zwart"}},
        {SpaarpuntenVolgorde::Spaarpunten, {"300 Bakker", "100 zwart", "200 Appel"}},
    };
    // The table is filled once, and sorting is up to the report: each round reads the same rows in
    // another order. Points run from low to high: 1, 3, 7,5.
    for (const Geval& g : gevallen) {
        const auto doc = TOverzichtSpaarpuntenQuickReport(db()).maak(
            g.volgorde, QStringLiteral("Proefbedrijf BV"), QStringLiteral("01-03-2026"),
            QStringLiteral("31-03-2026"));
        EXPECT_EQ(teksten(doc, QStringLiteral("QRDBText2")), g.namen);
    }
    const auto doc = TOverzichtSpaarpuntenQuickReport(db()).maak(
        SpaarpuntenVolgorde::Debiteurnummer, QStringLiteral("Proefbedrijf BV"),
        QStringLiteral("01-03-2026"), QStringLiteral("31-03-2026"));
    EXPECT_EQ(teksten(doc, QStringLiteral("Spaartpunten")), (QStringList{"3", "7,5", "1"}));
    // The period is printed from the texts handed to maak, which does not itself select on it; the
    // selection was made when the table was filled.
    EXPECT_EQ(teksten(doc, QStringLiteral("Selectie")),
              QStringList{"Periode vanaf  01-03-2026  tot en met  31-03-2026"});

    // A period without orders. This run also has to clear the three rows of March, or the report
    // below would not be empty.
    VulSpaarpunten(db(), {QDate(2020, 1, 1), QDate(2020, 1, 2), 0, 99999999});
    const auto leeg = TOverzichtSpaarpuntenQuickReport(db()).maak(
        SpaarpuntenVolgorde::Naam, QStringLiteral("Proefbedrijf BV"), QStringLiteral("01-01-2020"),
        QStringLiteral("02-01-2020"));
    // Without rows the report still gives one page with its title and page number, so the user
    // gets paper that says there was nothing.
    ASSERT_EQ(leeg.pages.size(), 1u);
    EXPECT_TRUE(teksten(leeg, QStringLiteral("QRDBText2")).isEmpty());
    EXPECT_EQ(teksten(leeg, QStringLiteral("Titel")), QStringList{"Overzicht spaarpunten"});
    EXPECT_EQ(teksten(leeg, QStringLiteral("Pagina")), QStringList{"Pagina 1"});
}

// The rule looks at the text so far and the key. A digit that comes after a complete day or month
// puts the dash in front of itself: "12" and 0 become "12-0", "12-03" and 2 become "12-03-2".
TEST(SpaarpuntenToetsen, TheDateEditsInsertTheDashes)
{
    // nieuw is the complete text after the key and is filled for Vervangen only; with the other
    // two actions the result has to carry no text.
    struct Geval {
        QString tekst;
        QChar toets;
        DatumToetsActie actie;
        QString nieuw;
    };
    using A = DatumToetsActie;
    // A typed dash is let through where one belongs, after "12", but refused after the half month
    // "12-0". Backspace passes at each length tried, also in a full date, so a wrong entry can be
    // corrected.
    const Geval gevallen[] = {
        {"", u'1', A::Standaard, {}},       {"1", u'x', A::Weigeren, {}},
        {"12", u'0', A::Vervangen, "12-0"}, {"12", u'-', A::Standaard, {}},
        {"12", u'/', A::Weigeren, {}},      {"12-03", u'2', A::Vervangen, "12-03-2"},
        {"12-0", u'-', A::Weigeren, {}},    {"12-03-2026", u'\b', A::Standaard, {}},
        {"12", u'\b', A::Standaard, {}},
    };
    for (const Geval& g : gevallen) {
        const DatumToets r = DatumToetsRegel(g.tekst, g.toets);
        EXPECT_EQ(r.actie, g.actie)
            << g.tekst.toStdString() << " " << QString(g.toets).toStdString();
        EXPECT_EQ(r.tekst, g.nieuw);
    }
}

TEST_F(Spaarpunten, TheFormWarnsOnAnEmptyFieldAndPrintsTheOverview)
{
    // 3 x 2,5 points gives the 7,5 expected on the overview.
    seed->order(1, 100, kop(maart, "Jansen")).regel(10, 3, 1, punten(2.5));
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    auto* f = new TAfdrukkenSpaarpuntenForm;
    f->show();
    QApplication::setActiveWindow(f);
    // Typed key by key without dashes, so the edit has to use the key rule to arrive at
    // 01-03-2026.
    rix::test::typ(f->VanafDatumEdit, QStringLiteral("01032026"));
    EXPECT_EQ(f->VanafDatumEdit->text(), QStringLiteral("01-03-2026"));
    // The letter is dropped and the digits on both sides of it stay.
    rix::test::typ(f->TotEnMetDebEdit, QStringLiteral("9a9"));
    EXPECT_EQ(f->TotEnMetDebEdit->text(), QStringLiteral("99"));

    // The end date has not been typed yet, which is the empty field that brings up the warning.
    responder.answer(Button::OK, QStringLiteral("Alle velden moeten zijn ingevuld"));
    f->PrintRadioButton->setChecked(true);
    f->AfdrukBitBtn->click();
    // After the warning nothing may have been printed, and the button has to be usable again
    // because the same form is used for the second attempt.
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());

    rix::test::typ(f->TotEnMetDatumEdit, QStringLiteral("31032026"));
    // The earlier 99 would leave out debtor 100, whose order is the one to be printed.
    rix::test::typ(f->TotEnMetDebEdit, QStringLiteral("99999999"));
    f->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    EXPECT_EQ(teksten(doc, QStringLiteral("QRDBText2")), QStringList{"100 Jansen"});
    EXPECT_EQ(teksten(doc, QStringLiteral("Spaartpunten")), QStringList{"7,5"});
    EXPECT_EQ(teksten(doc, QStringLiteral("BedrijfsNaam")), QStringList{"Proefbedrijf BV"});
    f->close();
}

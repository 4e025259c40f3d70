// The invoice entry: its line rules over the order, and the form once through its components.
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "invoicing/ondfakt.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/ui/orderregelvenster.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using rix::invoicing::FactuurInvoer;
using rix::invoicing::OrderOpslag;
using rix::test::typ;
using rix::ui::Button;

namespace
{

class FactuurInvoerTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        if (IsSkipped())
            return;
        seed->debiteur(1200, QStringLiteral("Jansen BV"),
                       {{"Adres1", "Dorpsstraat 1"}, {"Postbus", 44}, {"PlaatsPostbus", "Ede"}})
            .debiteur(1300, QStringLiteral("Pietersen"), {{"Kortingspercentage", 5.0}})
            .artikel(10, QStringLiteral("Kratje bier"), 12.50,
                     {{"KodeAlpha", "BIER"}, {"GBRKode", "8000"}, {"BTWKode", "2"}})
            .artikel(11, QStringLiteral("Zonder rekening"), 1.00, {{"KodeAlpha", "LOS"}})
            .rij(QStringLiteral("tekstrgl"), {{"Kode", "01"}, {"Tekstregel", "Franco geleverd"}})
            .rij(QStringLiteral("tekstrgl"), {{"Kode", "02"}, {"Tekstregel", "Fragiel"}});
        opslag = std::make_unique<OrderOpslag>(db());
        invoer = std::make_unique<FactuurInvoer>(*opslag);
    }
    void TearDown() override
    {
        invoer.reset();
        opslag.reset();
        FactureringTest::TearDown();
    }
    // The invoice window shown, a new invoice begun and the debtor typed.
    static TOnderhoudFactuurForm* nieuweFactuur(const QString& debiteur)
    {
        auto* f = new TOnderhoudFactuurForm;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        f->NieuwBitBtn->click();
        typ(f->DebiteurEdit, debiteur);
        QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
        return f;
    }
    std::unique_ptr<OrderOpslag> opslag;
    std::unique_ptr<FactuurInvoer> invoer;
};

} // namespace

TEST_F(FactuurInvoerTest, DebtorLinesAndSave)
{
    invoer->Nieuw(21, 9);
    EXPECT_EQ(opslag->Kop().value("TaalKode").toString(), "Ned");
    EXPECT_EQ(invoer->ZetDebiteur(999), OrderOpslag::Uitslag::Onbekend);
    ASSERT_EQ(invoer->ZetDebiteur(1200), OrderOpslag::Uitslag::Goed);
    EXPECT_EQ(opslag->Kop().value("DebiteurAdres").toString(), "Postbus 44");
    EXPECT_EQ(opslag->Kop().value("DebiteurPlaats").toString(), "Ede");

    // the article by its alphanumeric code; an unknown one or one without revenue account
    // keeps the focus
    invoer->ArtikelGetypt(1, QStringLiteral("BIER"));
    EXPECT_EQ(opslag->Regels()[1].value("ArtikelNummer").toInt(), 10);
    EXPECT_EQ(invoer->ArtikelVerlaten(1), "");
    invoer->ArtikelGetypt(2, QStringLiteral("XYZ"));
    EXPECT_EQ(invoer->ArtikelVerlaten(2), OrderOpslag::OnbekendArtikel);
    invoer->ArtikelGetypt(2, QStringLiteral("LOS"));
    EXPECT_EQ(invoer->ArtikelVerlaten(2), FactuurInvoer::GeenOmzetrekening);
    invoer->ArtikelGetypt(2, QString());
    EXPECT_EQ(invoer->ArtikelVerlaten(2), "");
    opslag->ZetRegel(1, "ValutaPrijs", 12.5);
    opslag->ZetRegel(1, "Aantal", 2.0);
    invoer->RegelVerlaten(1);
    EXPECT_EQ(opslag->Regels()[1].value("BTWKode").toString(), "2");
    // a line with only a price loses it on leaving
    opslag->ZetRegel(2, "ValutaPrijs", 3.0);
    invoer->RegelVerlaten(2);
    EXPECT_FALSE(opslag->Regels()[2].contains("ValutaPrijs"));
    // "t" in the shipment number: a text line
    EXPECT_TRUE(invoer->ZendingGetypt(4, QStringLiteral("t")));
    EXPECT_EQ(opslag->Regels()[4].value("IsTekst").toString(), "T");
    EXPECT_FALSE(invoer->ZendingGetypt(5, QStringLiteral("12")));

    const auto uit = invoer->Opslaan();
    EXPECT_EQ(uit.status, 2);
    rix::db::Statement s(db(), QStringLiteral("SELECT VolgNummer, ArtikelNummer, IsTekst FROM "
                                              "factrgl ORDER BY VolgNummer"));
    QStringList l;
    for (s.exec(); s.next();)
        l << s.value(0).toString() + ":" +
                 (s.value(1).isNull() ? QString() : s.value(1).toString()) + s.value(2).toString();
    EXPECT_EQ(l, (QStringList{"1:10", "2:T"}));
}

TEST_F(FactuurInvoerTest, InvoiceDiscountGreysTheDiscountAndTextLinesComplete)
{
    invoer->Nieuw(21, 9);
    ASSERT_EQ(invoer->ZetDebiteur(1300), OrderOpslag::Uitslag::Goed);
    EXPECT_FALSE(invoer->KortingAan());
    invoer->ArtikelGetypt(1, QStringLiteral("BIER"));
    invoer->RegelVerlaten(1);
    EXPECT_DOUBLE_EQ(opslag->Regels()[1].value("KortingsPercentage").toDouble(), 5);

    EXPECT_EQ(FactuurInvoer::TekstAanvulling(db(), QStringLiteral("Fr")), "Fragiel");
    EXPECT_EQ(FactuurInvoer::TekstAanvulling(db(), QStringLiteral("Fran")), "Franco geleverd");
    EXPECT_EQ(FactuurInvoer::TekstAanvulling(db(), QStringLiteral("X")), "");
    EXPECT_EQ(FactuurInvoer::TekstAanvulling(db(), QStringLiteral("'")), "");
}

// A line of a VAT class whose rate the order lacks warns for a liable debtor only, naming the
// company setting; in the form on leaving the article code.
TEST_F(FactuurInvoerTest, ALineWithoutItsRateWarnsForALiableDebtor)
{
    seed->debiteur(1400, QStringLiteral("Plichtig BV"), {{"BTW-plichtig", "J"}})
        .artikel(12, QStringLiteral("Boek"), 10.00,
                 {{"KodeAlpha", "BOEK"}, {"GBRKode", "8010"}, {"BTWKode", "L"}})
        .artikel(13, QStringLiteral("Stoel"), 10.00,
                 {{"KodeAlpha", "STOEL"}, {"GBRKode", "8000"}, {"BTWKode", "H"}});
    struct Geval {
        double hoog, laag;
        int debiteur;
        const char* artikel;
        const char* naam; // the setting named, or none
    };
    for (const Geval& g :
         {Geval{21, 0, 1400, "BOEK", "\"BTW laag\""}, Geval{0, 9, 1400, "STOEL", "\"BTW hoog\""},
          Geval{21, 9, 1400, "BOEK", nullptr}, Geval{21, 0, 1400, "STOEL", nullptr},
          Geval{21, 0, 1200, "BOEK", nullptr}, Geval{0, 0, 1400, "BIER", nullptr}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(g.debiteur).arg(g.artikel).toStdString());
        invoer->Nieuw(g.hoog, g.laag);
        ASSERT_EQ(invoer->ZetDebiteur(g.debiteur), OrderOpslag::Uitslag::Goed);
        invoer->ArtikelGetypt(1, QString::fromLatin1(g.artikel));
        invoer->RegelVerlaten(1);
        const QString w = invoer->TariefOntbreekt(1);
        if (g.naam)
            EXPECT_TRUE(w.startsWith(QString::fromLatin1(g.naam))) << w.toStdString();
        else
            EXPECT_EQ(w, QString());
        opslag->Annuleren();
    }

    // the form takes the company's rates at "&Nieuw": "BTW laag" empty there
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = NULL WHERE Nummer = 1"));
    rix::ui::TestResponder responder;
    auto* f = nieuweFactuur(QStringLiteral("1400"));
    auto* artikel = f->RegelVenster->Edit(1, QStringLiteral("ArtNrAlpha"));
    typ(artikel, QStringLiteral("BOEK"));
    responder.answer(Button::OK, QStringLiteral("\"BTW laag\" is in de bedrijfskonstanten niet "
                                                "ingevuld"));
    QTest::keyClick(artikel, Qt::Key_Tab);
    f->AnnulerenBitBtn->click();
    f->close();
}

// The form: a new invoice typed and saved with Status 2; an invoiced order is refused.
TEST_F(FactuurInvoerTest, TheFormSavesAnInvoiceAndRefusesAnInvoicedOne)
{
    rix::ui::TestResponder responder;
    auto* f = nieuweFactuur(QStringLiteral("1200"));
    auto cel = [f](int rij, const char* veld) {
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    };
    typ(cel(1, "ArtNrAlpha"), QStringLiteral("BIER"));
    EXPECT_EQ(cel(1, "ArtikelOmschrijving")->text(), "Kratje bier");
    typ(cel(1, "ValutaPrijs"), QStringLiteral("12.5"));
    EXPECT_EQ(cel(1, "ValutaPrijs")->text(), "12,5");
    typ(cel(1, "Aantal"), QStringLiteral("3"));
    typ(cel(2, "ZendingNummer"), QStringLiteral("T"));
    EXPECT_TRUE(cel(2, "Tekst")->isVisibleTo(f));
    typ(cel(2, "Tekst"), QStringLiteral("Graag bellen"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 1")).toInt(), 2);
    EXPECT_EQ(seed->aantal("factrgl"), 2);
    EXPECT_EQ(f->TotaalLabel->text(), "37,50");

    db().Execute(QStringLiteral("UPDATE facthfd SET Status = 3"));
    f->AlleFacturenCheckBox->setChecked(true);
    responder.answer(Button::OK, QStringLiteral("Wijzigen is niet toegestaan!"));
    f->WijzigenBitBtn->click();
    responder.answer(Button::OK, QStringLiteral("Verwijderen is niet toegestaan!"));
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(seed->aantal("facthfd"), 1);
    f->close();
}

// The invoice entry goes through what is not yet invoiced; "Alle facturen laten zien" takes the
// invoiced ones along and shows the last of all.
TEST_F(FactuurInvoerTest, TheNavigationTakesInvoicedOnesOnlyWhenAllAreShown)
{
    seed->order(1, 1200, {{"Status", 2}});
    seed->order(2, 1200, {{"Status", 3}});
    rix::ui::TestResponder responder;
    auto* f = new TOnderhoudFactuurForm;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("1"));
    f->VolgendeOrderBtn->click();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("1")) << "the invoiced order is passed over";
    f->AlleFacturenCheckBox->setChecked(true);
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("2"));
    f->VorigeOrderBtn->click();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("1"));
    f->VolgendeOrderBtn->click();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("2"));
    f->close();
}

// Letters in a price or a quantity are refused on leaving the cell, as the data grids refuse
// them: the text stays for the user to correct, the focus stays in the cell and a save is
// refused too, so no line of 0,00 is stored.
TEST_F(FactuurInvoerTest, ANumberCellRefusesLettersAndKeepsTheFocus)
{
    rix::ui::TestResponder responder;
    auto* f = nieuweFactuur(QStringLiteral("1200"));
    auto cel = [f](int rij, const char* veld) {
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    };
    typ(cel(1, "ArtNrAlpha"), QStringLiteral("BIER"));
    const struct {
        const char* veld;
        QString fout, goed;
        Qt::Key weg; // how the cell is left
    } gevallen[] = {
        {"ValutaPrijs", QStringLiteral("1a2,35"), QStringLiteral("12,35"), Qt::Key_Tab},
        {"Aantal", QStringLiteral("5x"), QStringLiteral("5"), Qt::Key_Return},
        {"KortingsPercentage", QStringLiteral("x"), QStringLiteral("0"), Qt::Key_Down},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.veld);
        QLineEdit* e = cel(1, g.veld);
        typ(e, g.fout);
        responder.answer(Button::OK, "'" + g.fout + "' is geen geldig bedrag");
        QTest::keyClick(e, g.weg);
        EXPECT_EQ(responder.texts().size(), 1);
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(e->text(), g.fout);
        // a save with the letters still in the cell saves nothing
        responder.answer(Button::OK, "'" + g.fout + "' is geen geldig bedrag");
        f->OpslaanBitBtn->click();
        EXPECT_EQ(responder.texts().size(), 2);
        EXPECT_TRUE(e->hasFocus());
        EXPECT_EQ(seed->aantal("facthfd"), 0);
        responder.clear();
        typ(e, g.goed);
    }
    f->OpslaanBitBtn->click();
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(seed->aantal("factrgl"), 1);
    EXPECT_EQ(f->TotaalLabel->text(), "61,75");
    f->close();
}

// Esc while typing an invoice asks first, as the other entry windows do: "Nee" goes on
// typing, "Ja" drops the invoice; while browsing Esc asks nothing.
TEST_F(FactuurInvoerTest, EscAsksBeforeTheInvoiceIsDropped)
{
    rix::ui::TestResponder responder;
    auto* f = nieuweFactuur(QStringLiteral("1200"));
    QLineEdit* artikel = f->RegelVenster->Edit(1, QStringLiteral("ArtNrAlpha"));
    typ(artikel, QStringLiteral("BIER"));
    const QString vraag = QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?");
    responder.answer(Button::No, vraag);
    QTest::keyClick(artikel, Qt::Key_Escape);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().back().type, rix::ui::MsgType::Warning);
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    EXPECT_EQ(artikel->text(), "BIER");
    responder.answer(Button::Yes, vraag);
    QTest::keyClick(artikel, Qt::Key_Escape);
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->NieuwBitBtn->isEnabled());
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(f), Qt::Key_Escape);
    EXPECT_EQ(responder.messages().size(), 2);
    f->close();
}

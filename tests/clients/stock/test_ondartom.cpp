// The wholesaler's article maintenance: the save checks in their order, the three rows stored
// together, the defaults of a new article, the search key and the warehouse location.
#include "clients/stock/ondartom.h"
#include "clients/stock/ondartom_regels.h"
#include "fixture.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::clients::stock::OrmvaleArtikelRegels;
using rix::test::typ;
using rix::ui::Button;
using Weigering = OrmvaleArtikelRegels::Weigering;

namespace
{
// Tests article maintenance at two levels: the rules are called directly with plain values, and
// the form is driven by typed text, clicks and scripted answers to its messages. The fixture
// stores one article, code 10, with its group, revenue account and supplier, so code 10 is taken
// and code 11 is free. The form tests then look past the screen: they read the rows back through
// Lees or count them, so a refused save must show in the tables as well as in the edit mode.
class Artikelen : public OrmvaleTest
{
protected:
    void SetUp() override
    {
        OrmvaleTest::SetUp();
        // A skip in the base only leaves the base's own SetUp, so without this return the seeding
        // would still run.
        if (IsSkipped())
            return;
        seed->grootboek(QStringLiteral("8000"), QStringLiteral("Omzet"));
        // N1 is given to the group alone; the save test never types it, so finding it in the
        // AanvArt row of article 11 shows it was taken from the group.
        seed->artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"), {{"NZIKode", "N1"}});
        seed->crediteur(300, QStringLiteral("Teler BV"));
        seed->artikel(10, QStringLiteral("Appels"), 2.50,
                      {{"ArtikelGroepKode", "FRUIT"}, {"OmzetRek", "8000"}});
    }
    // findData gives -1 for an unknown key, and setCurrentIndex(-1) clears the choice, so a wrong
    // key shows up as an empty group.
    void kies(QComboBox* c, const QVariant& waarde) { c->setCurrentIndex(c->findData(waarde)); }
};
} // namespace

// The group is checked first, then the code, then the revenue account.
TEST_F(Artikelen, TheSaveChecksComeInTheirOrder)
{
    // Rows with several faults prove the order: an empty code with unknown account 9999 must
    // report the code. Two blanks count as no group, and an empty account is refused just like an
    // unknown one.
    const struct {
        const char *groep, *kode, *rekening;
        Weigering weigering;
    } gevallen[] = {
        {"", "", "", Weigering::Artikelgroep},
        {"  ", "11", "8000", Weigering::Artikelgroep},
        {"Fruit", "", "9999", Weigering::Kode},
        {"Fruit", "11", "9999", Weigering::Omzetrekening},
        {"Fruit", "11", "", Weigering::Omzetrekening},
        {"Fruit", "11", "8000", Weigering::Geen},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(OrmvaleArtikelRegels::Controleer(db(), QString::fromLatin1(g.groep),
                                                   QString::fromLatin1(g.kode),
                                                   QString::fromLatin1(g.rekening)),
                  g.weigering)
            << g.groep << "/" << g.kode << "/" << g.rekening;
}

TEST_F(Artikelen, SmallRules)
{
    // A blank key is made from the first four characters of the description in capitals, so
    // "peren" gives "PERE"; a given key such as "XY" stays as it is.
    EXPECT_EQ(OrmvaleArtikelRegels::Zoekkode(QStringLiteral(" "), QStringLiteral("peren")),
              QStringLiteral("PERE"));
    EXPECT_EQ(OrmvaleArtikelRegels::Zoekkode(QStringLiteral("XY"), QStringLiteral("peren")),
              QStringLiteral("XY"));
    EXPECT_EQ(OrmvaleArtikelRegels::MagzLocatie(QStringLiteral("01.02.03")),
              QVariant(QStringLiteral("01.02.03")));
    // A mask in which no digit was filled in becomes null and not a string of underscores.
    EXPECT_TRUE(OrmvaleArtikelRegels::MagzLocatie(QStringLiteral("__.__.__")).isNull());
    // Korting is set beforehand and must survive while the other four keys are added. The whole
    // map is compared, so an extra default would fail too.
    QVariantMap aanv{{"Korting", "N"}};
    OrmvaleArtikelRegels::NieuweStandaarden(aanv);
    EXPECT_EQ(aanv, (QVariantMap{{"Aktief", "J"},
                                 {"BTWKode", "H"},
                                 {"BonusDragend", "N"},
                                 {"Korting", "N"},
                                 {"IsEmballage", "N"}}));
}

TEST_F(Artikelen, ANewArticleIsStoredInItsThreeRows)
{
    auto* f = open<TOnderhoudArtikelOrmForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud Artikelen"));
    EXPECT_EQ(f->KodeEdit->text(), QStringLiteral("10"));

    f->InvoegenBitBtn->click();
    EXPECT_EQ(f->Keuze(QStringLiteral("Aktief"))->currentText(), QStringLiteral("J"));
    EXPECT_EQ(f->Keuze(QStringLiteral("BTWKode"))->currentText(), QStringLiteral("H"));
    // VrRdWelNiet gets no default; it starts empty here and is stored empty at the end.
    EXPECT_EQ(f->Keuze(QStringLiteral("VrRdWelNiet"))->currentText(), QString());
    // Refused in order: group, code, revenue account; the typed values stay.
    {
        rix::ui::TestResponder responder;
        // One answer for each of the three save clicks below; every click gets one step further
        // because the value refused before has been filled in.
        responder.answer(Button::OK, "U moet een artikelgroep opgeven!");
        responder.answer(Button::OK, "U moet een kode invullen!");
        responder.answer(Button::OK, "U moet een geldige omzetrekening opgeven");
        // Only the description is typed. The search key "PERE" checked further down is derived
        // from it during the save attempts.
        typ(f->Edit(QStringLiteral("Omschrijving")), QStringLiteral("peren"));
        f->OpslaanBitBtn->click();
        f->ArtikelgroepComboBox->hidePopup();
        EXPECT_TRUE(f->ArtikelgroepComboBox->hasFocus());
        kies(f->ArtikelgroepComboBox, QStringLiteral("FRUIT"));
        f->OpslaanBitBtn->click();
        typ(f->KodeEdit, QStringLiteral("11"));
        typ(f->Edit(QStringLiteral("OmzetRek")), QStringLiteral("9999"));
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->Edit(QStringLiteral("Zoekkode"))->text(), QStringLiteral("PERE"));
    typ(f->Edit(QStringLiteral("OmzetRek")), QStringLiteral("8000"));
    typ(f->LeverancierEdit, QStringLiteral("300"));
    EXPECT_EQ(f->LeverancierNaamLabel->text(), QStringLiteral("Teler BV"));
    f->MagzLocatieEdit->setFocus();
    // Only the six digits are typed; the edit's mask supplies the dots, so 010203 is stored as
    // 01.02.03.
    QTest::keyClicks(f->MagzLocatieEdit, QStringLiteral("010203"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);

    const auto a = OrmvaleArtikelRegels::Lees(db(), 11);
    EXPECT_EQ(a.rijen.art.value("Omschrijving").toString(), QStringLiteral("peren"));
    EXPECT_EQ(a.rijen.art.value("Zoekkode").toString(), QStringLiteral("PERE"));
    // What is typed in the OmzetRek field ends up in the column GBRKode of art.
    EXPECT_EQ(a.rijen.art.value("GBRKode").toString(), QStringLiteral("8000"));
    EXPECT_EQ(a.rijen.aanvArt.value("Aktief").toString(), QStringLiteral("J"));
    EXPECT_EQ(a.rijen.aanvArt.value("LeverancierNaam").toString(), QStringLiteral("Teler BV"));
    EXPECT_EQ(a.rijen.aanvArt.value("NZIKode").toString(), QStringLiteral("N1"));
    EXPECT_EQ(a.ormArt.value("MagzLocatie").toString(), QStringLiteral("01.02.03"));
    EXPECT_TRUE(a.ormArt.value("VrRdWelNiet").toString().isEmpty());
    f->close();
}

TEST_F(Artikelen, AnExistingCodeStoresNothingAndKeepsTheScreen)
{
    auto* f = open<TOnderhoudArtikelOrmForm>();
    f->InvoegenBitBtn->click();
    typ(f->KodeEdit, QStringLiteral("10"));
    typ(f->Edit(QStringLiteral("Omschrijving")), QStringLiteral("Dubbel"));
    kies(f->ArtikelgroepComboBox, QStringLiteral("FRUIT"));
    // Group, code and account are all acceptable now, so the refusal can only come from code 10
    // being in use.
    typ(f->Edit(QStringLiteral("OmzetRek")), QStringLiteral("8000"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->Edit(QStringLiteral("Omschrijving"))->text(), QStringLiteral("Dubbel"));
    EXPECT_EQ(seed->aantal("art"), 1);
    // Article 10 was seeded without an OrmArt row, so a count above zero would betray a save that
    // stored part of its rows.
    EXPECT_EQ(seed->aantal("OrmArt"), 0);
    EXPECT_EQ(waarde(QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = 10")),
              QStringLiteral("Appels"));
    f->AnnulerenBitBtn->click();

    // Deleting the last article takes its rows and leaves nothing to find or change.
    seed->rij(QStringLiteral("VoTot"), {{"Kode", 10}, {"Aantal", 4}});
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Weet u zeker dat u dit artikel wilt verwijderen?");
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("art"), 0);
    EXPECT_EQ(seed->aantal("AanvArt"), 0);
    // The delete leaves the VoTot row of article 10 in place; only the article's own rows go.
    EXPECT_EQ(seed->aantal("VoTot"), 1);
    EXPECT_FALSE(f->ZoekenBitBtn->isEnabled());
    EXPECT_FALSE(f->WijzigenBitbtn->isEnabled());
    EXPECT_FALSE(f->VerwijderenBitBtn->isEnabled());
    f->close();
}

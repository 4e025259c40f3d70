// The module's tables as a company holds them, and the employee names the reminders offer.
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "followup/afdaanm.h"
#include "platform/db/errors.h"
#include "support/schemacheck.h"

#include <QComboBox>

using rix::db::Catalogue;

using HostrelTabellen = HostrelTest;

TEST_F(HostrelTabellen, HeadersExtendTheStandardOrderHeader)
{
    // schemaVerschillen lists the differences found for a table, so an empty list means there are
    // none.
    for (const char* tabel : {"fcthfdHo", "fctrglHo", "offhfdHo", "offrglHo", "HosArt", "urenadm",
                              "uursoort", "wrknemer", "levervwd"})
        EXPECT_EQ(rix::test::schemaVerschillen(db(), tabel), QStringList()) << tabel;

    const auto* facthfd = Catalogue::find("facthfd");
    for (const char* kop : {"fcthfdHo", "offhfdHo"}) {
        const auto* def = Catalogue::find(kop);
        // An ASSERT, because the loop below indexes both field lists. The shared fields must come
        // first and in the same order; the seven extra ones follow them.
        ASSERT_EQ(def->fields.size(), facthfd->fields.size() + 7) << kop;
        for (int i = 0; i < facthfd->fields.size(); ++i)
            EXPECT_EQ(def->fields[i].name, facthfd->fields[i].name);
        EXPECT_EQ(def->field("AlgOmschrijving")->size, 80);
        EXPECT_EQ(def->field("BTWVerlegd")->type, rix::db::FieldType::Logical);
    }
    EXPECT_EQ(Catalogue::find("fctrglHo")->fields.size(), 21);
    // Equal sizes, so any text that fits a levervwd description also fits the text of an order
    // line.
    EXPECT_EQ(Catalogue::find("levervwd")->field("Omschrijving")->size,
              Catalogue::find("fctrglHo")->field("Tekst")->size);
}

TEST_F(HostrelTabellen, ASlipNumberBelongsToOneOrderOnly)
{
    // Orders without a slip share the empty number; a slip number twice is refused.
    seed->rij("fcthfdHo", {{"Nummer", 1}, {"Status", 1}})
        .rij("fcthfdHo", {{"Nummer", 2}, {"Status", 1}})
        .rij("fcthfdHo", {{"Nummer", 3}, {"PakbonNummer", 3}});
    EXPECT_THROW(seed->rij("fcthfdHo", {{"Nummer", 4}, {"PakbonNummer", 3}}),
                 rix::db::KeyViolationError);
    // The refused row leaves nothing behind: orders 1, 2 and 3 are still the only ones.
    EXPECT_EQ(seed->aantal("fcthfdHo"), 3);
}

TEST_F(HostrelTabellen, RemindersListTheEmployeesInKeyOrderAndKeepTypedText)
{
    // Added out of order on purpose. By number the keys run 2, 7, 12, giving Zwaan, Piet, Anna;
    // sorted by name, or with the keys as text, the list would differ.
    seed->rij("wrknemer", {{"Kode", 7}, {"Naam", "Piet"}})
        .rij("wrknemer", {{"Kode", 2}, {"Naam", "Zwaan"}})
        .rij("wrknemer", {{"Kode", 12}, {"Naam", "Anna"}});
    EXPECT_EQ(rix::clients::offers::werknemerNamen(db()), QStringList({"Zwaan", "Piet", "Anna"}));

    rix::dialogs::ScreenRegistry registry;
    rix::clients::offers::registerScreens(registry);
    auto* f = new TAfdrukkenAanmaningenForm;
    // Typed before the list is filled, because adding the first item to an empty combo box
    // normally selects it and would replace this text.
    f->MedewerkersComboBox->setEditText(QStringLiteral("Jan"));
    f->VulMedewerkers();
    ASSERT_EQ(f->MedewerkersComboBox->count(), 3);
    EXPECT_EQ(f->MedewerkersComboBox->itemText(0), QStringLiteral("Zwaan"));
    EXPECT_EQ(f->MedewerkersComboBox->currentText(), QStringLiteral("Jan"));
    delete f;
}

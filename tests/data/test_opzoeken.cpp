// The named look-ups by key: a relation's name, an account's and a journal's description, a
// company register field, whether a key exists; empty for an unknown or empty key.
#include "data/opzoeken.h"
#include "fixture.h"
#include "support/bedrijf.h"

using rix::data::BedrijfsGegeven;
using rix::data::DagboekOmschrijving;
using rix::data::RekeningOmschrijving;
using rix::data::Relatiekant;
using rix::test::Bedrijf;
using rix::test::DagboekSoort;

namespace
{

// Opens one company with one record of each kind looked up. Debtor and creditor share number 1200,
// so a look-up on the wrong side returns the wrong name instead of nothing.
class OpzoekenTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // set-up would go on to open a company after the test was skipped.
        if (IsSkipped())
            return;
        openCompany(1, QStringLiteral("Alfa BV"), QStringLiteral("Zwolle"));
        Bedrijf(db())
            .dagboek(10, QStringLiteral("Verkoopboek"), DagboekSoort::Verkoop)
            .grootboek(QStringLiteral("8000"), QStringLiteral("Omzet hoog"))
            .kostenplaats(5, QStringLiteral("Werkplaats"))
            .debiteur(1200, QStringLiteral("Jansen BV"))
            .crediteur(1200, QStringLiteral("Pietersen Groothandel"));
    }
    // Follows the global pointer at each call, so it may be used only after openCompany has
    // selected the company.
    static rix::db::Database& db() { return *Hoofddatamodule->RixDatabase; }
};

} // namespace

TEST_F(OpzoekenTest, NamedLookUpsByKey)
{
    // The look-ups run while the array is filled, before the first comparison. One that throws
    // therefore ends the test at once, and an unknown key must return empty instead of raising an
    // error. The key with quotes must match literally and so finds no account.
    const struct {
        const char* wat;
        QString uitkomst;
        QString verwacht;
    } gevallen[] = {
        {"debiteur", RelatieNaam(db(), Relatiekant::Debiteur, 1200), "Jansen BV"},
        {"crediteur, zelfde nummer", RelatieNaam(db(), Relatiekant::Crediteur, 1200),
         "Pietersen Groothandel"},
        {"onbekende debiteur", RelatieNaam(db(), Relatiekant::Debiteur, 1201), ""},
        {"leeg nummer", RelatieNaam(db(), Relatiekant::Debiteur, QVariant()), ""},
        {"rekening", RekeningOmschrijving(db(), QStringLiteral("8000")), "Omzet hoog"},
        {"onbekende rekening", RekeningOmschrijving(db(), QStringLiteral("8001")), ""},
        {"rekening met aanhalingsteken",
         RekeningOmschrijving(db(), QStringLiteral("8000' OR '1'='1")), ""},
        {"dagboek", DagboekOmschrijving(db(), 10), "Verkoopboek"},
        {"dagboek als tekst", DagboekOmschrijving(db(), QStringLiteral("10")), "Verkoopboek"},
        {"leeg dagboek", DagboekOmschrijving(db(), QString()), ""},
        {"bedrijfsnaam",
         BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase, 1, QStringLiteral("Naam"))
             .toString(),
         "Alfa BV"},
        {"woonplaats",
         BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase, 1, QStringLiteral("Woonplaats"))
             .toString(),
         "Zwolle"},
        {"onbekend bedrijf",
         BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase, 2, QStringLiteral("Naam"))
             .toString(),
         ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.uitkomst, g.verwacht) << g.wat;
}

TEST_F(OpzoekenTest, ExistsByKey)
{
    using rix::data::Bestaat;
    const QString kpl = QStringLiteral("Kostplts");
    const QString kode = QStringLiteral("Kode");
    EXPECT_TRUE(Bestaat(db(), kpl, kode, 5));
    EXPECT_FALSE(Bestaat(db(), kpl, kode, 6));
    // A null key counts as not existing, so callers need no check of their own before asking.
    EXPECT_FALSE(Bestaat(db(), kpl, kode, QVariant()));
    EXPECT_TRUE(Bestaat(db(), QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                        QStringLiteral("8000")));
    // The text is compared as one value. If it became part of the SQL, the condition would hold
    // for any row and the answer would be true.
    EXPECT_FALSE(Bestaat(db(), QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                         QStringLiteral("8000' OR '1'='1")));
    // A field that is null in the row is null, not an empty text, so a caller can tell.
    EXPECT_TRUE(rix::data::Opzoeken(db(), QStringLiteral("Debprs"),
                                    QStringLiteral("DebiteurNummer"), 1200,
                                    QStringLiteral("BTW-kode"))
                    .isNull());
    // Debtor 1201 has no row, so the result is invalid. A caller that must tell a missing row from
    // a null field has to use isValid(), since isNull() is true for an invalid QVariant as well.
    EXPECT_FALSE(rix::data::Opzoeken(db(), QStringLiteral("Debprs"),
                                     QStringLiteral("DebiteurNummer"), 1201,
                                     QStringLiteral("BTW-kode"))
                     .isValid());
}

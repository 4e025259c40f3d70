// Which archives the restore offers and how it describes them.
#include "maintenance/bupophaal_regels.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace rix::maintenance;

namespace
{
// Plays the company register for the tests below: it knows 1 and 12 only. Any other number gives
// nullopt, which the description of "2.zip" needs to reach its "Onbekend" text.
std::optional<QString> register_(int nummer)
{
    if (nummer == 1)
        return QStringLiteral("Eerste BV");
    if (nummer == 12)
        return QStringLiteral("Twaalf BV");
    return std::nullopt;
}
} // namespace

TEST(BackupOphalen, NaamVoorDeOpPuntEnGetal)
{
    // The name is cut at the first dot, not the last: "12.old.zip" gives "12". Without a dot the
    // whole name stays, and ".zip" leaves an empty text.
    const std::vector<std::pair<const char*, const char*>> namen = {
        {"12.zip", "12"}, {"12.old.zip", "12"}, {"Rixback", "Rixback"}, {".zip", ""}};
    for (const auto& [naam, voor] : namen)
        EXPECT_EQ(NameBeforeDot(QString::fromLatin1(naam)), QLatin1String(voor)) << naam;
    // Leading zeros and a minus sign still count as a number; an empty text or a letter anywhere
    // does not.
    const std::vector<std::pair<const char*, bool>> getallen = {
        {"12", true}, {"007", true}, {"-3", true}, {"", false}, {"notes", false}, {"1a", false}};
    for (const auto& [tekst, getal] : getallen)
        EXPECT_EQ(IsIntegerText(QString::fromLatin1(tekst)), getal) << tekst;
}

TEST(BackupOphalen, OmschrijvingPerBestand)
{
    // The part before the dot decides: "rixback" in any case is the full backup, a number is
    // looked up in the register, and other text gives an empty description.
    const std::vector<std::pair<const char*, const char*>> gevallen = {
        {"Rixback.zip", "Volledige backup"}, {"rixback.ZIP", "Volledige backup"},
        {"1.zip", "Eerste BV  (bedrijf 1)"}, {"12.old.zip", "Twaalf BV  (bedrijf 12)"},
        {"2.zip", "Onbekend   (bedrijf 2)"}, {"notes.zip", ""},
    };
    for (const auto& [bestand, omschrijving] : gevallen)
        EXPECT_EQ(BackupDescription(QString::fromLatin1(bestand), register_),
                  QLatin1String(omschrijving))
            << bestand;
}

TEST(BackupOphalen, AangebodenArchievenEnDeVraag)
{
    rix::test::TempFolder dir;
    // Five files, three offered: "notes.zip" has no number and "3.txt" is no zip. "2.zip" stays
    // although the register does not know it. They are written out of order to show the sorting.
    for (const char* naam : {"2.zip", "notes.zip", "rixback.ZIP", "1.zip", "3.txt"})
        dir.write(QString::fromLatin1(naam), "x");
    const QList<BackupKeuze> lijst = aangebodenBackups(dir.path(), register_);
    ASSERT_EQ(lijst.size(), 3);
    EXPECT_EQ(lijst[0].bestand, "1.zip");
    EXPECT_EQ(lijst[1].bestand, "2.zip");
    EXPECT_EQ(lijst[2].bestand, "rixback.ZIP");
    EXPECT_EQ(lijst[2].omschrijving, "Volledige backup");

    // the company the archive's manifest names is compared, whatever the file is called
    struct Vraag {
        bool volledig;
        int inArchief, geselecteerd;
        bool vraagt;
    };
    // Equal numbers (12 and 12) raise no question, different ones (2 and 1) do. A full archive
    // raises none, even though its 0 differs from the selected 3.
    for (const Vraag& v : {Vraag{false, 12, 12, false}, Vraag{false, 2, 1, true},
                           Vraag{false, 12, 3, true}, Vraag{true, 0, 3, false}}) {
        BackupInhoud inhoud;
        inhoud.volledig = v.volledig;
        inhoud.bedrijf = v.inArchief;
        EXPECT_EQ(vraagtAnderBedrijf(inhoud, v.geselecteerd), v.vraagt)
            << v.inArchief << " " << v.geselecteerd;
    }
    EXPECT_EQ(StopDisketteMelding(u'A'), "Stop een diskette in de \"A\" drive! ");
}

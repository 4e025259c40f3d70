#pragma once
// Company creation and deletion on the register table and the company folders. The
// register maintenance form calls these; tests drive them directly.
#include "data/bedrijfsgebruik.h"
#include "data/bedrijfsmappen.h"

#include <functional>

namespace rix::db
{
class Table;
}

namespace rix::data
{

namespace bedrijfsteksten
{
inline const QString NummerInvullen = QStringLiteral("U moet een nummer invullen!");
inline const QString KanNietOpslaan = QStringLiteral("Kan record niet opslaan.");
inline const QString NummerInGebruik =
    QStringLiteral("Huidige nummer is al in gebruik, probeer een ander nummer.");
inline const QString AanmakenMislukt =
    QStringLiteral("Aanmaken van nieuwe database voor dit bedrijf is niet goed gegaan.");
inline const QString GeenGegevens = QStringLiteral("Er zijn geen gegevens ingevoerd");
inline const QString HuidigBedrijf =
    QStringLiteral("U probeert het bedrijf te verwijderen waar u op dit moment mee werkt. Dit "
                   "wordt niet toegestaan.");
// A company that another running program has open keeps its data.
inline const QString InGebruik =
    QStringLiteral("Dit bedrijf is in gebruik in een ander RIX-programma en kan nu niet "
                   "worden verwijderd.");
inline const QString VerwijderenVraag = QStringLiteral(
    "Wilt U het bedrijf verwijderen ? (Alle informatie van dit bedrijf wordt verwijderd!)");
QString VerwijderenMislukt(int nummer);
inline const QString NietOpgeslagen = QStringLiteral("U heeft het Record niet opgeslagen");
inline const QString ToevoegenVraag = QStringLiteral(
    "Dit bedrijf komt nog niet voor in de Bedrijfskonstanten.\r\rWilt u deze nu toevoegen?");
inline const QString AnnulerenVraag =
    QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?");
inline const QString OngeldigeKeuze =
    QStringLiteral("Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!");
// A company's number names its folder, so it stays as it is.
inline const QString NummerNietWijzigen =
    QStringLiteral("Het nummer van een bestaand bedrijf kan niet worden gewijzigd.");
inline const QString VoortgangTitel = QStringLiteral("Initialiseren database");
} // namespace bedrijfsteksten

class CompanyRegister
{
public:
    CompanyRegister(rix::db::Table& registerTable, QString dataFolder);

    enum class CreateOutcome { Created, FolderInUse, CopyFailed };
    // Called after the register row of nummer was posted: makes the company's folder from
    // the template. When that fails the row is removed again, so the register never names
    // a company without its data. start gets the number of steps, step runs once per file.
    CreateOutcome CreateCompany(int nummer, const std::function<void(int)>& start = {},
                                const std::function<void()>& step = {}, QString* error = nullptr);

    // A running program (this one or another) has the company open.
    bool InUse(int nummer);

    enum class DeleteOutcome { Deleted, DataNotRemoved, InUse };
    // Removes the company's folder and, only when that is gone, its register row; nothing
    // while a program has the company open.
    DeleteOutcome DeleteCompany(int nummer);

    const CompanyFolders& folders() const { return folders_; }

    // How a company's folder is removed; tests put a failing removal here.
    std::function<bool(int)> RemoveFolder;

private:
    void removeRow(int nummer);
    rix::db::Table& table_;
    CompanyFolders folders_;
    std::unique_ptr<CompanyUse> use_;
};

} // namespace rix::data

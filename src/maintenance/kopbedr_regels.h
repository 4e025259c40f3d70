#pragma once
// The company copy: the selected company's folder into a new company number, staged beside the
// companies and moved in whole, and a register row "<Naam> (kopie)". Plain rules;
// TCopyBedrijfForm calls them.
#include <QString>
#include <functional>
#include <stdexcept>

namespace rix::db
{
class Table;
}

namespace rix::maintenance
{

inline const QString NummerOpgeven = QStringLiteral("U moet eerst een bedrijfnummer opgeven!");
inline const QString NummerNietToegestaan =
    QStringLiteral("Het bedrijfnummer dat u heeft opgegeven is niet toegestaan!");
// A number that is no whole number from 1 ("20.01", "0").
inline const QString NummerGeenGeheelGetal =
    QStringLiteral("Het bedrijfnummer moet een geheel getal vanaf 1 zijn!");
QString BestaandBedrijfVraag(int doel, int eigen);

// The typed company number: a whole number from 1 (blanks around it allowed, leading zeros
// read away); 0 when the text is none.
int bedrijfsnummerUit(const QString& tekst);

// A copy that failed: the message the user reads.
class KopieFout : public std::runtime_error
{
public:
    explicit KopieFout(QString melding);
    const QString& melding() const { return melding_; }

private:
    QString melding_;
};

// Inserts into doel a copy of bron's current row, field by field by name: Nummer the new
// number, Naam with " (kopie)" behind it (cut to size by the layer). Throws on failure.
void VoegBedrijfToe(rix::db::Table& doel, rix::db::Table& bron, int nummer);

class BedrijfKopieren
{
public:
    // dataMap is {base}/Data.
    explicit BedrijfKopieren(QString dataMap);

    bool doelBestaat(int doel) const;
    // The plain files a copy takes from the company's folder.
    int aantalBestanden(int bron) const;

    // Copies company bron's folder to doel: staged in Data/.nieuw-<doel>, the databases through
    // the engine's backup, moved in when complete. An existing target is claimed (refused while
    // open anywhere) and kept under Backups/Herstel. Then the register row (in register, a
    // table on bdrksn) when it has none for doel; a failed row removes a new folder again.
    // Throws KopieFout; nothing is left half done.
    void kopieer(int bron, int doel, rix::db::Table& registerTabel,
                 const std::function<void()>& stap = {}) const;

private:
    QString data_;
};

} // namespace rix::maintenance

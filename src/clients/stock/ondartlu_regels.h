#pragma once
// The rules of the bulk-goods supplier's article form (variant "6"): the save checks in their
// order, the search code that follows the description, and the store of art, AanvArt and the
// LurArt extension (unit and conversion factor) in one unit of work.
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

// What the form holds; amounts as typed (a decimal comma).
struct LurvaneArtikelInvoer {
    QString kode;
    QString omschrijving;
    QString groep;
    QString zoekkode;
    QString inkoopPrijs;
    QString verkoopPrijs;
    QString eenheid;
    QString omrekenFactor;
    QString btwKode;
    QString omzetRek;
    QString aktief;
};

// A refused save: the message, the control that gets the focus (its objectName) and whether
// it is an error box (else information).
struct LurvaneArtikelWeigering {
    QString melding;
    QString veld;
    bool fout = false;
};

class LurvaneArtikelRegels
{
public:
    static inline const QString KodeBestaat =
        QStringLiteral("Een record met de door u opgegeven kode bestaat reeds.");
    static inline const QString GeenKode = QStringLiteral("Er is geen Kode ingevoerd");

    // The save checks in order; the first failure, or nothing.
    static std::optional<LurvaneArtikelWeigering> Controleer(rix::db::Database& db,
                                                             const LurvaneArtikelInvoer& in);
    // A new article's description gives the search code (upper case, ten characters); an
    // emptied search code takes the description's first four characters.
    static QString ZoekkodeBijOmschrijving(const QString& omschrijving);
    static QString ZoekkodeBijLeeg(const QString& omschrijving);
    // The three rows, in one transaction; a change moves the article from oudeKode. Throws the
    // database's error (KeyViolationError when the code is taken) with nothing written.
    static void Bewaar(rix::db::Database& db, const LurvaneArtikelInvoer& in,
                       std::optional<int> oudeKode);
    static void Verwijder(rix::db::Database& db, int kode);
    // The article's values as the form shows them; nullopt when there is no such article.
    static std::optional<LurvaneArtikelInvoer> Lees(rix::db::Database& db, int kode);
};

} // namespace rix::clients::stock

#pragma once
// The invoicing constants kept in two places: the company's row of the register (bdrksn) and
// the company's one AanvBkn row.
#include <QString>
#include <QVariantMap>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// The register fields the form edits and the AanvBkn fields, each by field name.
extern const QStringList registerVeldenVerkoop;
extern const QStringList aanvBknVelden;

struct VerkoopkonstantenRijen {
    QVariantMap bedrijf; // the register row's fields
    QVariantMap aanvBkn; // the first AanvBkn row; empty when there is none
};

class VerkoopkonstantenOpslag
{
public:
    static VerkoopkonstantenRijen Lees(rix::db::Database& bedrijf, rix::db::Database& register_,
                                       int bedrijfsNummer);
    // Writes AanvBkn first (creating its row when there is none, never a second one), then the
    // register row. When the register refuses, AanvBkn is put back and the error thrown.
    static void Bewaar(rix::db::Database& bedrijf, rix::db::Database& register_, int bedrijfsNummer,
                       const VerkoopkonstantenRijen& rijen);
};

// "Faktuur papier blanco ?": the text as typed becomes its first letter in upper case.
QString blancoInvoer(const QString& getypt);
// A double click: "J" <-> "N", empty becomes "N", anything else stays.
QString blancoOmdraaien(const QString& waarde);
// Leaving the field: empty, "J" or "N" is accepted.
bool blancoGeldig(const QString& waarde);

} // namespace rix::invoicing

#pragma once
// The invoice layout settings of Rix.ini [Layout] and the closing line of Rix5.ini "Bedr" + the
// company number, as their forms read and write them.
#include <QMap>
#include <QString>
#include <QStringList>

namespace rix::invoicing
{

// The keys of [Layout] a form edits: an absent key reads as empty; saving writes every key,
// an empty one too.
QMap<QString, QString> LeesLayout(const QStringList& sleutels);
void SchrijfLayout(const QMap<QString, QString>& waarden);

struct Slotregel {
    QString tekst;      // Slotregel
    QString onderkant;  // Slotregel_Onderkant
    QString linkerkant; // Slotregel_Linkerkant
};
// The form's defaults for absent keys: empty, "0" and "0".
Slotregel LeesSlotregel(int bedrijfsNummer);
void SchrijfSlotregel(int bedrijfsNummer, const Slotregel& s);

} // namespace rix::invoicing

#pragma once
// The layout offsets of the reminder letter: four texts in centimetres with a decimal comma,
// in the [Aanmaning] section of the program's ini file.
#include <QList>
#include <QString>

namespace rix::followup
{

struct AanmaningOpties {
    QString adresBoven = QStringLiteral("0");
    QString adresLinks = QStringLiteral("0");
    QString bedrijfBoven = QStringLiteral("0");
    QString bedrijfLinks = QStringLiteral("0");
};

// Each value "0" when absent.
AanmaningOpties LeesAanmaningOpties(const QString& iniPad);
// Writes the texts as typed; false when the file cannot be written.
bool SchrijfAanmaningOpties(const QString& iniPad, const AanmaningOpties& opties);

// A typed offset from 0 to max inclusive (decimal comma); empty or not a number fails.
bool GeldigeAfstand(const QString& tekst, double max);

// The checks of "OK", in their order and always all four: the two top offsets (0..10), then
// the two left offsets (0..20). Per failure the edit's name and the message.
struct OptieFout {
    QString edit;
    QString melding;
};
QList<OptieFout> ControleerAanmaningOpties(const AanmaningOpties& opties);

// An offset as the letter uses it, in mm: text that is not a number reads as 0, so one bad
// value does not stop the letters.
double AfstandMm(const QString& tekst);

} // namespace rix::followup

#pragma once
// Save checks of the journal window, in the order the window makes them: the three
// telebanking fields one at a time, then the bank account.
#include <QString>
#include <optional>

namespace rix::masterdata
{

struct DagboekInvoer {
    QString Dagboektype;
    QString GBRvooronderweg;
    QString TelSoort;
    QString TelRek; // as typed
};

struct DagboekWeigering {
    enum class Veld { VoorOnderweg, Soort, TelRek };
    enum class Soort { Waarschuwing, Melding }; // warning box, or a plain message box
    QString Tekst;
    Veld Focus;
    Soort Vorm;
};

// The first refusal, or nothing when the journal may be saved.
std::optional<DagboekWeigering> ControleerDagboek(const DagboekInvoer& invoer);

// The journal types of the type list, and the telebanking kinds of the kind list.
const QStringList& Dagboektypen();
const QStringList& Telebankiersoorten();

} // namespace rix::masterdata

#pragma once
// "&Boeken" of the journal selection of sales and purchase entry: its checks in order and the
// batch row of the chosen journal, year and period.
#include "platform/ui/messages.h"

#include <QList>
#include <QString>

namespace rix::db
{
class Table;
}

namespace rix::entry
{

struct FaktuurSelectie {
    bool dagboekGekozen = false;
    QString boekjaar;
    QString periode;
    bool inkoop = false;
    int huidigJaar = 0; // the calendar year when the form was made
};

struct FaktuurSelectieMelding {
    enum class Veld { Geen, Periode, Boekjaar };
    QString tekst;
    rix::ui::Buttons knoppen = rix::ui::Buttons::OK;
    Veld veld = Veld::Geen;
    bool stop = true; // false: a warning, and on
};

// The messages "&Boeken" shows, in order; the last one stops when its stop is set.
QList<FaktuurSelectieMelding> ControleerSelectie(const FaktuurSelectie& s);

// Moves the batch component to the row of the journal, year and period, creating and storing
// that row first when there is none. A failed store leaves no row behind and goes on.
void ZoekOfMaakBatch(rix::db::Table& batch, int dagboek, int boekjaar, int periode);

} // namespace rix::entry

#pragma once
// The working state the entry screens and the entry rules in the data module's table events
// share while bookings are entered: which line was added, filled or removed, counters, and
// the values carried from one booking or line to the next.
#include <QDateTime>
#include <QString>

namespace rix::data
{

struct InvoerStatus {
    bool RegelToegevoegd = false;
    bool InkoopRegelToegevoegd = false;
    bool RegelToegevoegdBijAnnuleren = false;
    bool InkoopRegelToegevoegdBijAnnuleren = false;
    bool VerkoopRegelVullen = false;
    bool InkoopRegelVullen = false;
    bool FaktnrGewijzigd = false;
    int VerkoopRegelTeller = 0;
    int InkoopRegelTeller = 0;
    bool VerkoopRegelVerwijderd = false;
    bool InkoopRegelVerwijderd = false;
    bool AlgemeenInvoerOpen = false;
    bool MemInvoerOpen = false;
    QDateTime LaatsteInkoopFaktuurdatum;
    QDateTime LaatsteVerkoopFaktuurdatum;
    int LaatsteVerkoopMutatienr = 0;
    int LaatsteInkoopMutatienr = 0;
    QString VorigeVerkoopRegelOmschrijving;
    QString VorigeInkoopRegelOmschrijving;
    int LaatsteAfschriftnr = 0;
    QString VorigeRegelDatum;
    bool RegelsHernummeren = false;
    int HuidigeRegelnummer = 0;
};

// The program's one entry state; the data module starts it afresh when it is created.
InvoerStatus& invoerStatus();

} // namespace rix::data

#pragma once
// Program-wide state of the shared data module's unit: one copy for the whole program.
#include <QString>
#include <functional>

class THoofddatamodule;

extern THoofddatamodule* Hoofddatamodule;

extern int BedrijfsNummer;           // Nummer of the selected company, 0 while none is selected
extern QString BedrijfsOmschrijving; // the selected company as "<Nummer> - <Naam>"
extern QString VariantKode;          // installation variant as read from fac.ini
extern int VariantNummer;            // VariantKode as a number, 0 when empty
extern bool VariantKode259;          // VariantNummer is 2, 5 or 9
extern QString StandaardPeriode;
extern QString StandaardBoekjaar;
extern bool KostenplaatsVerplicht;
extern QString AlgemeenHoofdPerDagboekTabel;
extern QString AlgemeenHoofdTabel;
extern QString AlgemeenRegelTabel;
extern QString AlgemeenBoekNaam;
extern QString AlgemeenDagboekType;
extern bool CalvoraActief;
extern bool AlternatieveFaktuurLayout;
extern bool CorvixActief;
extern QString ImportDagboek;
extern QString ImportRekeningDebiteuren;
extern QString ImportRekeningBtwLaag;
extern QString ImportRekeningBtwHoog;
extern bool AlleenTotaal;

namespace rix::data
{

// The main window's status bar lives above this folder: it registers a hook that shows
// BedrijfsOmschrijving after each company selection (an empty hook clears it).
using StatusBarHook = std::function<void(const QString&)>;
void setStatusBarHook(StatusBarHook hook);
// Shows the text through the hook, when one is set.
void showInStatusBar(const QString& text);

// Text of the status bar while no company is selected.
inline const QString GeenBedrijfGeselecteerd = QStringLiteral("Geen bedrijf geselecteerd");

} // namespace rix::data

/*
 * Defines the program-wide variables with neutral starting values and keeps the one status bar
 * hook, through which this layer can show text without knowing the window.
 */
#include "data/globals.h"

THoofddatamodule* Hoofddatamodule = nullptr;

int BedrijfsNummer = 0;
QString BedrijfsOmschrijving;
QString VariantKode;
int VariantNummer = 0;
bool VariantKode259 = false;
QString StandaardPeriode;
QString StandaardBoekjaar;
bool KostenplaatsVerplicht = false;
QString AlgemeenHoofdPerDagboekTabel;
QString AlgemeenHoofdTabel;
QString AlgemeenRegelTabel;
QString AlgemeenBoekNaam;
QString AlgemeenDagboekType;
bool CalvoraActief = false;
bool AlternatieveFaktuurLayout = false;
bool CorvixActief = false;
QString ImportDagboek;
QString ImportRekeningDebiteuren;
QString ImportRekeningBtwLaag;
QString ImportRekeningBtwHoog;
bool AlleenTotaal = false;

namespace rix::data
{

namespace
{
// Built on the first call, so it is ready even when used during static initialisation.
StatusBarHook& hook()
{
    static StatusBarHook h;
    return h;
}
} // namespace

void setStatusBarHook(StatusBarHook h)
{
    hook() = std::move(h);
}

void showInStatusBar(const QString& text)
{
    // Calling an empty std::function would throw.
    if (hook())
        hook()(text);
}

} // namespace rix::data

/*
 * Turns the choices of the slip form into parameters for PakbonRunHostrel::Run, adds the selected
 * company's print heading and starts the run.
 */
#include "clients/offers/afdpbhos.h"

#include "clients/offers/afdpbhos_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"

TFormPakbonHostrel* FormPakbonHostrel = nullptr;

TFormPakbonHostrel::TFormPakbonHostrel(QWidget* parent)
    : TFormPakbon(QStringLiteral("FormPakbonHostrel"), QStringLiteral("99999"), parent)
{
}

void TFormPakbonHostrel::drukAf(const PakbonKeuze& k, Uitvoering& run)
{
    rix::clients::offers::PakbonRunHostrelParameters p;
    k.vul(p);
    p.drukKop = rix::clients::offers::HostrelDrukKop::Lees(*Hoofddatamodule->RixBedrijfDatabase,
                                                           BedrijfsNummer);
    // Run can put up messages of its own, so the hourglass goes off first.
    run.zandloperUit();
    rix::clients::offers::PakbonRunHostrel::Run(*Hoofddatamodule->RixDatabase, p, this);
}

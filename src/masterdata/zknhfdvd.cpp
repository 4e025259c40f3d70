/*
 * Sets up the search over Hfdverd by HfdvdOmschr and passes the chosen code to LocateInModule for
 * HoofdverdichtingTabel.
 */
#include "masterdata/zknhfdvd.h"

#include "data/hoofddm.h"

TZoekenHoofdverdichtingForm* ZoekenHoofdverdichtingForm = nullptr;

TZoekenHoofdverdichtingForm::TZoekenHoofdverdichtingForm(QWidget* parent)
    : TZoekenOmschrijvingForm(
          rix::dialogs::CodeTabelZoeken(QStringLiteral("Hoofdverdichting zoeken"),
                                        QStringLiteral("Hfdverd"), QStringLiteral("Hfdvdkode"),
                                        QStringLiteral("HfdvdOmschr"),
                                        QStringLiteral("Er is geen hoofdverdichting geslecteerd")),
          parent)
{
}

bool TZoekenHoofdverdichtingForm::Teruggeven(const QVariant& kode)
{
    // The choice counts as returned only if LocateInModule reports success; Hoofddatamodule must
    // exist by then.
    return LocateInModule(Hoofddatamodule->HoofdverdichtingTabel, QStringLiteral("HfdvdKode"),
                          kode);
}

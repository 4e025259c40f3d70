/*
 * Reuses the selection form of TAfdrukkenSaldibalansForm for the column balance: the constructor
 * passes its own key handling and title, and MaakRapport hands the accounts it receives to
 * KolommenbalansRapport.
 */
#include "reports/afdkolom.h"

#include "reports/afdkolom_regels.h"

TAfdrukkenKolommenbalansForm* AfdrukkenKolommenbalansForm = nullptr;

using namespace rix::reports;

using namespace rix::dialogs;

TAfdrukkenKolommenbalansForm::TAfdrukkenKolommenbalansForm(QWidget* parent)
    : TAfdrukkenSaldibalansForm(parent, Toetsen::Cijfers)
{
    setWindowTitle(QStringLiteral("Afdrukken kolommenbalans"));
}

rix::report::PageDocument
TAfdrukkenKolommenbalansForm::MaakRapport(const QList<SaldiRekening>& rekeningen,
                                          const BalansKop& kop)
{
    return KolommenbalansRapport(rekeningen, kop);
}

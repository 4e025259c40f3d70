/*
 * Builds the memorial processing window purely by handing the shared statement form a title, a
 * number and the memorial variant.
 */
#include "processing/verwmem.h"

using rix::processing::AfschriftVerwerking;

TVerwerkenMemBoekForm* VerwerkenMemBoekForm = nullptr;

TVerwerkenMemBoekForm::TVerwerkenMemBoekForm(QWidget* parent)
    : TVerwerkenAfschriftForm(QStringLiteral("Verwerken Memoriaal"), 119,
                              AfschriftVerwerking::memoriaal(), parent)
{
    setObjectName(QStringLiteral("VerwerkenMemBoekForm"));
    FormCreate();
}

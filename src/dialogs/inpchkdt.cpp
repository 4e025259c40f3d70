/*
 * Builds the date box for the invoice total; the base does everything except the question, the
 * object name and the global pointer.
 */
#include "dialogs/inpchkdt.h"

TInputcheckdatumboxForm* InputcheckdatumboxForm = nullptr;

TInputcheckdatumboxForm::TInputcheckdatumboxForm(QWidget* parent)
    : TInputcheckdatumboxBasis(
          QStringLiteral("Geef de boekstukdatum op voor het totaal van de fakturen!"), parent)
{
    setObjectName(QStringLiteral("InputcheckdatumboxForm"));
    InputcheckdatumboxForm = this;
}

TInputcheckdatumboxForm::~TInputcheckdatumboxForm()
{
    // A newer box may own the global by now.
    if (InputcheckdatumboxForm == this)
        InputcheckdatumboxForm = nullptr;
}

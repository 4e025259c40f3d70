/*
 * Builds the date box for an account total, with a label beside the question that starts as
 * "crediteuren" and can be changed through the public pointer.
 */
#include "dialogs/inpchkd3.h"

#include <QGridLayout>
#include <QLabel>

TInputcheckdatumboxForm3* InputcheckdatumboxForm3 = nullptr;

TInputcheckdatumboxForm3::TInputcheckdatumboxForm3(QWidget* parent)
    : TInputcheckdatumboxBasis(
          QStringLiteral("Geef de boekstukdatum op voor het totaal van de rekening"), parent)
{
    setObjectName(QStringLiteral("InputcheckdatumboxForm3"));
    CredDebLabel = new QLabel(QStringLiteral("crediteuren"), this);
    CredDebLabel->setObjectName(QStringLiteral("CredDebLabel"));
    vraagRij_->addWidget(CredDebLabel, 0, 1);
    InputcheckdatumboxForm3 = this;
}

TInputcheckdatumboxForm3::~TInputcheckdatumboxForm3()
{
    // An older box that is destroyed late must not wipe the pointer to a newer one.
    if (InputcheckdatumboxForm3 == this)
        InputcheckdatumboxForm3 = nullptr;
}

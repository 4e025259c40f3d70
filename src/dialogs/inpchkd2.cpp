/*
 * Builds the date box for a balance difference: the base lays out the question row, and the
 * constructor sets a label without text beside the question.
 */
#include "dialogs/inpchkd2.h"

#include <QGridLayout>
#include <QLabel>

TInputcheckdatumboxForm2* InputcheckdatumboxForm2 = nullptr;

TInputcheckdatumboxForm2::TInputcheckdatumboxForm2(QWidget* parent)
    : TInputcheckdatumboxBasis(QStringLiteral("Geef de boekstukdatum op voor het verschil "
                                              "tussen beginsaldo en eindsaldo van volgnr "),
                               parent)
{
    setObjectName(QStringLiteral("InputcheckdatumboxForm2"));
    VolgnrLabel = new QLabel(this);
    VolgnrLabel->setObjectName(QStringLiteral("VolgnrLabel"));
    vraagRij_->addWidget(VolgnrLabel, 0, 1);
    InputcheckdatumboxForm2 = this;
}

TInputcheckdatumboxForm2::~TInputcheckdatumboxForm2()
{
    // A box made later may have taken over the global, so it is cleared only while it still points
    // here.
    if (InputcheckdatumboxForm2 == this)
        InputcheckdatumboxForm2 = nullptr;
}

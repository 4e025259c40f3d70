/*
 * Fixes the shared mailing window to creditors and gives it its own object name and title.
 */
#include "masterdata/afdetcred.h"

TAfdrukkenEtiketCredForm* AfdrukkenEtiketCredForm = nullptr;

TAfdrukkenEtiketCredForm::TAfdrukkenEtiketCredForm(QWidget* parent)
    : TAfdrukkenEtiketForm(rix::masterdata::Relatiesoort::Crediteur, parent)
{
    setObjectName(QStringLiteral("AfdrukkenEtiketCredForm"));
    setWindowTitle(QStringLiteral("Mailing voor Crediteuren"));
}

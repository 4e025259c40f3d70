/*
 * Sets up the proof print for Soort Giro; the list is filled by the FormCreate call in the
 * constructor body.
 */
#include "processing/afdgiro.h"

TAfdrukkenGiroBoekForm* AfdrukkenGiroBoekForm = nullptr;

TAfdrukkenGiroBoekForm::TAfdrukkenGiroBoekForm(QWidget* parent)
    : TAfdrukkenAfschriftForm(QStringLiteral("Afdrukken Giroboek"), 6,
                              QStringLiteral("Afdrukken Giroboeken"), TAfschriftQuickReport::Giro,
                              parent)
{
    setObjectName(QStringLiteral("AfdrukkenGiroBoekForm"));
    FormCreate();
}

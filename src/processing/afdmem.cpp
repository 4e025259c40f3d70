/*
 * Sets up the proof print for Soort Memoriaal; caption and group title are the same text here,
 * followed by FormCreate.
 */
#include "processing/afdmem.h"

TAfdrukkenMemBoekForm* AfdrukkenMemBoekForm = nullptr;

TAfdrukkenMemBoekForm::TAfdrukkenMemBoekForm(QWidget* parent)
    : TAfdrukkenAfschriftForm(QStringLiteral("Afdrukken memoriaal"), 9,
                              QStringLiteral("Afdrukken memoriaal"),
                              TAfschriftQuickReport::Memoriaal, parent)
{
    setObjectName(QStringLiteral("AfdrukkenMemBoekForm"));
    FormCreate();
}

/*
 * Sets up the proof print for Soort Kas; the constructor ends with FormCreate, so the form opens
 * with its periods listed.
 */
#include "processing/afdkas.h"

TAfdrukkenKasBoekForm* AfdrukkenKasBoekForm = nullptr;

TAfdrukkenKasBoekForm::TAfdrukkenKasBoekForm(QWidget* parent)
    : TAfdrukkenAfschriftForm(QStringLiteral("Afdrukken kasboek"), 8,
                              QStringLiteral("Afdrukken kasboeken"), TAfschriftQuickReport::Kas,
                              parent)
{
    setObjectName(QStringLiteral("AfdrukkenKasBoekForm"));
    FormCreate();
}

/*
 * Sets up the proof print for Soort Bank; FormCreate runs here because the base constructors leave
 * the list empty.
 */
#include "processing/afdbnk.h"

TAfdrukkenBankBoekForm* AfdrukkenBankBoekForm = nullptr;

TAfdrukkenBankBoekForm::TAfdrukkenBankBoekForm(QWidget* parent)
    : TAfdrukkenAfschriftForm(QStringLiteral("Afdrukken bankboek"), 5,
                              QStringLiteral("Afdrukken bankboeken"), TAfschriftQuickReport::Bank,
                              parent)
{
    setObjectName(QStringLiteral("AfdrukkenBankBoekForm"));
    FormCreate();
}

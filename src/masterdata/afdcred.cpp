/*
 * Fixes the shared relation list to creditors and fills in the labels and bounds of number mode at
 * once.
 */
#include "masterdata/afdcred.h"

TAfDrukkenCrediteurForm* AfDrukkenCrediteurForm = nullptr;

TAfDrukkenCrediteurForm::TAfDrukkenCrediteurForm(QWidget* parent)
    : TAfdrukkenRelatieLijstForm(rix::masterdata::Relatiesoort::Crediteur, parent)
{
    setObjectName(QStringLiteral("AfDrukkenCrediteurForm"));
    KiesModus(rix::masterdata::LijstModus::OpNummer); // opens on "1" and "99999999"
}

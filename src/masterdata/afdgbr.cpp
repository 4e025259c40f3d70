/*
 * Sets up the printed list of ledger accounts and adds a choice between a short and an extended
 * print. The settings go to the base class first; the constructor then places two radio buttons in
 * the base's OptieLayout, and VoorAfdrukken reads them when asked whether printing may go on.
 */
#include "masterdata/afdgbr.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

TAfdrukkenGrootBoekRekeningForm* AfdrukkenGrootBoekRekeningForm = nullptr;

namespace
{
rix::dialogs::LijstInstelling afdgbrInstelling()
{
    rix::dialogs::LijstInstelling l;
    l.Caption = QStringLiteral("Afdrukken grootboekrekening");
    l.LabelVan = QStringLiteral("Rekeningnummer vanaf");
    l.LabelTot = QStringLiteral("Rekeningnummer tot en met");
    l.Titel = QStringLiteral("Overzicht grootboekrekeningen");
    // Reads Hoofddatamodule when called, not when the settings are made.
    l.Tabel = [] { return Hoofddatamodule->GrootboekrekeningTabel; };
    l.Sleutel = QStringLiteral("RekeningNummer");
    l.Kolommen = {
        {QStringLiteral("Reknr."), 0, 20, QStringLiteral("RekeningNummer"), {}, {}},
        {QStringLiteral("Omschrijving"), 22, 65, QStringLiteral("Omschrijving"), {}, {}},
        {QStringLiteral("Zoekkode"), 90, 25, QStringLiteral("ZoekKode"), {}, {}},
        {QStringLiteral("Soort rekening"), 120, 45, QStringLiteral("Balanswinstverlies"), {}, {}}};
    l.StandaardTabel = QStringLiteral("gmmut");
    l.StandaardVeld = QStringLiteral("Rekeningnummer");
    return l;
}
} // namespace

TAfdrukkenGrootBoekRekeningForm::TAfdrukkenGrootBoekRekeningForm(QWidget* parent)
    : TAfdrukkenLijstForm(afdgbrInstelling(), parent)
{
    // The shared parent makes the two buttons exclude each other. Verkort starts checked, so
    // VoorAfdrukken answers true until the user picks the other one.
    auto* soort = new QGroupBox(this);
    auto* layout = new QVBoxLayout(soort);
    VerkortRadioButton = new QRadioButton(QStringLiteral("Verkort"), soort);
    VerkortRadioButton->setObjectName(QStringLiteral("VerkortRadioButton"));
    UitgebreidRadioButton = new QRadioButton(QStringLiteral("Uitgebreid"), soort);
    UitgebreidRadioButton->setObjectName(QStringLiteral("UitgebreidRadioButton"));
    VerkortRadioButton->setChecked(true);
    layout->addWidget(VerkortRadioButton);
    layout->addWidget(UitgebreidRadioButton);
    OptieLayout->addWidget(soort);
}

// Answers true for Verkort. Uitgebreid only shows a message and answers false, so an extended
// print has to start by changing this test.
bool TAfdrukkenGrootBoekRekeningForm::VoorAfdrukken()
{
    if (!UitgebreidRadioButton->isChecked())
        return true;
    rix::ui::MessageDlg(QStringLiteral("Deze optie is nog niet beschikbaar !!"),
                        rix::ui::MsgType::Information);
    return false;
}

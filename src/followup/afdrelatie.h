#pragma once
// What the follow-up print selections add to the report selection frame: a relation-number
// range with the debtor or creditor search beside each field, the first and last relation as
// defaults, and the range as the rules read it.
#include "dialogs/selectieframe.h"
#include "followup/afdouddeb_regels.h"

class QToolButton;

class TAfdRelatieSelectieForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    QLineEdit* VanafNummerEdit; // "DebnrVanafEdit" or "CrednrVanafEdit"
    QLineEdit* TotNummerEdit;   // "DebnrTotEnMetEdit" or "CrednrTotEnMetEdit"
    QToolButton* VanafSpeedButton;
    QToolButton* TotEnMetSpeedButton;

protected:
    TAfdRelatieSelectieForm(bool crediteuren, QWidget* parent);
    // The number pair, 9 characters each, digits and "." only, with their search buttons.
    void RelatieVelden();
    // A search button beside a field of the frame, writing what search returns (nothing:
    // the field stays).
    QToolButton* ZoekKnop(QLineEdit* veld, const char* naam,
                          std::function<std::optional<QString>()> zoek);
    // The first and the last relation number in key order ("" for none).
    void EersteEnLaatste();
    // The range as typed; false when a bound is not a whole number (then nothing is selected).
    bool LeesBereik(rix::followup::LijstBereik& bereik) const;
    // "Vanaf debiteurnummer" above "Tot en met debiteurnummer": warned, focus on the from-field.
    bool NummersInOrde();

    const bool crediteuren_;
};

#pragma once
// "Afdrukken faktuuregister": the invoice register of a date, debtor and country range.
#include "dialogs/selectieframe.h"

class QLineEdit;
class QToolButton;

class TAfdrukkenFactuurRegForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenFactuurRegForm(QWidget* parent = nullptr);

    rix::ui::DateEdit* VanafDatumEdit; // "Vanaf datum", empty
    rix::ui::DateEdit* TotenmetDatum;  // "Tot en met datum", empty
    QLineEdit* VanafDebEdit;           // "Vanaf debiteurnummer", "0"
    QLineEdit* TotDebEdit;             // "Tot en met debiteurnummer", "999999"
    QToolButton* VanafDebSpeedButton;  // the debtor search
    QToolButton* TotDebSpeedButton;
    QLineEdit* VanafLandEdit; // "Vanaf landkode", "0"
    QLineEdit* TotLandEdit;   // "Tot en met landkode", "99999999"

    void AfdrukBitBtnClick() override;

private:
    QToolButton* DebiteurZoekKnop(QLineEdit* veld, const char* naam);
};

extern TAfdrukkenFactuurRegForm* AfdrukkenFactuurRegForm;

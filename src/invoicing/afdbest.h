#pragma once
// "Bestellijst debiteuren" and "Bestellijst crediteuren": the order lists per debtor or per
// creditor within a range of numbers; the twins differ only in their settings.
#include "dialogs/selectieframe.h"
#include "invoicing/afdbest_regels.h"

class QToolButton;

class TFormBestellijst : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    TFormBestellijst(rix::invoicing::BestellijstSoort soort, QWidget* parent);

    QLineEdit* VanafEdit;
    QLineEdit* TotEdit;
    QToolButton* VanafZoekBtn;
    QToolButton* TotZoekBtn;

    void AfdrukBitBtnClick() override;
    void VanafEditExit();
    void TotEditExit();

private:
    rix::invoicing::BestellijstBereik bereik() const;
    void zoek(QLineEdit* veld, bool van);
    void weiger(QLineEdit* veld, bool van);
    rix::invoicing::BestellijstSoort soort_;
    bool weigert_ = false; // the other bound's exit waits while one refuses
};

class TFormBestellijstDebiteur : public TFormBestellijst
{
    Q_OBJECT
public:
    explicit TFormBestellijstDebiteur(QWidget* parent = nullptr);
};

class TFormBestellijstCrediteuren : public TFormBestellijst
{
    Q_OBJECT
public:
    explicit TFormBestellijstCrediteuren(QWidget* parent = nullptr);
};

extern TFormBestellijstDebiteur* FormBestellijstDebiteur;
extern TFormBestellijstCrediteuren* FormBestellijstCrediteuren;

#pragma once
// The selections of the turnover statistics per debtor and per article (prints 1 to 4): years
// and periods, for three of them a debtor range, "Scherm" or "Printer".
#include "dialogs/selectieframe.h"
#include "invoicing/omzetstatistiek.h"

class QCheckBox;
class QLineEdit;

class TAfdOsSelectieForm : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    TAfdOsSelectieForm(rix::invoicing::OmzetPrint print, const QString& caption,
                       QWidget* parent = nullptr);

    QLineEdit* VanafJaarEdit;                  // "Vanaf boekjaar ", the current year
    QLineEdit* TotJaarEdit;                    // "Tot en met boekjaar", the current year
    QLineEdit* VanafPeriodeEdit;               // "Vanaf periode ", "1"
    QLineEdit* TotPeriodeEdit;                 // "Tot en met periode ", "12"
    QLineEdit* VanafDebiteurEdit = nullptr;    // "Vanaf debiteurnummer" (not print 3)
    QLineEdit* TotDebiteurEdit = nullptr;      // "Tot en met debiteurnummer"
    QCheckBox* AlleenTotaalCheckBox = nullptr; // print 2: "Alleen totalen per debiteur"

    void AfdrukBitBtnClick() override;

private:
    rix::invoicing::OmzetPrint print_;
};

// "Afdrukken omzetstatistiek per debiteur per artikel"
class TAfdOsDaRForm : public TAfdOsSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdOsDaRForm(QWidget* parent = nullptr);
};
// "Afdrukken omzetstatistiek per debiteur per artikelgroep"
class TAfdOsDaGForm : public TAfdOsSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdOsDaGForm(QWidget* parent = nullptr);
};
// "Afdrukken omzetstatistiek per artikel per debiteur "
class TAfdOsArtDForm : public TAfdOsSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdOsArtDForm(QWidget* parent = nullptr);
};
// "Afdrukken marge overzicht per debiteur per artikel"
class TAfdOsMDAForm : public TAfdOsSelectieForm
{
    Q_OBJECT
public:
    explicit TAfdOsMDAForm(QWidget* parent = nullptr);
};

extern TAfdOsDaRForm* AfdOsDaRForm;
extern TAfdOsDaGForm* AfdOsDaGForm;
extern TAfdOsArtDForm* AfdOsArtDForm;
extern TAfdOsMDAForm* AfdOsMDAForm;

#pragma once
// "Voorraad overzicht.": the selection of the stock overview (articles, dates, specified or not).
#include "dialogs/selectieframe.h"

class QCheckBox;

class TOnderhoudVoorraadOverZicht : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TOnderhoudVoorraadOverZicht(QWidget* parent = nullptr);

    QLineEdit* VanEdit;
    QLineEdit* TotEdit;
    QCheckBox* GespecificeerdCheckBox;
    rix::ui::DateEdit* VanDatumEdit;
    rix::ui::DateEdit* TotDatumEdit;

    void AfdrukBitBtnClick() override;
};

extern TOnderhoudVoorraadOverZicht* OnderhoudVoorraadOverZicht;

namespace rix::clients::stock
{
// The range fields of both stock selections: the lowest and the highest article code to start
// with, and the article search beside each field (a cancelled search empties it).
void ArtikelBereikVelden(QWidget* form, QLineEdit* van, QLineEdit* tot);
} // namespace rix::clients::stock

#pragma once
// "Inboeken memoriaal", step two: the bookings of one memorial journal period, one at a
// time with their line grid; new, change, delete, cancel and save. A booking is saved only
// when its debit and credit are equal.
#include "entry/inbmem2_regels.h"
#include "entry/inbregel2.h"

class TInboekenMemboek2Form : public TInboekenRegel2Form
{
    Q_OBJECT
public:
    explicit TInboekenMemboek2Form(QWidget* parent = nullptr);

    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QLineEdit* DebetAlignEdit;
    QLineEdit* CreditAlignEdit;
    QLabel* RelatieInfoLabel;
    rix::ui::DataSource* BoekingenDS;

    // The column left last: one for the whole program.
    static int VorigeKolom;

    void NieuwBitBtnClick() { NieuwClick(); }
    void WijzigenBitBtnClick() { WijzigenClick(); }

protected:
    bool eersteControle() override;
    rix::entry::Sprong navigeer(int kolom, int vorigeKolom) override;
    rix::entry::CelKleur celKleur(int kolom, const rix::ui::GridRow& rij) override;
    void toonRelatie(const QVariant& debnr, const QVariant& crednr) override;
};

extern TInboekenMemboek2Form* InboekenMemboek2Form;

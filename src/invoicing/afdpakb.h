#pragma once
// "Afdrukken van pakbonnen": the new slips of a delivery date or a reprint by slip number,
// through the slip run (PakbonRun). A client module's slip run derives and prints in drukAf.
#include "dialogs/selectieframe.h"

#include <QDate>

class QRadioButton;

class TFormPakbon : public TAfdrukSelectieForm
{
    Q_OBJECT
public:
    explicit TFormPakbon(QWidget* parent = nullptr);

    QRadioButton* RadioButton1; // "Af te drukken pakbonnen"
    QRadioButton* RadioButton2; // "Reeds afgedrukte pakbonnen"
    rix::ui::DateEdit* DatumMaskEdit;
    QLineEdit* VanEdit;
    QLineEdit* TotEdit;

    void AfdrukBitBtnClick() override;

protected:
    // The selection of a slip run of its own: its component name and the first "t/m".
    TFormPakbon(const QString& naam, const QString& totStandaard, QWidget* parent);

    // What was chosen, checked: the new slips of a date or a reprint from van up to tot.
    struct PakbonKeuze {
        bool herdruk = false;
        QDate datum;
        qint64 van = 0;
        qint64 tot = 0;
        bool naarScherm = true;
        // Into a slip run's parameters (the numbers only for a reprint).
        template <class P> void vul(P& p) const
        {
            p.herdruk = herdruk;
            if (herdruk) {
                p.van = van;
                p.tot = tot;
            } else {
                p.datum = datum;
            }
            p.naarScherm = naarScherm;
        }
    };
    // Runs the slips; the hourglass goes (run.zandloperUit()) before they are printed.
    virtual void drukAf(const PakbonKeuze& keuze, Uitvoering& run);

private:
    void keuze();
};

extern TFormPakbon* FormPakbon;

#include "invoicing/afdpakb.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/pakbonrun.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFormPakbon* FormPakbon = nullptr;

TFormPakbon::TFormPakbon(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormPakbon"));
    setWindowTitle(QStringLiteral("Afdrukken van pakbonnen"));
    auto* soort = new QGroupBox(this);
    auto* l = new QVBoxLayout(soort);
    RadioButton1 = new QRadioButton(QStringLiteral("Af te drukken pakbonnen"), soort);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Reeds afgedrukte pakbonnen"), soort);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    l->addWidget(RadioButton1);
    l->addWidget(RadioButton2);
    OptieLayout->insertWidget(0, soort);
    DatumMaskEdit = DatumVeld("DatumMaskEdit", QStringLiteral("Datum pakbon(nen)"),
                              "DateTimePicker", OngeldigeDatum::TekstBlijft);
    DatumMaskEdit->setDate(rix::sys::Clock::today());
    VanEdit = NummerVeld("VanEdit", QStringLiteral("Pakbonnummer van"), 6, Toetsen::Cijfers);
    VanEdit->setText(QStringLiteral("0"));
    TotEdit = NummerVeld("TotEdit", QStringLiteral("t/m"), 6, Toetsen::Cijfers);
    TotEdit->setText(QStringLiteral("999999"));
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { keuze(); });
    keuze();
}

void TFormPakbon::keuze()
{
    const bool nieuw = RadioButton1->isChecked();
    DatumMaskEdit->setEnabled(nieuw);
    VanEdit->setEnabled(!nieuw);
    TotEdit->setEnabled(!nieuw);
}

void TFormPakbon::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    rix::invoicing::PakbonRunParameters p;
    p.herdruk = RadioButton2->isChecked();
    if (p.herdruk) {
        bool a = false, b = false;
        p.van = VanEdit->text().toLongLong(&a);
        p.tot = TotEdit->text().toLongLong(&b);
        if (!a) {
            rix::dialogs::Weigeren(VanEdit);
            return;
        }
        if (!b) {
            rix::dialogs::Weigeren(TotEdit);
            return;
        }
    } else {
        const auto datum = DatumMaskEdit->date();
        if (!datum) {
            rix::dialogs::Weigeren(DatumMaskEdit);
            return;
        }
        p.datum = *datum;
    }
    p.naarScherm = SchermRadioButton->isChecked();
    p.variantKode = VariantKode;
    p.bedrijf = rix::invoicing::PakbonBedrijfVanRegister(*Hoofddatamodule->RixBedrijfDatabase,
                                                         BedrijfsNummer);
    run.zandloperUit();
    rix::invoicing::PakbonRun(*Hoofddatamodule->RixDatabase, p, this);
}

#include "clients/offers/afdpbhos.h"

#include "clients/offers/afdpbhos_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFormPakbonHostrel* FormPakbonHostrel = nullptr;

TFormPakbonHostrel::TFormPakbonHostrel(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("FormPakbonHostrel"));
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
    TotEdit->setText(QStringLiteral("99999"));
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { keuze(); });
    keuze();
}

void TFormPakbonHostrel::keuze()
{
    const bool nieuw = RadioButton1->isChecked();
    DatumMaskEdit->setEnabled(nieuw);
    VanEdit->setEnabled(!nieuw);
    TotEdit->setEnabled(!nieuw);
}

void TFormPakbonHostrel::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    rix::clients::offers::PakbonRunHostrelParameters p;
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
    p.drukKop = rix::clients::offers::HostrelDrukKop::Lees(*Hoofddatamodule->RixBedrijfDatabase,
                                                           BedrijfsNummer);
    run.zandloperUit();
    rix::clients::offers::PakbonRunHostrel::Run(*Hoofddatamodule->RixDatabase, p, this);
}

/*
 * Lets the user print new packing slips for a date or reprint earlier ones by number. The radio
 * buttons decide, through keuze, which fields can be edited, and the click handler reads only the
 * fields that belong to the choice. It gathers them in a PakbonKeuze and hands that to the virtual
 * drukAf, where a derived form can start its own run.
 */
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

TFormPakbon::TFormPakbon(QWidget* parent)
    : TFormPakbon(QStringLiteral("FormPakbon"), QStringLiteral("999999"), parent)
{
}

// The public constructor delegates here with its own name and upper number, so a derived form gets
// the same fields with other starting values.
TFormPakbon::TFormPakbon(const QString& naam, const QString& totStandaard, QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setObjectName(naam);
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
    TotEdit->setText(totStandaard);
    // Watching one button is enough: the two share a parent and exclude each other, so
    // RadioButton1 toggles on either choice. Its setChecked came before this connection, hence the
    // direct call to keuze for the initial state.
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
    PakbonKeuze k;
    k.herdruk = RadioButton2->isChecked();
    if (k.herdruk) {
        bool a = false, b = false;
        // An empty or non-numeric text sets the flag to false. Both are converted first, but the
        // lower bound is refused first when both are wrong.
        k.van = VanEdit->text().toLongLong(&a);
        k.tot = TotEdit->text().toLongLong(&b);
        if (!a) {
            rix::dialogs::Weigeren(VanEdit);
            return;
        }
        if (!b) {
            rix::dialogs::Weigeren(TotEdit);
            return;
        }
    } else {
        // The field keeps an invalid text as typed, so a date can be missing here and must be
        // checked before it is dereferenced.
        const auto datum = DatumMaskEdit->date();
        if (!datum) {
            rix::dialogs::Weigeren(DatumMaskEdit);
            return;
        }
        k.datum = *datum;
    }
    k.naarScherm = SchermRadioButton->isChecked();
    drukAf(k, run);
}

void TFormPakbon::drukAf(const PakbonKeuze& k, Uitvoering& run)
{
    // vul copies the checked choice, and the variant and company are added to it. The hourglass is
    // switched off before PakbonRun starts.
    rix::invoicing::PakbonRunParameters p;
    k.vul(p);
    p.variantKode = VariantKode;
    p.bedrijf = rix::invoicing::PakbonBedrijfVanRegister(*Hoofddatamodule->RixBedrijfDatabase,
                                                         BedrijfsNummer);
    run.zandloperUit();
    rix::invoicing::PakbonRun(*Hoofddatamodule->RixDatabase, p, this);
}

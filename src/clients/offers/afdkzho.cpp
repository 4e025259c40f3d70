/*
 * Sends one order's documents to the printer and holds the dialog that asks which ones. The work
 * order and the confirmation are built and printed directly. The packing slip goes last, through
 * PakbonRunHostrel::Run, which selects, numbers, prints and updates the order itself. The dialog
 * only collects ticks, and Keuze returns them in the form HostrelOrderAfdrukken takes.
 */
#include "clients/offers/afdkzho.h"

#include "clients/offers/afdpbhos_regels.h"
#include "clients/offers/onworbho.h"
#include "clients/offers/onwwbhos.h"
#include "platform/report/output.h"
#include "platform/report/printers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace rix::clients::offers
{

namespace
{
// A direct print on the group's printer; false when it did not go out (already told).
bool druk(const rix::report::PageDocument& doc, const QString& groep, const QString& titel,
          int kopieen = 1)
{
    rix::report::PrintOptions o = rix::report::printOptionsForGroup(groep);
    o.copies = kopieen;
    o.title = titel;
    return rix::report::output(doc, o, titel) == rix::report::PrintResult::Printed;
}
} // namespace

bool HostrelOrderAfdrukken(rix::db::Database& db, qint64 nummer, const HostrelAfdrukKeuze& keuze,
                           const HostrelDrukKop& drukKop, QWidget* parent)
{
    // The result of druk is dropped here and for the confirmation, so a document that does not
    // print does not hold back the next one.
    if (keuze.werkbon)
        druk(TQuickReportWerkbonHostrel::Document(db, {nummer}, drukKop),
             TQuickReportWerkbonHostrel::Groep, QStringLiteral("Werkbon"),
             TQuickReportWerkbonHostrel::Kopieen);
    if (keuze.orderbevestiging)
        druk(TQuickReportOrderBevestigingHostrel::Document(db, {nummer}, drukKop),
             TQuickReportOrderBevestigingHostrel::Groep, QStringLiteral("Orderbevestiging"));
    if (!keuze.pakbon)
        return false;
    PakbonRunHostrelParameters p;
    // With an order set, the run selects on that number and a Status below 3, and looks at neither
    // the date nor the slip range.
    p.order = nummer;
    p.naarScherm = false;
    p.drukKop = drukKop;
    const PakbonRunHostrelUitslag u = PakbonRunHostrel::Run(db, p, parent);
    // An order already at Status 3 is not selected: geselecteerd stays 0 and the answer is false,
    // although no print failed.
    return !u.mislukt && !u.nummersGebruikt && u.geselecteerd > 0;
}

} // namespace rix::clients::offers

TAfdrukKeuzeFormHostrel::TAfdrukKeuzeFormHostrel(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("AfdrukKeuzeFormHostrel"));
    setWindowTitle(QStringLiteral("Afdrukken"));
    auto* hoofd = new QVBoxLayout(this);
    FormulierGroupBox = new QGroupBox(QStringLiteral("Formulier"), this);
    FormulierGroupBox->setObjectName(QStringLiteral("FormulierGroupBox"));
    auto* vakken = new QVBoxLayout(FormulierGroupBox);
    // All three boxes are made before one can be toggled, which matters because CheckBoxClick
    // reads all three pointers.
    auto vak = [this, vakken](const char* naam, const QString& tekst) {
        auto* c = new QCheckBox(tekst, FormulierGroupBox);
        c->setObjectName(QString::fromLatin1(naam));
        vakken->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { CheckBoxClick(); });
        return c;
    };
    WerkbonCheckBox = vak("WerkbonCheckBox", QStringLiteral("&Werkbon"));
    OrderbevestigingCheckBox = vak("OrderbevestigingCheckBox", QStringLiteral("&Orderbevestiging"));
    PakbonCheckBox = vak("PakbonCheckBox", QStringLiteral("&Pakbon"));
    hoofd->addWidget(FormulierGroupBox);
    auto* knoppen = new QHBoxLayout;
    OKBitBtn = new QPushButton(QStringLiteral("O&K"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setDefault(true);
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), this);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));
    knoppen->addWidget(OKBitBtn);
    knoppen->addWidget(AnnulerenBitBtn);
    hoofd->addLayout(knoppen);
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes start unticked and no toggle has fired yet, so this call is what disables the
    // button at first. It needs the boxes and OKBitBtn to exist.
    CheckBoxClick();
}

void TAfdrukKeuzeFormHostrel::CheckBoxClick()
{
    OKBitBtn->setEnabled(WerkbonCheckBox->isChecked() || OrderbevestigingCheckBox->isChecked() ||
                         PakbonCheckBox->isChecked());
}

rix::clients::offers::HostrelAfdrukKeuze TAfdrukKeuzeFormHostrel::Keuze() const
{
    // The values fill the struct by position, so they must keep the order in which its fields are
    // declared.
    return {WerkbonCheckBox->isChecked(), OrderbevestigingCheckBox->isChecked(),
            PakbonCheckBox->isChecked()};
}

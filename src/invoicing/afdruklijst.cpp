/*
 * Builds the selection window that the invoicing lists share and runs its print action. The
 * constructor leaves the form for the bounds empty; a derived class fills it through Grens and
 * supplies the document through Maak. A click on "A&fdrukken" reaches AfdrukkenBitBtnClick by way
 * of guarded, and the document from Maak then goes to the printer or to Toon. Both outputs take
 * their options from the same print group.
 */
#include "invoicing/afdruklijst.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/report/render.h"
#include "platform/ui/application.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{
const QString rapportGroep = QStringLiteral("DiversenOverzichtenFakturering");
}

TAfdrukLijstForm::TAfdrukLijstForm(const QString& caption, QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(caption);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    GrensLayout = new QFormLayout;
    hoofd->addLayout(GrensLayout);
    PrinterRadioButton = new QRadioButton(QStringLiteral("Printer"), this);
    PrinterRadioButton->setObjectName(QStringLiteral("PrinterRadioButton"));
    SchermRadioButton = new QRadioButton(QStringLiteral("Scherm"), this);
    SchermRadioButton->setObjectName(QStringLiteral("SchermRadioButton"));
    // Radio buttons under one parent exclude each other, so AfdrukkenBitBtnClick needs to test
    // only the printer one. An untouched window previews instead of printing.
    SchermRadioButton->setChecked(true);
    auto* uitvoer = new QHBoxLayout;
    uitvoer->addWidget(PrinterRadioButton);
    uitvoer->addWidget(SchermRadioButton);
    hoofd->addLayout(uitvoer);
    auto* knoppen = new QHBoxLayout;
    AfdrukkenBitBtn = new QPushButton(QStringLiteral("A&fdrukken"), this);
    AfdrukkenBitBtn->setObjectName(QStringLiteral("AfdrukkenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    // In a Qt dialog Enter can press an auto-default button from another field, so both buttons
    // have it switched off.
    AfdrukkenBitBtn->setAutoDefault(false);
    AfsluitenBitBtn->setAutoDefault(false);
    knoppen->addWidget(AfdrukkenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(AfdrukkenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukkenBitBtn, [this] { AfdrukkenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
}

// The form owns the edit; the caller keeps the pointer only to read the bound. The default is set
// before the maximum length, so a longer default is cut: "0115" with lengte 3 leaves "011".
QLineEdit* TAfdrukLijstForm::Grens(const QString& naam, const QString& label, int lengte,
                                   const QString& standaard)
{
    auto* e = new QLineEdit(standaard, this);
    e->setObjectName(naam);
    e->setMaxLength(lengte);
    GrensLayout->addRow(label, e);
    return e;
}

QString TAfdrukLijstForm::BedrijfsNaam()
{
    return Hoofddatamodule->RixBedrijfDatabase
        ->SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = ?"), {BedrijfsNummer})
        .toString();
}

void TAfdrukLijstForm::Toon(std::shared_ptr<const rix::report::PageDocument> doc)
{
    rix::report::previewDocument(doc, rix::report::printOptionsForGroup(rapportGroep),
                                 windowTitle());
}

void TAfdrukLijstForm::AfdrukkenBitBtnClick()
{
    // Disabled while the run lasts, enabled again however it ends.
    AfdrukkenBitBtn->setEnabled(false);
    // The destructor also runs on the early return and when Maak or the output throws. It uses the
    // button, so the form must still exist when this method ends.
    struct Weer {
        QPushButton* b;
        ~Weer() { b->setEnabled(true); }
    } weer{AfdrukkenBitBtn};
    const auto doc = Maak();
    if (!doc)
        return;
    if (PrinterRadioButton->isChecked())
        rix::report::reportPrintResult(
            rix::report::printDocument(*doc, rix::report::printOptionsForGroup(rapportGroep)));
    else
        Toon(doc);
}

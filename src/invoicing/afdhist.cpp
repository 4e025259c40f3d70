/*
 * Asks for an invoice number, a number of copies and concept or definitive, and passes them to
 * FactuurHerdruk. The number is typed or picked through ZoekFactuurSpeedButtonClick, which writes
 * its choice into the same edit field, so AfdrukBitBtnClick has one place to read it from. Both
 * button handlers run inside rix::ui::guarded.
 */
#include "invoicing/afdhist.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/afdhist_regels.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;

TFormFactuurHistorie* FormFactuurHistorie = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;

TFormFactuurHistorie::TFormFactuurHistorie(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("FormFactuurHistorie"));
    setInstanceVariable(FormFactuurHistorie);
    setWindowTitle(QStringLiteral("Raadplegen factuur historie"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    FactuurnummerEdit = new QLineEdit(this);
    FactuurnummerEdit->setObjectName(QStringLiteral("FactuurnummerEdit"));
    // Dots are let through so that a number can be typed with thousands separators;
    // AfdrukBitBtnClick takes them out again, so 12.345 is read as 12345.
    rix::ui::setKeyFilter(FactuurnummerEdit, rix::ui::KeyFilter::DigitsAndDot);
    ZoekFactuurSpeedButton = new QToolButton(this);
    ZoekFactuurSpeedButton->setObjectName(QStringLiteral("ZoekFactuurSpeedButton"));
    ZoekFactuurSpeedButton->setText(QStringLiteral("..."));
    ZoekFactuurSpeedButton->setToolTip(QStringLiteral("Een debiteur zoeken"));
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(FactuurnummerEdit);
    nummer->addWidget(ZoekFactuurSpeedButton);
    velden->addRow(QStringLiteral("Factuurnummer"), nummer);
    AantalKopienEdit = new QLineEdit(QStringLiteral("1"), this);
    AantalKopienEdit->setObjectName(QStringLiteral("AantalKopienEdit"));
    rix::ui::setKeyFilter(AantalKopienEdit, rix::ui::KeyFilter::DigitsAndDot);
    velden->addRow(QStringLiteral("Aantal kopien"), AantalKopienEdit);
    hoofd->addLayout(velden);
    DefinitiefRadioButton = new QRadioButton(QStringLiteral("Definitief"), this);
    DefinitiefRadioButton->setObjectName(QStringLiteral("DefinitiefRadioButton"));
    ConceptRadioButton = new QRadioButton(QStringLiteral("Concept"), this);
    ConceptRadioButton->setObjectName(QStringLiteral("ConceptRadioButton"));
    // Concept is the choice unless the user changes it. Both radio buttons have the form as
    // parent, so Qt lets only one be checked, and the print handler needs to read just
    // DefinitiefRadioButton.
    ConceptRadioButton->setChecked(true);
    auto* modus = new QHBoxLayout;
    modus->addWidget(DefinitiefRadioButton);
    modus->addWidget(ConceptRadioButton);
    hoofd->addLayout(modus);
    AfdrukBitBtn = new QPushButton(QStringLiteral("A&fdrukken"), this);
    AfdrukBitBtn->setObjectName(QStringLiteral("AfdrukBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    // An auto-default button in a dialog can be pressed by Enter; with this off, Enter in an edit
    // field does not start a print or close the form through these buttons.
    AfdrukBitBtn->setAutoDefault(false);
    AfsluitenBitBtn->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(AfdrukBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(AfdrukBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukBitBtn, [this] { AfdrukBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(ZoekFactuurSpeedButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(ZoekFactuurSpeedButton, [this] { ZoekFactuurSpeedButtonClick(); });
    });
}

// Offers the orders with status 3 or higher, the same limit as the invoice register uses. Grouping
// on all four selected columns shows orders that share invoice number, date, debtor name and
// search code as one entry.
void TFormFactuurHistorie::ZoekFactuurSpeedButtonClick()
{
    QString result;
    ZoekenAlg(
        QStringLiteral("Zoeken factuur"), QStringLiteral("Rix"),
        QStringLiteral("Select FactuurNummer as Nummer, FactuurDatum as Datum, Debiteurnaam, "
                       "ZoekKodeDebiteur as Zoekveld From FactHfd.db Where status>=3 Group By "
                       "FactuurNummer, FactuurDatum, Debiteurnaam, ZoekkodeDebiteur"),
        {}, QStringLiteral("Zoekveld"), QStringLiteral("Nummer"), FactuurnummerEdit->text(),
        QString(), {80, 80, 150, 80}, false, result);
    // An empty result leaves the number already typed in place.
    if (!result.isEmpty())
        FactuurnummerEdit->setText(result);
}

void TFormFactuurHistorie::AfdrukBitBtnClick()
{
    // Dots and outer spaces go before the test for empty, so a field holding only a dot is refused
    // like an empty one.
    const QString nummer = FactuurnummerEdit->text().remove(u'.').trimmed();
    const QString aantal = AantalKopienEdit->text().remove(u'.').trimmed();
    // Each refusal puts the focus on the field concerned and returns, so only one message appears
    // per click and nothing is printed.
    if (nummer.isEmpty()) {
        MessageDlg(QStringLiteral("U moet een factuurnummer aangeven"), MsgType::Error);
        FactuurnummerEdit->setFocus();
        return;
    }
    if (aantal.isEmpty()) {
        MessageDlg(QStringLiteral("U moet het aantal kopieen aangeven"), MsgType::Error);
        AantalKopienEdit->setFocus();
        return;
    }
    // Reached only when both fields hold something. The last argument is true for a definitive
    // print and false for a concept.
    rix::invoicing::FactuurHerdruk(*Hoofddatamodule->RixDatabase, nummer.toLongLong(),
                                   aantal.toInt(), DefinitiefRadioButton->isChecked());
}

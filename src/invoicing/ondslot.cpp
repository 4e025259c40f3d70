/*
 * Edits the closing line of the invoices of the company in BedrijfsNummer: its text and its
 * distances from the left and the bottom. Lees copies the stored values into the edit fields,
 * which hold them as plain text until OK writes all three back or Cancel drops what was typed.
 */
#include "invoicing/ondslot.h"

#include "data/globals.h"
#include "invoicing/onwlay_regels.h"
#include "platform/ui/application.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOnderhoudslotregelopfaktuurForm* OnderhoudslotregelopfaktuurForm = nullptr;

TOnderhoudslotregelopfaktuurForm::TOnderhoudslotregelopfaktuurForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OnderhoudslotregelopfaktuurForm"));
    setInstanceVariable(OnderhoudslotregelopfaktuurForm);
    setWindowTitle(QStringLiteral("Onderhoud slotregel faktuur"));
    // Closing frees the window, so the button handlers call close() as their last step and touch
    // no member after it.
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    SlotregelEdit = new QLineEdit(this);
    SlotregelEdit->setObjectName(QStringLiteral("SlotregelEdit"));
    LinkerkantEdit = new QLineEdit(this);
    LinkerkantEdit->setObjectName(QStringLiteral("LinkerkantEdit"));
    LinkerkantLabel = new QLabel(QStringLiteral("Slotregel vanaf Linkerkant"), this);
    LinkerkantLabel->setObjectName(QStringLiteral("LinkerkantLabel"));
    OnderkantEdit = new QLineEdit(this);
    OnderkantEdit->setObjectName(QStringLiteral("OnderkantEdit"));
    auto* onderkantLabel = new QLabel(QStringLiteral("Slotregel vanaf onderkant"), this);
    velden->addRow(QStringLiteral("Slotregel op faktuur"), SlotregelEdit);
    velden->addRow(LinkerkantLabel, LinkerkantEdit);
    velden->addRow(onderkantLabel, OnderkantEdit);
    // The field is hidden but still takes part: Lees fills it and OK writes it back, so a stored
    // 12 stays 12. Without it a save would have no value to pass for the bottom distance.
    onderkantLabel->hide();
    OnderkantEdit->hide();
    hoofd->addLayout(velden);
    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    // the caption a Dutch system gives the cancel kind of button
    CancelBitBtn = new QPushButton(QStringLiteral("Annuleren"), this);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(OKBitBtn);
    knoppen->addWidget(CancelBitBtn);
    hoofd->addLayout(knoppen);
    connect(OKBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(OKBitBtn, [this] { OKBitBtnClick(); }); });
    connect(CancelBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(CancelBitBtn, [this] { CancelBitBtnClick(); }); });
    Lees();
}

void TOnderhoudslotregelopfaktuurForm::FormShow()
{
    // Variant 6 places its closing line itself.
    const bool zes = VariantNummer == 6;
    // Hiding changes only what is seen. The left distance stays in its field and OK still writes
    // it back.
    LinkerkantLabel->setVisible(!zes);
    LinkerkantEdit->setVisible(!zes);
}

void TOnderhoudslotregelopfaktuurForm::Lees()
{
    const rix::invoicing::Slotregel s = rix::invoicing::LeesSlotregel(BedrijfsNummer);
    SlotregelEdit->setText(s.tekst);
    LinkerkantEdit->setText(s.linkerkant);
    OnderkantEdit->setText(s.onderkant);
}

void TOnderhoudslotregelopfaktuurForm::OKBitBtnClick()
{
    // The order is text, bottom, left, unlike the order on screen. All three are strings, so a
    // swap would compile and silently exchange the distances.
    rix::invoicing::SchrijfSlotregel(
        BedrijfsNummer, {SlotregelEdit->text(), OnderkantEdit->text(), LinkerkantEdit->text()});
    // Reached only when the write did not throw; after an error the window stays open with the
    // typed text.
    close();
}

// Writes nothing; the fields go back to the stored values before the window closes.
void TOnderhoudslotregelopfaktuurForm::CancelBitBtnClick()
{
    Lees();
    close();
}

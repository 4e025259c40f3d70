/*
 * Shows the invoice and order counters and lets the user change them by hand. Toon switches
 * between viewing and editing: viewing reads both counters into gelezen_, editing only unlocks the
 * fields. Saving hands over the counters as read together with the new ones, and both saving and
 * cancelling end by reading again.
 */
#include "invoicing/ondnum.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormOndNum* FormOndNum = nullptr;

namespace
{

QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst, const QString& hint = {})
{
    auto* b = new QPushButton(tekst, ouder);
    b->setObjectName(QString::fromLatin1(naam));
    b->setToolTip(hint);
    // In a QDialog, Enter in a line edit would otherwise click an auto-default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormOndNum::TFormOndNum(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("FormOndNum"));
    setInstanceVariable(FormOndNum);
    setWindowTitle(QStringLiteral("Aanpassen nummering"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    FactuurNummerEdit = new QLineEdit(this);
    FactuurNummerEdit->setObjectName(QStringLiteral("FactuurNummerEdit"));
    OrderNummerEdit = new QLineEdit(this);
    OrderNummerEdit->setObjectName(QStringLiteral("OrderNummerEdit"));
    for (QLineEdit* e : {FactuurNummerEdit, OrderNummerEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
    velden->addRow(QStringLiteral("Factuur nummer"), FactuurNummerEdit);
    velden->addRow(QStringLiteral("Order nummer"), OrderNummerEdit);
    hoofd->addLayout(velden);
    WijzigenBitBtn = knop(this, "WijzigenBitBtn", QStringLiteral("&Wijzigen"));
    OpslaanBitBtn =
        knop(this, "OpslaanBitBtn", QStringLiteral("&Opslaan"), QStringLiteral("Opslaan"));
    AnnulerenBitBtn =
        knop(this, "AnnulerenBitBtn", QStringLiteral("&Annuleren"), QStringLiteral("Annuleren"));
    AfsluitenBitBtn = knop(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {WijzigenBitBtn, OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    hoofd->addLayout(knoppen);
    connect(WijzigenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(WijzigenBitBtn, [this] { WijzigenBitBtnClick(); }); });
    connect(OpslaanBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(OpslaanBitBtn, [this] { OpslaanBitBtnClick(); }); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AnnulerenBitBtn, [this] { AnnulerenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because Toon uses the fields and buttons made above. It also reads the counters,
    // so Hoofddatamodule and its database must exist before this form is created.
    Toon(false);
}

void TFormOndNum::Toon(bool wijzigen)
{
    // Nothing is read when editing starts, so gelezen_ keeps the very values the user saw on
    // pressing Wijzigen.
    if (!wijzigen) {
        gelezen_ = rix::invoicing::NummeringLezen(*Hoofddatamodule->RixDatabase);
        FactuurNummerEdit->setText(QString::number(gelezen_.factuur));
        OrderNummerEdit->setText(QString::number(gelezen_.order));
    }
    // Wijzigen is enabled only while viewing, Opslaan and Annuleren only while editing, so a save
    // follows an earlier read.
    FactuurNummerEdit->setReadOnly(!wijzigen);
    OrderNummerEdit->setReadOnly(!wijzigen);
    WijzigenBitBtn->setEnabled(!wijzigen);
    OpslaanBitBtn->setEnabled(wijzigen);
    AnnulerenBitBtn->setEnabled(wijzigen);
}

void TFormOndNum::WijzigenBitBtnClick()
{
    // The counters are edited in memory: the row stays free for the runs meanwhile.
    Toon(true);
    FactuurNummerEdit->setFocus();
}

void TFormOndNum::OpslaanBitBtnClick()
{
    const rix::invoicing::Nummering nieuw{FactuurNummerEdit->text().trimmed().toLongLong(),
                                          OrderNummerEdit->text().trimmed().toLongLong()};
    // With 1500 read and 1600 typed, both go along, as the new number alone would not show what
    // the change was based on. On false the user gets the warning.
    if (!rix::invoicing::NummeringOpslaan(*Hoofddatamodule->RixDatabase, gelezen_, nieuw))
        rix::ui::MessageDlg(rix::invoicing::nummeringGewijzigdTekst(), rix::ui::MsgType::Warning);
    // Also runs after a refused save: the typed numbers are dropped and the stored ones shown. If
    // the save throws, this is skipped and the form stays in editing with the typed text.
    Toon(false);
}

void TFormOndNum::AnnulerenBitBtnClick()
{
    // Reads from the database instead of putting gelezen_ back, so numbers issued in the meantime
    // show up.
    Toon(false);
}

/*
 * Builds the journal maintenance window on top of TOnderhoudStamForm and adds what journals need
 * to its new, edit and save steps. The constructor creates the controls: the edits and lists are
 * tied to table fields, while the two check boxes are synchronised by hand through signals.
 * NieuwModus and WijzigModus steer that traffic: in either mode input goes to the table, outside
 * them the boxes are filled from it. A save passes ControleerDagboek first and reaches the base
 * class only when nothing is refused.
 */
#include "masterdata/onddgb.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/zkngbr2.h"
#include "masterdata/onddgb_regels.h"
#include "masterdata/zkndgb.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using rix::masterdata::ControleerDagboek;
using rix::masterdata::Dagboektypen;
using rix::masterdata::DagboekWeigering;
using rix::masterdata::Telebankiersoorten;

// Starts as null and is not set by the constructor, so the code that creates the window has to
// assign it before others use it.
TOnderhoudDagboekenForm* OnderhoudDagboekenForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling onddgbInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud dagboeken"), 6);
    // A function instead of a pointer: Hoofddatamodule is read when the table is asked for, not
    // when these settings are built.
    o.Tabel = [] { return Hoofddatamodule->Dagboekentabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 36;
    o.Sluitknop = true;
    return o;
}
} // namespace

TOnderhoudDagboekenForm::TOnderhoudDagboekenForm(QWidget* parent)
    : TOnderhoudStamForm(onddgbInstelling(), parent)
{
    AfkortingDBEdit = VeldEdit(QStringLiteral("AfkortingDBEdit"), QStringLiteral("Afkorting"),
                               QStringLiteral("Afkorting"));
    AfkortingDBEdit->setCharCaseUpper(true);
    // Makes a list bound to one table field. It is not editable, so the user can only pick one of
    // the given items.
    auto lijst = [this](const char* naam, const char* label, const char* veld, QStringList items) {
        auto* c = new rix::ui::DBComboBox(GegevensPanel);
        c->setObjectName(QString::fromUtf8(naam));
        c->addItems(items);
        c->setEditable(false);
        c->setDataSource(TabelDS);
        c->setDataField(QString::fromUtf8(veld));
        return Veld(QString::fromUtf8(label), c);
    };
    TypeDBComboBox = lijst("TypeDBComboBox", "Dagboek type", "Dagboektype", Dagboektypen());
    GBRDBEdit = RekeningVeld(QStringLiteral("GBRDBEdit"), QStringLiteral("Reknr."),
                             QStringLiteral("GBRnummer"), GBRSpeedButton, GBROmschrijvingLabel);
    rix::ui::setKeyFilter(GBRDBEdit, rix::ui::KeyFilter::DigitsAndDot);
    GbrVooronderwegDBEdit = RekeningVeld(
        QStringLiteral("GbrVooronderwegDBEdit"), QStringLiteral("Reknr. betalingen onderweg"),
        QStringLiteral("GBRvooronderweg"), GbrVooronderwegSpeedButton,
        GbrVooronderwegOmschrijvingLabel);
    LaatsteFaktuurnummerDBEdit =
        VeldEdit(QStringLiteral("LaatsteFaktuurnummerDBEdit"),
                 QStringLiteral("Laatste faktuurnummer"), QStringLiteral("LaatsteFaktuurnummer"));
    LaatstevolgnrDBEdit =
        VeldEdit(QStringLiteral("LaatstevolgnrDBEdit"), QStringLiteral("Laatste volgnummer"),
                 QStringLiteral("Laatstevolgnr"));
    // The limit of 8 counts characters, not digits: "12345678" fits, and a dot takes up one of the
    // eight places.
    for (rix::ui::DBEdit* e : {LaatsteFaktuurnummerDBEdit, LaatstevolgnrDBEdit}) {
        e->setMaxLength(8);
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
    }
    auto vink = [this](const char* naam, const char* tekst, const char* veld) {
        auto* c = new QCheckBox(QString::fromUtf8(tekst), GegevensPanel);
        c->setObjectName(QString::fromUtf8(naam));
        Veld(QString(), c);
        const QString v = QString::fromUtf8(veld);
        // Tied to clicked, which Qt emits for a user's action but not for setChecked. Filling the
        // boxes from the table therefore never writes back to it; with toggled it would.
        connect(c, &QCheckBox::clicked, this, [this, v](bool aan) {
            if (NieuwModus || WijzigModus)
                rix::ui::guarded(this, [&] { Tabel->FieldByName(v)->SetAsBoolean(aan); });
        });
        return c;
    };
    AutoFaknrCheckBox =
        vink("AutoFaknrCheckBox", "Automatisch verhogen faktuurnummer", "AutoFaktnummer");
    AutoVolgnrCheckBox =
        vink("AutoVolgnrCheckBox", "Automatisch verhogen volgnummer", "Autovolgnr");
    auto* tele = new QLabel(QStringLiteral("Telebankieren"), GegevensPanel);
    GegevensLayout->addWidget(tele, GegevensLayout->rowCount(), 0);
    sOORTDBComboBox = lijst("sOORTDBComboBox", "Soort", "TelSoort", Telebankiersoorten());
    TelRekDBEdit = VeldEdit(QStringLiteral("TelRekDBEdit"), QStringLiteral("Bankrekening"),
                            QStringLiteral("TelRek"));

    // A new journal takes the start of its description as abbreviation.
    connect(OmschrijvingDBEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A description "Verkoop" gives "VERK"; a shorter one is taken whole. The setText fires
        // the handler below, which puts the value in the table field.
        if (NieuwModus)
            AfkortingDBEdit->setText(t.toUpper().left(4));
    });
    connect(AfkortingDBEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Compares in upper case before writing, so a text that merely reflects the field is not
        // stored again: "ab" on screen with "AB" in the field writes nothing.
        if ((NieuwModus || WijzigModus) &&
            Tabel->FieldByName("Afkorting")->AsString() != t.toUpper())
            rix::ui::guarded(AfkortingDBEdit,
                             [&] { Tabel->FieldByName("Afkorting")->SetAsString(t.toUpper()); });
    });
    // The boxes follow the journal the search edit shows; an empty search edit clears them.
    connect(ZoekEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // While a journal is being entered or changed the boxes hold the user's own clicks, which
        // a reload from the table would wipe out.
        if (NieuwModus || WijzigModus)
            return;
        // The order matters: IsEmpty is asked only of an active table, and the fields below are
        // read only when leeg is false.
        const bool leeg = t.isEmpty() || !Tabel->Active() || Tabel->IsEmpty();
        AutoFaknrCheckBox->setChecked(!leeg && Tabel->FieldByName("AutoFaktnummer")->AsBoolean());
        AutoVolgnrCheckBox->setChecked(!leeg && Tabel->FieldByName("Autovolgnr")->AsBoolean());
    });
    // Comes last, when all controls and connections above exist.
    FormCreate();
}

void TOnderhoudDagboekenForm::InvoegenBitBtnClick()
{
    // In new mode the search edit no longer updates the boxes, so without the resets below they
    // could keep showing the previous journal's ticks.
    TOnderhoudStamForm::InvoegenBitBtnClick();
    // The new journal's counters start off: so do the boxes.
    AutoFaknrCheckBox->setChecked(false);
    AutoVolgnrCheckBox->setChecked(false);
}

void TOnderhoudDagboekenForm::OpslaanBitBtnClick()
{
    // Outside both modes, or without a journal number, the check is skipped and the click goes
    // straight to the base class.
    if ((NieuwModus || WijzigModus) && !ZoekEdit->text().isEmpty()) {
        TabelDS->UpdateRecord();
        // The check works on the texts shown in the controls, passed by position: type, account
        // for payments under way, kind, bank account. An empty result means accepted.
        const auto weigering =
            ControleerDagboek({TypeDBComboBox->currentText(), GbrVooronderwegDBEdit->text(),
                               sOORTDBComboBox->currentText(), TelRekDBEdit->text()});
        if (weigering) {
            rix::ui::MessageDlg(weigering->Tekst,
                                weigering->Vorm == DagboekWeigering::Soort::Waarschuwing
                                    ? rix::ui::MsgType::Warning
                                    : rix::ui::MsgType::Plain);
            // Runs after the message, so the focus ends on the field to correct. A new Veld value
            // needs its own case here, or the focus stays where it was.
            switch (weigering->Focus) {
            case DagboekWeigering::Veld::VoorOnderweg:
                GbrVooronderwegDBEdit->setFocus();
                break;
            case DagboekWeigering::Veld::Soort:
                sOORTDBComboBox->setFocus();
                break;
            case DagboekWeigering::Veld::TelRek:
                TelRekDBEdit->setFocus();
                break;
            }
            // Leaves before the base class's save, so a refused journal is not stored by this
            // click.
            return;
        }
    }
    TOnderhoudStamForm::OpslaanBitBtnClick();
}

void TOnderhoudDagboekenForm::ZoekenBitBtnClick()
{
    ZoekMet(ZoekenDagboekenForm);
}

void TOnderhoudDagboekenForm::ZoekenInVeld(QObject* sender)
{
    // The comparison also justifies the cast: only these two edits reach it. Other senders are
    // ignored.
    if (sender == GBRDBEdit || sender == GbrVooronderwegDBEdit)
        RekeningZoeken(static_cast<rix::ui::DBEdit*>(sender));
}

// The description labels are not bound to the table, so they are looked up again from the account
// numbers now in the two edits.
void TOnderhoudDagboekenForm::refreshlookupbox()
{
    GBROmschrijvingLabel->setText(RekeningOmschrijving(GBRDBEdit->text()));
    GbrVooronderwegOmschrijvingLabel->setText(RekeningOmschrijving(GbrVooronderwegDBEdit->text()));
}

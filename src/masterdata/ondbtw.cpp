/*
 * Runs the window in which VAT codes are kept, on top of the general code-table form. The
 * constructor adds the rate, the kind and two ledger accounts to the standard fields and then
 * starts the base with FormCreate. Two text signals keep the accounts mutually exclusive while the
 * user types or the record changes. Saving first passes the kind through the rules in
 * ondbtw_regels and only then reaches the base.
 */
#include "masterdata/ondbtw.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "dialogs/zkngbr2.h"
#include "masterdata/ondbtw_regels.h"
#include "masterdata/zknbtw.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using rix::masterdata::BtwSoorten;
using rix::masterdata::BtwSoortGeldig;
using rix::masterdata::BtwSoortOngeldig;

TOnderhoudBtwCodeForm* OnderhoudBtwCodeForm = nullptr;

namespace
{
rix::dialogs::OnderhoudInstelling ondbtwInstelling()
{
    auto o = rix::dialogs::CodeTabel(QStringLiteral("Onderhoud BTW-codes"), 5);
    o.Tabel = [] { return Hoofddatamodule->BTWtabel; };
    o.AlleenCijfers = true;
    o.HelpContext = 26;
    return o;
}
} // namespace

TOnderhoudBtwCodeForm::TOnderhoudBtwCodeForm(QWidget* parent)
    : TOnderhoudStamForm(ondbtwInstelling(), parent)
{
    PercentageDBEdit = VeldEdit(QStringLiteral("PercentageDBEdit"), QStringLiteral("Percentage"),
                                QStringLiteral("Percentage"));
    rix::ui::setKeyFilter(PercentageDBEdit, rix::ui::KeyFilter::Decimal);
    SoortDBComboBox = new rix::ui::DBComboBox(GegevensPanel);
    SoortDBComboBox->setObjectName(QStringLiteral("SoortDBComboBox"));
    SoortDBComboBox->addItems(BtwSoorten());
    // An editable box also accepts text outside the list, which is why OpslaanBitBtnClick tests
    // the kind again.
    SoortDBComboBox->setEditable(true);
    SoortDBComboBox->setDataSource(TabelDS);
    SoortDBComboBox->setDataField(QStringLiteral("Soort"));
    Veld(QStringLiteral("Soort"), SoortDBComboBox);

    // RekeningVeld returns the edit and fills the button and label passed as arguments;
    // refreshlookupbox relies on those labels.
    RekverkoopDBEdit = RekeningVeld(
        QStringLiteral("RekverkoopDBEdit"), QStringLiteral("Reknr. af te dragen BTW"),
        QStringLiteral("Rekverkoop"), RekverkoopSpeedButton, RekverkoopOmschrijvingLabel);
    auto* of = new QLabel(QStringLiteral("OF"), GegevensPanel);
    // rowCount() is the index of the first free row, so OF lands under the account just added and
    // above the one added next.
    GegevensLayout->addWidget(of, GegevensLayout->rowCount(), 1);
    RekinkoopDBEdit =
        RekeningVeld(QStringLiteral("RekinkoopDBEdit"), QStringLiteral("Reknr. te vorderen  BTW"),
                     QStringLiteral("Rekinkoop"), RekinkoopSpeedButton, RekinkoopOmschrijvingLabel);
    for (rix::ui::DBEdit* e : {RekverkoopDBEdit, RekinkoopDBEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
    // A code carries one of the two accounts: a filled one disables the other.
    connect(RekverkoopDBEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { RekinkoopDBEdit->setEnabled(t.trimmed().isEmpty()); });
    // textChanged also fires when the program sets the text, so moving to another record updates
    // the enabling too. An account of blanks only counts as empty and leaves the other field open.
    connect(RekinkoopDBEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { RekverkoopDBEdit->setEnabled(t.trimmed().isEmpty()); });
    // Called here and not in the base constructor, because at that time the overrides of this
    // class are out of reach and its widgets do not exist.
    FormCreate();
}

void TOnderhoudBtwCodeForm::OpslaanBitBtnClick()
{
    // The comparison is exact: "Inclusief" passes, "inclusief" is refused. After a refusal the
    // record stays in edit, with the focus on the kind.
    if ((NieuwModus || WijzigModus) && !BtwSoortGeldig(SoortDBComboBox->currentText())) {
        rix::ui::MessageDlg(BtwSoortOngeldig, rix::ui::MsgType::Information);
        SoortDBComboBox->setFocus();
        return;
    }
    TOnderhoudStamForm::OpslaanBitBtnClick();
}

void TOnderhoudBtwCodeForm::ZoekenBitBtnClick()
{
    auto* z = new TZoekenBTWcodeForm(this);
    z->exec();
    if (z->Geselecteerd)
        ZoekEdit->setText(z->Btwkode);
    // Runs without a choice as well, so the account descriptions match the fields in either case.
    refreshlookupbox();
}

void TOnderhoudBtwCodeForm::ZoekenInVeld(QObject* sender)
{
    // The comparison with the two account fields is also what makes the cast to DBEdit valid.
    if (sender == RekverkoopDBEdit || sender == RekinkoopDBEdit)
        RekeningZoeken(static_cast<rix::ui::DBEdit*>(sender));
}

// Takes the account numbers from the edits and not from the record, so an entry that is not saved
// yet gets its description too.
void TOnderhoudBtwCodeForm::refreshlookupbox()
{
    RekverkoopOmschrijvingLabel->setText(RekeningOmschrijving(RekverkoopDBEdit->text()));
    RekinkoopOmschrijvingLabel->setText(RekeningOmschrijving(RekinkoopDBEdit->text()));
}

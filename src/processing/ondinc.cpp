/*
 * Sets up the maintenance frame on DoorbDeb.db, with the invoice's data as read-only text and
 * KodeInk as the field to edit. Typing in ZoekEdit moves the table to a row, and a row move writes
 * its number back into ZoekEdit; zoekt_ is up during both, so that the one does not set off the
 * other. Changing, storing and cancelling run through the frame's beginChange, save and
 * cancelEdit, while ModeChanged adjusts the controls to the mode.
 */
#include "processing/ondinc.h"

#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

TOnderhoudincassoForm* OnderhoudincassoForm = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;

using rix::ui::named;

namespace
{
const QString FaktnrVeld = QStringLiteral("Faktnr");

rix::dialogs::OnderhoudInstelling ondincInstelling()
{
    rix::dialogs::OnderhoudInstelling o;
    o.Caption = QStringLiteral("Onderhoud borderel incasso");
    o.EigenTabel = QStringLiteral("DoorbDeb.db");
    o.Sleutel = FaktnrVeld;
    o.SleutelLabel = FaktnrVeld;
    o.Hoofdletters = false;
    o.AlleenCijfers = true;
    o.Sluitknop = true;
    return o;
}

} // namespace

TOnderhoudincassoForm::TOnderhoudincassoForm(QWidget* parent)
    : TOnderhoudStamForm(ondincInstelling(), parent)
{
    setObjectName(QStringLiteral("OnderhoudincassoForm"));
    setInstanceVariable(OnderhoudincassoForm);
    // A second name for the frame's table, not a table of its own; a change through either pointer
    // is seen by both.
    DoorbDebTable = Tabel;
    DoorbDebTable->setObjectName(QStringLiteral("DoorbDebTable"));
    DoorbDebDS = TabelDS;
    // only the code of an existing invoice changes
    for (QPushButton* b : {ZoekenBitBtn, InvoegenBitBtn, VerwijderenBitBtn})
        b->hide();

    const QList<QPair<QString, QString>> getoond = {{"Debnr", "Debnr"},
                                                    {"FaktDatum", "Faktuurdatum"},
                                                    {"Naam", "Naam"},
                                                    {"Adres", "Adres"},
                                                    {"Postkode", "Postkode"},
                                                    {"Woonplaats", "Woonplaats"},
                                                    {"BedrInclBtw", "Bedrag incl. btw"},
                                                    {"BankInk", "Bankrekening"}};
    for (const auto& [veld, label] : getoond) {
        auto* t = named(new rix::ui::DBText(GegevensPanel), veld + QStringLiteral("DBText"));
        t->setDataSource(DoorbDebDS);
        t->setDataField(veld);
        Gegevens << Veld(label, t);
    }
    DBEdit9 = VeldEdit(QStringLiteral("DBEdit9"), QStringLiteral("Incasso (J/N)"),
                       QStringLiteral("KodeInk"));
    DBEdit9->setCharCaseUpper(true);
    // the invoice number stands in the column of the fields below it, as one grid
    int labelBreedte = 0;
    // Takes the widest label in the first column; rows without an item there are passed over.
    for (int rij = 0; rij < GegevensLayout->rowCount(); ++rij)
        if (QLayoutItem* item = GegevensLayout->itemAtPosition(rij, 0))
            labelBreedte = std::max(labelBreedte, item->widget()->sizeHint().width());
    ZoekLabel->setFixedWidth(labelBreedte);

    // the search field follows the row, whatever moved it
    connect(DoorbDebTable, &rix::db::DataSet::scrolled, this, [this] {
        // While zoekt_ is up the move comes from typing, and writing to the field then would
        // disturb the user's text.
        if (!zoekt_)
            toonFaktnr();
    });
    // Last, as it fills controls made above and relies on the table and data source being set.
    FormCreate();
}

void TOnderhoudincassoForm::FormCreate()
{
    OpenVoorVenster(DoorbDebTable);
    // an amount shows its cents: 12,10, never 12,1
    DoorbDebTable->FieldByName(QStringLiteral("BedrInclBtw"))->DisplayFormat =
        QStringLiteral("0.00");
    emit DoorbDebDS->recordChanged(); // shown already: again, in the format
    setMode(rix::ui::EditMode::Browse);
    toonFaktnr();
}

void TOnderhoudincassoForm::ModeChanged()
{
    // The frame goes first, so that the two settings below have the last word.
    TOnderhoudStamForm::ModeChanged();
    // the invoice's data stays readable; only the code is edited
    GegevensPanel->setEnabled(true);
    DBEdit9->setEnabled(editing());
}

// Gives an empty text for a closed or empty table, where there is no row to read a field from.
QString TOnderhoudincassoForm::huidigFaktnr() const
{
    if (!DoorbDebTable->Active() || DoorbDebTable->IsEmpty())
        return {};
    return DoorbDebTable->FieldByName(FaktnrVeld)->AsString();
}

// setText sets off ZoekEditChange, which returns at once while the flag is up. The flag is lowered
// at the end and not restored, so this must not be called while a search holds it.
void TOnderhoudincassoForm::toonFaktnr()
{
    zoekt_ = true;
    ZoekEdit->setText(huidigFaktnr());
    zoekt_ = false;
}

// Text that is not a whole number, or too large for an int, clears the field and leaves the row
// alone. The outcome of Locate is not looked at: a number without an invoice stays in the field,
// and WijzigenBitbtnClick compares it with the row.
void TOnderhoudincassoForm::ZoekEditChange()
{
    if (zoekt_)
        return;
    bool getal = false;
    const int faktnr = ZoekEdit->text().toInt(&getal);
    zoekt_ = true;
    if (!getal)
        ZoekEdit->clear();
    else
        DoorbDebTable->Locate(FaktnrVeld, faktnr);
    zoekt_ = false;
}

// While browsing, a typed number that found nothing gives way to that of the current row.
void TOnderhoudincassoForm::ZoekEditExit()
{
    if (!editing())
        toonFaktnr();
}

void TOnderhoudincassoForm::WijzigenBitbtnClick()
{
    // The text must equal the number of the current row; otherwise a mistyped number would open
    // some other invoice for change.
    const QString zoek = ZoekEdit->text();
    if (zoek != huidigFaktnr()) {
        MessageDlg(QStringLiteral("Faktuurnummer ") + zoek +
                       QStringLiteral(" komt niet voor in het doorboekdebiteuren bestand !\r"
                                      "Kan niet wijzigen!"),
                   MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    if (!beginChange())
        return;
    DBEdit9->setFocus();
    DBEdit9->selectAll();
}

void TOnderhoudincassoForm::OpslaanBitBtnClick()
{
    save();
}

void TOnderhoudincassoForm::AnnulerenBitBtnClick()
{
    cancelEdit();
}

void TOnderhoudincassoForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Only outside editing does Escape lead back to the search field; during an edit the frame
    // handles it. The key is zeroed and not passed on.
    if (!editing() && key == Qt::Key_Escape) {
        ZoekEdit->setFocus();
        ZoekEdit->selectAll();
        key = 0;
        return;
    }
    TOnderhoudStamForm::FormKeyDown(sender, key, shift);
}

void TOnderhoudincassoForm::FormKeyPress(QObject* sender, QChar& key)
{
    // Other controls and the backspace pass unfiltered. In the code field "j" becomes "J", and "x"
    // is replaced by the null character.
    if (sender != DBEdit9 || key == u'\b')
        return;
    // the collection code: J or N in either case, and the full stop
    const QChar hoofd = key.toUpper();
    if (hoofd == u'J' || hoofd == u'N' || hoofd == u'.')
        key = hoofd;
    else
        key = QChar();
}

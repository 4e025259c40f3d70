/*
 * Edits the invoicing constants of one company, which lie in two databases, as if they were one
 * record. Each edit is kept in edits_ under its field name, and the loops that show, lock and
 * collect the values run over that table instead of naming the fields. The edits are not bound to
 * the data: toon reads the values in, and OpslaanBitBtnClick sorts them back over the two sets of
 * rows and has them stored. WijzigModus decides what is allowed, and naarStaat keeps it in step
 * with the edits and buttons.
 */
#include "invoicing/ondvkkn.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/ondvkkn_regels.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudVerkoopkonstantenForm* OnderhoudVerkoopkonstantenForm = nullptr;

namespace
{
// Passes leaving and double-clicking the J/N box on to the form, as these arrive as events and not
// as signals of the line edit. The form is its parent and owns it, so f_ stays valid.
class BlancoFilter : public QObject
{
public:
    explicit BlancoFilter(TOnderhoudVerkoopkonstantenForm* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            rix::ui::guarded(o, [this] { f_->FaktuurBlancoExit(); });
        else if (e->type() == QEvent::MouseButtonDblClick)
            rix::ui::guarded(o, [this] { f_->FaktuurBlancoDblClick(); });
        // The event is only watched; returning true would keep the line edit from handling its own
        // focus and mouse events.
        return false;
    }

private:
    TOnderhoudVerkoopkonstantenForm* f_;
};
} // namespace

TOnderhoudVerkoopkonstantenForm::TOnderhoudVerkoopkonstantenForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OnderhoudVerkoopkonstantenForm"));
    setWindowTitle(QStringLiteral("Onderhoud van de bedrijfskonstanten"));
    setCloseBox(false);
    auto* hoofd = new QHBoxLayout(this);
    GegevensPanel = new QWidget(this);
    GegevensPanel->setObjectName(QStringLiteral("GegevensPanel"));
    auto* kolommen = new QHBoxLayout(GegevensPanel);
    auto* links = new QFormLayout;
    auto* rechts = new QFormLayout;
    kolommen->addLayout(links);
    kolommen->addLayout(rechts);
    hoofd->addWidget(GegevensPanel, 1);

    // Makes the edit and its row in one go. A length of 0 sets no limit, getal marks a number, and
    // vast marks a field that is shown but can never be edited here.
    auto plaats = [this](QFormLayout* l, const QString& veld, const QString& label, int lengte,
                         bool getal, bool vast = false) {
        l->addRow(label, voegToe(veld, label, lengte, getal, vast));
    };
    plaats(links, "Nummer", "Nummer", 0, false, true);
    plaats(links, "Naam", "Naam", 30, false, true);
    plaats(links, "Adres", "Adres", 30, false, true);
    plaats(links, "Woonplaats", "Woonplaats", 30, false, true);
    plaats(links, "TelefoonNummer", "Telefoon", 11, false, true);
    plaats(links, "ReklameTekst1", "Reklametekst1", 80, false);
    plaats(links, "ReklameTekst2", "Reklametekst2", 80, false);
    plaats(links, "FaktuurTekst1", "Faktuurtekst1", 80, false);
    plaats(links, "FaktuurTekst2", "Faktuurtekst2", 80, false);

    FaktuurBlancoComboBox = new QComboBox(GegevensPanel);
    FaktuurBlancoComboBox->setObjectName(QStringLiteral("FaktuurBlancoComboBox"));
    FaktuurBlancoComboBox->setEditable(true);
    FaktuurBlancoComboBox->addItems({QStringLiteral("J"), QStringLiteral("N")});
    FaktuurBlancoComboBox->setInsertPolicy(QComboBox::NoInsert);
    // The combo box is not made by voegToe, so its line edit is entered by hand. From here on
    // toon, naarStaat and the save treat it like the other fields.
    edits_.insert(QStringLiteral("FaktuurBlanco"), FaktuurBlancoComboBox->lineEdit());
    links->addRow(QStringLiteral("Faktuur papier blanco ?"), FaktuurBlancoComboBox);
    // textEdited comes only from typing, not from setText, so the correction made by
    // FaktuurBlancoChange does not call it again.
    connect(FaktuurBlancoComboBox->lineEdit(), &QLineEdit::textEdited, this,
            [this] { rix::ui::guarded(this, [this] { FaktuurBlancoChange(); }); });
    auto* filter = new BlancoFilter(this);
    FaktuurBlancoComboBox->lineEdit()->installEventFilter(filter);
    FaktuurBlancoComboBox->installEventFilter(filter);

    plaats(links, "FaktuurBankGiro", "Faktuur BankGiro", 25, false);
    plaats(links, "FaktuurGiroBank", "Faktuur GiroBank", 25, false);
    plaats(links, "FaktuurKvK", "Faktuur KvK", 25, false);
    plaats(rechts, "BTWHoog", "BTW Hoog", 0, true);
    plaats(rechts, "BTWLaag", "BTW Laag", 0, true);

    auto* positie =
        new QGroupBox(QStringLiteral("Positie van logo en debiteurgegevens op faktuur"), this);
    auto* pl = new QFormLayout(positie);
    pl->addRow(QStringLiteral("Logo vanaf bovenkant "),
               voegToe("BovenLogo", "Logo vanaf bovenkant ", 0, true));
    pl->addRow(QStringLiteral("Logo vanaf linkerkant"),
               voegToe("LinksLogo", "Logo vanaf linkerkant", 0, true));
    pl->addRow(QStringLiteral("Debiteurgegevens vanaf bovenkant"),
               voegToe("BovenDebiteur", "Debiteurgegevens vanaf bovenkant", 0, true));
    pl->addRow(QStringLiteral("Debiteurgegevens vanaf linkerkant"),
               voegToe("LinksDebiteur", "Debiteurgegevens vanaf linkerkant", 0, true));
    rechts->addRow(positie);

    rechts->addRow(new QLabel(QStringLiteral("Kortingspercentages:"), GegevensPanel));
    plaats(rechts, "Korting1", "1", 0, true);
    plaats(rechts, "Korting2", "2", 0, true);
    plaats(rechts, "Korting3", "3", 0, true);
    plaats(rechts, "RekeningNrInc", "Rekeningnummer incasso", 25, false);
    plaats(rechts, "IncassoOpdrachtgever", "Incasso opdrachtgever", 35, false);
    plaats(rechts, "IncassoOmschrijving", "Omschrijving incassobestand", 32, false);
    plaats(rechts, "BTWNummerEigen", "Eigen BTW-nummer", 20, false);

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    // Makes a button and ties it to a method of the form. The call goes through guarded, with the
    // button as its source, so what a handler throws ends up there.
    auto knop = [&](const char* naam, const char* tekst,
                    void (TOnderhoudVerkoopkonstantenForm::*f)()) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromUtf8(naam));
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, b, f] { rix::ui::guarded(b, [this, f] { (this->*f)(); }); });
        return b;
    };
    WijzigenBitBtn =
        knop("WijzigenBitBtn", "&Wijzigen", &TOnderhoudVerkoopkonstantenForm::WijzigenBitBtnClick);
    OpslaanBitBtn =
        knop("OpslaanBitBtn", "&Opslaan", &TOnderhoudVerkoopkonstantenForm::OpslaanBitBtnClick);
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren",
                           &TOnderhoudVerkoopkonstantenForm::AnnulerenBitBtnClick);
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten",
                           &TOnderhoudVerkoopkonstantenForm::AfsluitenBitBtnClick);
    knoppen->addStretch();
    // Has to come last: it fills the edits and sets the state of the combo box and all four
    // buttons, which must exist by then.
    FormCreate();
}

// Registers the edit under its field name, which must be the name used in the stored rows, since
// toon and the save look it up by that. The caller puts it in a layout.
QLineEdit* TOnderhoudVerkoopkonstantenForm::voegToe(const QString& veld, const QString& label,
                                                    int lengte, bool getal, bool vast)
{
    Q_UNUSED(label);
    auto* e = new QLineEdit(GegevensPanel);
    e->setObjectName(veld + QStringLiteral("DBEdit"));
    if (lengte > 0)
        e->setMaxLength(lengte);
    // The key filter only limits what can be typed; the entry in getallen_ makes toon and the save
    // convert between text and number.
    if (getal) {
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Amount);
        getallen_ << veld;
    }
    if (vast)
        vast_ << veld;
    edits_.insert(veld, e);
    return e;
}

void TOnderhoudVerkoopkonstantenForm::FormCreate()
{
    toon();
    naarStaat(false);
}

// Reads both sets of rows afresh and overwrites whatever is in the edits, so it also serves to
// undo typed changes.
void TOnderhoudVerkoopkonstantenForm::toon()
{
    const rix::invoicing::VerkoopkonstantenRijen r = rix::invoicing::VerkoopkonstantenOpslag::Lees(
        *Hoofddatamodule->RixDatabase, *Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer);
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
        // The company register goes first: when it has the field, its value is used even if that
        // is null. A field found in neither set gives an empty edit.
        const QVariant w =
            r.bedrijf.contains(it.key()) ? r.bedrijf.value(it.key()) : r.aanvBkn.value(it.key());
        // A null number is shown as empty, not as 0, so that saving it unchanged stores null
        // again.
        if (getallen_.contains(it.key()))
            it.value()->setText(w.isNull() ? QString() : rix::sys::floatToStr(w.toDouble()));
        else
            it.value()->setText(w.toString());
    }
}

// The one place where the form changes between viewing and editing; Wijzigen and Afsluiten are on
// exactly when Opslaan and Annuleren are off.
void TOnderhoudVerkoopkonstantenForm::naarStaat(bool wijzigen)
{
    // Set before the widgets: disabling the combo box while it has the focus sends a focus-out,
    // and FaktuurBlancoExit must then see that editing is over.
    WijzigModus = wijzigen;
    // The fields in vast_ stay read-only while editing too.
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        it.value()->setReadOnly(!wijzigen || vast_.contains(it.key()));
    FaktuurBlancoComboBox->setEnabled(wijzigen);
    WijzigenBitBtn->setEnabled(!wijzigen);
    AfsluitenBitBtn->setEnabled(!wijzigen);
    OpslaanBitBtn->setEnabled(wijzigen);
    AnnulerenBitBtn->setEnabled(wijzigen);
}

void TOnderhoudVerkoopkonstantenForm::WijzigenBitBtnClick()
{
    // An empty number means that no company data was read, so there is nothing to change.
    if (Edit(QStringLiteral("Nummer"))->text().isEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    naarStaat(true);
    Edit(QStringLiteral("ReklameTekst1"))->setFocus();
}

// Gathers all edits into a local set of rows first and stores them with one call at the end. A
// number that cannot be converted therefore stops the save before the database is touched.
void TOnderhoudVerkoopkonstantenForm::OpslaanBitBtnClick()
{
    if (!WijzigModus)
        return;
    if (Edit(QStringLiteral("Nummer"))->text().isEmpty()) {
        MessageDlg(QStringLiteral("U moet een nummer invullen!"), MsgType::Information);
        return;
    }
    rix::invoicing::VerkoopkonstantenRijen r;
    try {
        for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
            const QString tekst = it.value()->text().trimmed();
            QVariant w = tekst;
            // " 21 " is trimmed and becomes the number 21; an empty edit becomes null rather than
            // 0.
            if (getallen_.contains(it.key()))
                w = tekst.isEmpty() ? QVariant() : QVariant(rix::sys::strToFloat(tekst));
            // aanvBknVelden decides which table a field goes to; whatever is not in it goes to the
            // company register. A new AanvBkn field must be added there as well as on the form.
            if (rix::invoicing::aanvBknVelden.contains(it.key()))
                r.aanvBkn.insert(it.key(), w);
            else
                r.bedrijf.insert(it.key(), w);
        }
        rix::invoicing::VerkoopkonstantenOpslag::Bewaar(
            *Hoofddatamodule->RixDatabase, *Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer, r);
    } catch (const rix::db::AbortError&) {
        // An abort is passed on to guarded around the click instead of being shown here as an
        // error.
        throw;
    } catch (const std::exception& e) {
        // Nothing was stored: the form stays in edit with what was typed.
        MessageDlg(QString::fromStdString(e.what()), MsgType::Error);
        return;
    }
    // The save went past this shared table, so when it is open it is refreshed to show other users
    // of it the new values.
    if (Hoofddatamodule->BedrijfsKonstantenTabel->Active())
        Hoofddatamodule->BedrijfsKonstantenTabel->Refresh();
    naarStaat(false);
    // Reads back what was stored, so the edits show the trimmed and converted values.
    toon();
}

void TOnderhoudVerkoopkonstantenForm::AnnulerenBitBtnClick()
{
    if (!WijzigModus)
        return;
    // Read first and unlocked after: if reading fails, the form is still in edit mode with its
    // buttons to match.
    toon();
    naarStaat(false);
}

void TOnderhoudVerkoopkonstantenForm::AfsluitenBitBtnClick()
{
    close();
}

// Refuses to close while there are changes that were neither saved nor cancelled; the user has to
// choose Opslaan or Annuleren first.
bool TOnderhoudVerkoopkonstantenForm::FormCloseQuery()
{
    if (WijzigModus) {
        MessageDlg(QStringLiteral("U heeft het Record niet opgeslagen"), MsgType::Information);
        return false;
    }
    return true;
}

void TOnderhoudVerkoopkonstantenForm::FaktuurBlancoChange()
{
    QLineEdit* e = FaktuurBlancoComboBox->lineEdit();
    const QString w = rix::invoicing::blancoInvoer(e->text());
    // The text is set only when blancoInvoer changed it, because setText moves the cursor to the
    // end.
    if (w != e->text())
        e->setText(w);
}

void TOnderhoudVerkoopkonstantenForm::FaktuurBlancoDblClick()
{
    // The filter can report a double click at any time, so the mode is tested here to keep the
    // value fixed while viewing.
    if (WijzigModus)
        FaktuurBlancoComboBox->lineEdit()->setText(
            rix::invoicing::blancoOmdraaien(FaktuurBlancoComboBox->lineEdit()->text()));
}

// Checks the choice when the focus leaves the box. Outside edit mode there is nothing to check,
// and a message would only get in the way.
void TOnderhoudVerkoopkonstantenForm::FaktuurBlancoExit()
{
    if (!WijzigModus)
        return;
    QLineEdit* e = FaktuurBlancoComboBox->lineEdit();
    // Spaces and lower case are put right before the check, so " j" counts as "J".
    e->setText(e->text().trimmed().toUpper());
    if (!rix::invoicing::blancoGeldig(e->text())) {
        MessageDlg(QStringLiteral("Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!"),
                   MsgType::Information);
        // Brings the user back to the box to correct the choice; the invalid text is left in it.
        FaktuurBlancoComboBox->setFocus();
    }
}

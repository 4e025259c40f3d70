/*
 * Runs the screen where a debtor's discount on an article group is looked up, added, changed and
 * deleted. While browsing, a typed debtor or group moves the table, and ToonRij copies the row it
 * stands on into the edits. In a new entry or a change the edits are plain text until SaveClick
 * hands them to GroepskortingRegels, which checks them and then writes the row. The handlers share
 * vullen_, set while code fills the edits so that their change handlers do not search, and
 * groepBekend_, which opens the discount box in a new entry. Setting a text runs its change
 * handler at once, so the order of the assignments matters.
 */
#include "invoicing/ondkrtag.h"
#include "invoicing/ondafspraak.h"

#include "data/hoofddm.h"
#include "invoicing/ondkrtag_regels.h"
#include "invoicing/ondkrtar_regels.h"
#include "invoicing/zknart.h"
#include "invoicing/zknkrt.h"
#include "masterdata/masterdata.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::invoicing::GroepskortingRegels;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::EditMode;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

// The constructor does not assign this pointer; creating the form by itself leaves it null.
TOnderhoudKortingPerKlantPerArtikelgroepForm* OnderhoudKortingPerKlantPerArtikelgroepForm = nullptr;

// The boxes are built first, then BouwAf, then the signals, and the first row is shown last. With
// the group edit already connected, ToonRij's setText also fetches the group's description and
// sets groepBekend_.
TOnderhoudKortingPerKlantPerArtikelgroepForm::TOnderhoudKortingPerKlantPerArtikelgroepForm(
    QWidget* parent)
    : TOnderhoudAfspraakForm(Hoofddatamodule->DebiteurenKortingPerArtikelgroepTabel,
                             QStringLiteral("#####9;0; "), true, parent)
{
    setObjectName(QStringLiteral("OnderhoudKortingPerKlantPerArtikelgroepForm"));
    setWindowTitle(QStringLiteral("Onderhouden prijsafspraken per klant/artikelgroep"));

    ArtikelgroepGroupBox = new QGroupBox(QStringLiteral("Artikelgroep gegevens"), this);
    ArtikelgroepGroupBox->setObjectName(QStringLiteral("ArtikelgroepGroupBox"));
    auto* ag = new QGridLayout(ArtikelgroepGroupBox);
    ArtikelgroepKodeEdit = new QLineEdit(ArtikelgroepGroupBox);
    // The inherited pointer to the code field of the agreement; here that is the group code.
    kodeVeld_ = ArtikelgroepKodeEdit;
    ArtikelgroepKodeEdit->setObjectName(QStringLiteral("ArtikelgroepKodeEdit"));
    ArtikelgroepKodeEdit->setMaxLength(6);
    // Upper case on screen matches what Opslaan stores: it converts the group code to upper case
    // for a new row.
    rix::ui::setUpperCase(ArtikelgroepKodeEdit, true);
    ArtikelgroepZoekenButton =
        rix::invoicing::ZoekKnop("ArtikelgroepZoekenButton", ArtikelgroepGroupBox);
    ArtikelgroepOmschrijvingLabel =
        rix::invoicing::WaardeLabel("ArtikelgroepOmschrijvingLabel", ArtikelgroepGroupBox);
    ag->addWidget(new QLabel(QStringLiteral("Artikelgroep"), ArtikelgroepGroupBox), 0, 0);
    ag->addWidget(ArtikelgroepKodeEdit, 0, 1);
    ag->addWidget(ArtikelgroepZoekenButton, 0, 2);
    ag->addWidget(ArtikelgroepOmschrijvingLabel, 1, 1, 1, 2);
    Links->addWidget(ArtikelgroepGroupBox);

    KortingGroupBox = new QGroupBox(QStringLiteral("Korting"), this);
    KortingGroupBox->setObjectName(QStringLiteral("KortingGroupBox"));
    auto* kg = new QGridLayout(KortingGroupBox);
    KortingEdit = new QLineEdit(KortingGroupBox);
    KortingEdit->setObjectName(QStringLiteral("KortingEdit"));
    rix::ui::setKeyFilter(KortingEdit, rix::ui::KeyFilter::Decimal);
    kg->addWidget(new QLabel(QStringLiteral("% Korting"), KortingGroupBox), 0, 0);
    kg->addWidget(KortingEdit, 0, 1);
    Links->addWidget(KortingGroupBox);
    Links->addStretch();

    // The agreements stay open while the window is.
    BouwAf(Hoofddatamodule->DebiteurenKortingPerArtikelgroepDS, {}, {});

    // textChanged also fires when code calls setText, not just on typing. That is what keeps
    // description and box in step with a filled-in code, and why the handler has to test vullen_
    // before it searches.
    connect(ArtikelgroepKodeEdit, &QLineEdit::textChanged, this, [this] {
        rix::ui::guarded(ArtikelgroepKodeEdit, [this] { ArtikelgroepKodeEditChange(); });
    });
    connect(KortingEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(KortingEdit, [this] { KortingEditChange(); }); });
    connect(ArtikelgroepZoekenButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(ArtikelgroepZoekenButton, [this] { ArtikelgroepZoekenButtonClick(); });
    });
    rix::ui::onExit(KortingEdit, [this] { KortingEditExit(); });

    // ModeChanged comes first because ToonRij reaches it only by way of leegScherm or a group text
    // that really changes; a setText with the same text emits no signal.
    ModeChanged();
    ToonRij();
    resize(600, 400);
}

TOnderhoudKortingPerKlantPerArtikelgroepForm::~TOnderhoudKortingPerKlantPerArtikelgroepForm() =
    default;

// Opens the boxes by mode. Browse: debtor and group open as search fields, discount closed. New:
// debtor and group open, discount open once the group is known. Change: just the discount,
// whatever groepBekend_ says. It has to run again after groepBekend_ changes, since nothing else
// re-evaluates the discount box.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::ModeChanged()
{
    const bool browse = mode() == EditMode::Browse;
    // In a change only the discount is open.
    const bool sleutelsOpen = mode() != EditMode::Change;
    DebiteurGroupBox->setEnabled(sleutelsOpen);
    ArtikelgroepGroupBox->setEnabled(sleutelsOpen);
    KortingGroupBox->setEnabled(!browse && (groepBekend_ || mode() == EditMode::Change));
}

// Empties all fields without moving the table. The flag is up while the edits are cleared, so that
// their handlers do not take an emptied field for a search.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::leegScherm()
{
    vullen_ = true;
    // an edit being typed into keeps its cursor
    if (!debiteurTekst().isEmpty())
        DebiteurNummerEdit->setText(QString());
    ArtikelgroepKodeEdit->setText(QString());
    KortingEdit->setText(QString());
    vullen_ = false;
    NaamLabel->clear();
    AdresLabel->clear();
    PlaatsLabel->clear();
    ArtikelgroepOmschrijvingLabel->clear();
    // Reset by hand because clearing a group edit that was already empty emits no signal.
    // ModeChanged has to follow, so that the discount box closes with it.
    groepBekend_ = false;
    ModeChanged();
}

// Copies the table's current row to the screen and does not move the table. A closed or empty
// table gives an empty screen.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::ToonRij()
{
    if (!Tabel->Active() || Tabel->IsEmpty()) {
        leegScherm();
        return;
    }
    // Without the flag, filling in debtor 12 while browsing would start a search on the debtor
    // alone. That could put the table on another row of debtor 12, and the group and discount
    // below would then be read from that row.
    vullen_ = true;
    DebiteurNummerEdit->setText(Tabel->FieldByName(QStringLiteral("DebiteurNummer"))->AsString());
    ArtikelgroepKodeEdit->setText(
        Tabel->FieldByName(QStringLiteral("ArtikelgroepKode"))->AsString());
    // A null discount goes to KortingTekst as "no value", which keeps it distinct from a stored 0.
    const rix::db::Field* k = Tabel->FieldByName(QStringLiteral("Korting"));
    KortingEdit->setText(rix::invoicing::KortingTekst(
        k->IsNull() ? std::nullopt : std::optional<double>(k->AsFloat())));
    vullen_ = false;
}

// Runs on each change of the debtor number. In browse it moves the table to a row of that debtor;
// in the other modes it stops after showing the debtor's details.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::DebiteurNummerEditChange()
{
    const std::optional<int> nr = rix::sys::tryStrToInt(debiteurTekst());
    // Before the return below, so that the debtor's details also follow a number filled in by code
    // or typed in a new entry.
    toonDebiteur();
    if (vullen_ || mode() != EditMode::Browse)
        return;
    if (debiteurTekst().isEmpty()) {
        leegScherm();
        return;
    }
    // The search is on the debtor alone and lands on one of the debtor's rows. ToonRij puts that
    // row's group in the edit, after which the group handler settles the description and searches
    // again on the full pair.
    if (nr && Tabel->Locate(QStringLiteral("DebiteurNummer"), *nr)) {
        ToonRij();
        ArtikelgroepKodeEditChange();
        return;
    }
    // No discount for this number: the group and discount of the row shown before would otherwise
    // stay beside it. The number stays, so ChangeClick can offer to add a discount for it.
    vullen_ = true;
    ArtikelgroepKodeEdit->setText(QString());
    KortingEdit->setText(QString());
    vullen_ = false;
    ArtikelgroepOmschrijvingLabel->clear();
    groepBekend_ = false;
}

// Settles description, groepBekend_ and the discount box for the group code in the edit, and in
// browse also moves the table to the row of debtor and group. Other methods call it directly after
// a fill, because an unchanged text emits no signal.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::ArtikelgroepKodeEditChange()
{
    if (debiteurZoeken_)
        return;
    const QString groep = ArtikelgroepKodeEdit->text().trimmed();
    const QString omschrijving =
        GroepskortingRegels::GroepOmschrijving(*Tabel->GetDatabase(), groep);
    // Tested on the code and not on the description: a group whose description is empty gives the
    // same empty text as an unknown group, yet it may get a discount.
    groepBekend_ =
        !groep.isEmpty() &&
        Tabel->GetDatabase()
            ->SelectValue(QStringLiteral("SELECT Kode FROM artgpn WHERE UPPER(Kode) = ?"),
                          {groep.toUpper()})
            .isValid();
    ArtikelgroepOmschrijvingLabel->setText(omschrijving);
    ModeChanged();
    // Description and box are up to date by now, for a filled-in code too; what follows is the
    // search, which belongs to typing in browse.
    if (vullen_ || mode() != EditMode::Browse)
        return;
    // Case is ignored because stored codes may differ from the upper case of the edit: typing AB
    // also finds a row stored as ab.
    const std::optional<int> nr = rix::sys::tryStrToInt(debiteurTekst());
    if (nr && !groep.isEmpty() &&
        Tabel->Locate(QStringLiteral("DebiteurNummer;ArtikelgroepKode"), {*nr, groep},
                      rix::db::loCaseInsensitive)) {
        ToonRij();
        return;
    }
    // The pair has no discount yet. Debtor and group stay on screen, which is what ChangeClick
    // needs to offer a new one for exactly this pair.
    vullen_ = true;
    KortingEdit->setText(QString());
    vullen_ = false;
}

// Cleans the typed number through GetalTekst. The setText comes back into this handler, and that
// ends because the second pass finds nothing to change; GetalTekst must therefore leave its own
// result alone. The comparison also spares the cursor, which setText moves to the end.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::KortingEditChange()
{
    if (vullen_ || !editing())
        return;
    const QString t = rix::invoicing::GetalTekst(KortingEdit->text());
    if (t != KortingEdit->text())
        KortingEdit->setText(t);
}

// Rewrites the discount in its display form on leaving. A text without a readable number stays as
// typed, and Controleer refuses it on saving.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::KortingEditExit()
{
    const std::optional<double> w = rix::invoicing::GetalWaarde(KortingEdit->text());
    if (w)
        KortingEdit->setText(rix::invoicing::KortingTekst(w));
}

// Takes the debtor from the search dialog. While debiteurZoeken_ is up the group handler does
// nothing, so that the group is settled once, after the debtor is in place.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::DebiteurZoekenButtonClick()
{
    debiteurZoeken_ = true;
    try {
        auto* z = new TZoekenDebiteurenForm(this);
        z->exec();
        if (z->Geselecteerd)
            DebiteurNummerEdit->setText(QString::number(z->Debiteurnummer));
    } catch (...) {
        // A flag left up after an exception would keep the group handler switched off for as long
        // as the form lives.
        debiteurZoeken_ = false;
        throw;
    }
    debiteurZoeken_ = false;
    // Makes up for the group changes held back during the search. It has to come after the flag is
    // down, or it would return at once.
    ArtikelgroepKodeEditChange();
    ArtikelgroepKodeEdit->setFocus();
}

void TOnderhoudKortingPerKlantPerArtikelgroepForm::ArtikelgroepZoekenButtonClick()
{
    auto* z = new TZoekenArtikelGroepForm(this);
    z->exec();
    if (!z->Geselecteerd)
        return;
    // The setText runs the group handler before it returns, so the test below already sees whether
    // the chosen group has opened the discount box.
    ArtikelgroepKodeEdit->setText(z->Kode);
    if (editing() && KortingGroupBox->isEnabled())
        KortingEdit->setFocus();
}

// The dialog's result is the position of the table: whatever row it stands on afterwards is shown,
// also when nothing was chosen.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::SearchClick()
{
    auto* z = new TZoekenKortingPerKlantPerArtikelgroepForm(this);
    z->exec();
    ToonRij();
    ArtikelgroepKodeEditChange();
}

// Starts a new entry that keeps the debtor and, with groepVast, the group. It inserts no row
// itself; Opslaan does that on saving.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::nieuw(bool groepVast)
{
    // Read before leegScherm, which empties both edits.
    const QString debiteur = debiteurTekst();
    const QString groep = ArtikelgroepKodeEdit->text();
    setMode(EditMode::New);
    leegScherm();
    vullen_ = true;
    DebiteurNummerEdit->setText(debiteur);
    if (groepVast)
        ArtikelgroepKodeEdit->setText(groep);
    vullen_ = false;
    // With the mode already New this cannot search and move the table; it sets description and
    // discount box for the group carried over, or for the empty one.
    ArtikelgroepKodeEditChange();
}

// Unlike nieuw, this starts with the debtor empty too.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::InsertClick()
{
    setMode(EditMode::New);
    leegScherm();
    DebiteurNummerEdit->setFocus();
}

// Reports a failed lookup in a message and passes a lock on. The lock error has to be caught
// first, as the first handler that matches wins.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::ChangeClick()
{
    try {
        wijzigen();
    } catch (const rix::db::RecordLockedError&) {
        throw; // the handler names the user who holds the row
    } catch (const rix::db::DatabaseError& fout) {
        // A failed lookup is no longer silent.
        MessageDlg(fout.message(), MsgType::Error);
    }
}

// Changes the discount of the debtor and group on screen, or offers to add it when there is none.
// Without a group, a debtor that has no discounts at all gets a question of its own, and the new
// entry then starts at the group field.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::wijzigen()
{
    const std::optional<int> debnr = rix::sys::tryStrToInt(debiteurTekst());
    const QString groep = ArtikelgroepKodeEdit->text().trimmed();
    if (groep.isEmpty()) {
        const bool heeftKortingen =
            debnr && Tabel->GetDatabase()
                         ->SelectValue(QStringLiteral("SELECT DebiteurNummer FROM debkrtag "
                                                      "WHERE DebiteurNummer = ?"),
                                       {*debnr})
                         .isValid();
        if (!heeftKortingen) {
            if (MessageDlg(QStringLiteral("Deze debiteur komt nog niet voor in de korting per "
                                          "artikelgroep tabel.\r\rAls u voor deze debiteur een "
                                          "korting wilt opgeven \rmoet u deze toevoegen.\r\rWilt u "
                                          "deze nu toevoegen?"),
                           MsgType::Information, Buttons::YesNo) != Button::Yes)
                return;
            nieuw(false);
            // nieuw(false) leaves the group empty, which closes the discount box; it is opened
            // here by hand. The next change of the group sets it again from groepBekend_.
            KortingGroupBox->setEnabled(true);
            ArtikelgroepKodeEdit->setFocus();
            return;
        }
    }
    if (debnr && !groep.isEmpty() &&
        Tabel->Locate(QStringLiteral("DebiteurNummer;ArtikelgroepKode"), {*debnr, groep},
                      rix::db::loCaseInsensitive)) {
        // The row is shown before it is locked, so the discount being changed is the one just
        // found. Edit comes before setMode: when the lock is refused, the exception leaves the
        // screen in browse.
        ToonRij();
        Tabel->Edit(); // takes the row's lock
        setMode(EditMode::Change);
        // Last, because the discount box is closed in browse and a disabled edit takes no focus.
        KortingEdit->setFocus();
        return;
    }
    if (MessageDlg(
            QStringLiteral("Voor deze debiteur komt korting op artikelgroep ") +
                ArtikelgroepOmschrijvingLabel->text() +
                QStringLiteral(" nog niet voor in de korting per artikelgroep tabel.") +
                QStringLiteral("\r\r") +
                QStringLiteral("Als u een korting wilt opgeven voor deze artikelgroep dan ") +
                QStringLiteral("\r") + QStringLiteral("moet u deze toevoegen.") +
                QStringLiteral("\r\r") + QStringLiteral("Wilt u deze nu toevoegen?"),
            MsgType::Information, Buttons::YesNo) != Button::Yes)
        return;
    // Both keys are kept, so just the discount remains to be typed.
    nieuw(true);
    KortingEdit->setFocus();
}

// Checks the typed texts, writes them and returns to browse on the saved row. A refusal or a
// failed write keeps mode and texts as they were.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::SaveClick()
{
    if (!editing())
        return;
    // The texts go in as typed; trimming and conversion are left to the rules. The mode decides
    // between a new row and rewriting an existing one.
    const GroepskortingRegels::Invoer invoer{debiteurTekst(), ArtikelgroepKodeEdit->text(),
                                             KortingEdit->text(), mode() == EditMode::New};
    const auto u = GroepskortingRegels::Controleer(*Tabel->GetDatabase(), invoer);
    if (!u.ok()) {
        MessageDlg(u.Melding, MsgType::Information);
        using V = GroepskortingRegels::Veld;
        // The discount box can be closed when the discount is the field refused. Example: a new
        // entry with debtor 12, unknown group XX and no discount. Controleer reports the empty
        // discount before it looks up XX, while the unknown group keeps the box disabled.
        if (u.Focus == V::Debiteur)
            DebiteurNummerEdit->setFocus();
        else if (u.Focus == V::Groep)
            ArtikelgroepKodeEdit->setFocus();
        else if (u.Focus == V::Korting && KortingEdit->isEnabled())
            KortingEdit->setFocus();
        return;
    }
    // Placed after the checks, so that a refused save leaves the row in edit as ChangeClick put
    // it.
    if (mode() == EditMode::Change && Tabel->State() == rix::db::DataSetState::Edit)
        Tabel->Cancel(); // the rule rewrites the row itself
    try {
        GroepskortingRegels::Opslaan(*Tabel, invoer);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const std::exception& fout) {
        // The typed values stay for a correction or a cancel.
        MessageDlg(QString::fromUtf8(fout.what()), MsgType::Error);
        // Opslaan has cancelled its own edit by now. Taking the row again brings the table back in
        // line with Change mode, so that a second save or a cancel starts from the same state.
        if (mode() == EditMode::Change)
            Tabel->Edit();
        return;
    }
    // Browse has to be set first: the group handler below searches for the saved pair in that mode
    // alone.
    setMode(EditMode::Browse);
    ToonRij();
    ArtikelgroepKodeEditChange();
    DebiteurNummerEdit->setFocus();
    DebiteurNummerEdit->selectAll();
}

// Drops the entry and puts the table's current row back over the typed values.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::CancelClick()
{
    if (!editing())
        return;
    cancelEdit();
    ToonRij();
    ArtikelgroepKodeEditChange();
    DebiteurNummerEdit->setFocus();
    DebiteurNummerEdit->selectAll();
}

void TOnderhoudKortingPerKlantPerArtikelgroepForm::DeleteClick()
{
    if (!Tabel->Active() || Tabel->IsEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Wilt U deze Korting verwijderen ?"), MsgType::Information,
                   Buttons::YesNo) != Button::Yes)
        return;
    Tabel->Delete();
    Tabel->Refresh();
    // Goes to the first row when one is left; with none left, ToonRij empties the screen.
    if (!Tabel->IsEmpty())
        Tabel->First();
    ToonRij();
    ArtikelgroepKodeEditChange();
}

// A pending entry is cancelled while the table is still open; the tables close after that.
void TOnderhoudKortingPerKlantPerArtikelgroepForm::FormClose(rix::ui::CloseAction& action)
{
    if (editing())
        cancelEdit();
    sluitTabellen();
    action = rix::ui::CloseAction::Free;
}

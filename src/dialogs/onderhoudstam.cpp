/*
 * Maintains one table record by record, driven by an OnderhoudInstelling. Text typed in ZoekEdit
 * locates a record, and the hidden SleutelDBEdit carries the key of the shown record back into
 * ZoekEdit, with spiegelen_ breaking the loop between the two. New and change go through setMode,
 * and ModeChanged derives NieuwModus and WijzigModus, which the handlers test. Saving runs Bewaren
 * and deleting runs Verwijderen, each followed by a refresh. FormCreate has to run after the
 * constructor to open the table, and FormClose closes what the window opened itself.
 */
#include "dialogs/onderhoudstam.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "data/verwijdercontrole.h"
#include "dialogs/zkngbr2.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

// The field and value other tables name the shown row by: its key, but an article keyed on
// its alpha code is named by its number (Kode) in order lines.
std::pair<QString, QVariant> gebruikSleutel(rix::db::Table& tabel, const QString& sleutel)
{
    // The alpha-keyed case needs all three tests: the table is "art", the window is not keyed on
    // Kode already, and the table has a Kode field. Otherwise the window's own key is used. The
    // comparisons ignore case, so "ART" and "kode" match as well.
    const QString kode = QStringLiteral("Kode");
    if (rix::db::Database::sqlTableName(tabel.TableName())
                .compare(QLatin1String("art"), Qt::CaseInsensitive) == 0 &&
        sleutel.compare(kode, Qt::CaseInsensitive) != 0 && tabel.FindField(kode))
        return {kode, tabel.FieldByName(kode)->Value()};
    return {sleutel, tabel.FieldByName(sleutel)->Value()};
}

} // namespace

TOnderhoudStamForm::TOnderhoudStamForm(rix::dialogs::OnderhoudInstelling instelling,
                                       QWidget* parent)
    : rix::ui::MaintenanceForm(parent), instelling_(std::move(instelling))
{
    setWindowTitle(instelling_.Caption);
    setProperty("helpContext", instelling_.HelpContext);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    // A supplied function hands over a table that may be shared with other windows; without one
    // the window makes its own and is its parent.
    Tabel = instelling_.Tabel
                ? instelling_.Tabel()
                : new rix::db::Table(Hoofddatamodule->RixDatabase, instelling_.EigenTabel, this);
    TabelDS = new rix::ui::DataSource(Tabel, this);
    TabelDS->AutoEdit = false;

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);

    Searchpanel = new QWidget(this);
    Searchpanel->setObjectName(QStringLiteral("Searchpanel"));
    auto* zoek = new QHBoxLayout(Searchpanel);
    ZoekLabel = new QLabel(instelling_.SleutelLabel, Searchpanel);
    ZoekEdit = new QLineEdit(Searchpanel);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    ZoekLabel->setBuddy(ZoekEdit);
    if (instelling_.ZoekMaxLengte > 0)
        ZoekEdit->setMaxLength(instelling_.ZoekMaxLengte);
    rix::ui::setUpperCase(ZoekEdit, instelling_.Hoofdletters);
    if (instelling_.AlleenCijfers)
        rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    // Never shown: bound to the key field, its textChanged tells the window that another record
    // has become current.
    SleutelDBEdit = new rix::ui::DBEdit(Searchpanel);
    SleutelDBEdit->setObjectName(instelling_.SleutelEditNaam);
    SleutelDBEdit->setDataSource(TabelDS);
    SleutelDBEdit->setDataField(instelling_.Sleutel);
    SleutelDBEdit->hide();
    zoek->addWidget(ZoekLabel);
    zoek->addWidget(ZoekEdit, 1);
    zoek->addWidget(SleutelDBEdit);
    links->addWidget(Searchpanel);

    GegevensPanel = new QWidget(this);
    GegevensPanel->setObjectName(QStringLiteral("GegevensPanel"));
    GegevensLayout = new QGridLayout(GegevensPanel);
    links->addWidget(GegevensPanel, 1);

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    // The buttons have to exist before Bediening copies their pointers for setControls below.
    MaakKnoppen(this, knoppen, QStringLiteral("Zoeken"), true);

    // The pattern enables the controls per state and runs the handlers from the buttons,
    // the navigator and the keys it shares with the other maintenance windows.
    setMaintainedSource(TabelDS);
    reverseArrows = instelling_.OmgekeerdePijlen;
    // closing by the close box during an edit discards the pending record
    refuseCloseWhileEditing = false;
    setCloseBox(instelling_.Sluitknop);
    setControls(Bediening(ZoekEdit, GegevensPanel));

    // Connected after the edits are set up, so the setup itself starts no search.
    connect(ZoekEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekEdit, [this] { ZoekEditChange(); }); });
    rix::ui::onExit(ZoekEdit, [this] { ZoekEditExit(); });
    connect(SleutelDBEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(SleutelDBEdit, [this] { SleutelDBEditChange(); }); });

    // As the first field added, the description becomes EersteVeld and gets the focus when a
    // change starts.
    if (instelling_.MetOmschrijving) {
        OmschrijvingDBEdit = VeldEdit(QStringLiteral("OmschrijvingDBEdit"),
                                      QStringLiteral("Omschrijving"), instelling_.OmschrijvingVeld);
        if (instelling_.OmschrijvingLengte > 0)
            OmschrijvingDBEdit->setMaxLength(instelling_.OmschrijvingLengte);
    }
}

TOnderhoudStamForm::~TOnderhoudStamForm() = default;

// Settings for a plain table of codes with descriptions. The table itself is not filled in: the
// caller still has to set Tabel or EigenTabel.
rix::dialogs::OnderhoudInstelling rix::dialogs::CodeTabel(const QString& caption, int kodeLengte,
                                                          int omschrijvingLengte)
{
    OnderhoudInstelling o;
    o.Caption = caption;
    o.Sleutel = QStringLiteral("Kode");
    o.ZoekMaxLengte = kodeLengte;
    o.MetOmschrijving = true;
    o.OmschrijvingLengte = omschrijvingLengte;
    return o;
}

void rix::dialogs::OnderhoudKnoppen::MaakKnoppen(QWidget* venster, QBoxLayout* kolom,
                                                 const QString& zoekTekst, bool hints)
{
    // An empty string stands for no hint, so both button variants share the calls below.
    auto hint = [hints](const char* tekst) { return hints ? QString::fromUtf8(tekst) : QString(); };
    ZoekenBitBtn = rix::ui::button(venster, "ZoekenBitBtn", zoekTekst);
    InvoegenBitBtn = rix::ui::button(venster, "InvoegenBitBtn", QStringLiteral("&Nieuw"));
    WijzigenBitbtn = rix::ui::button(venster, "WijzigenBitbtn", QStringLiteral("&Wijzigen"));
    VerwijderenBitBtn =
        rix::ui::button(venster, "VerwijderenBitBtn", QStringLiteral("&Verwijderen"));
    OpslaanBitBtn =
        rix::ui::button(venster, "OpslaanBitBtn", QStringLiteral("&Opslaan"), hint("Opslaan"));
    AnnulerenBitBtn = rix::ui::button(venster, "AnnulerenBitBtn", QStringLiteral("&Annuleren"),
                                      hint("Annuleren"));
    AfsluitenBitBtn = rix::ui::button(venster, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    // The list order is the order from top to bottom; the stretch added at the end keeps the
    // column at the top of the window.
    for (QPushButton* b : {ZoekenBitBtn, InvoegenBitBtn, WijzigenBitbtn, VerwijderenBitBtn,
                           OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        kolom->addWidget(b);
    DBNavigator1 = new rix::ui::DBNavigator(venster);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    kolom->addWidget(DBNavigator1);
    kolom->addStretch();
}

// Passes on bare pointers without ownership, so MaakKnoppen must have run first. The panel is
// handed over as a whole, which means fields added to it later follow its enabling.
rix::ui::MaintenanceControls rix::dialogs::OnderhoudKnoppen::Bediening(QWidget* zoekEdit,
                                                                       QWidget* gegevens) const
{
    rix::ui::MaintenanceControls c;
    c.searchEdit = zoekEdit;
    c.dataWidgets = {gegevens};
    c.search = ZoekenBitBtn;
    c.insert = InvoegenBitBtn;
    c.change = WijzigenBitbtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    return c;
}

void TOnderhoudStamForm::voegVeldToe(const QString& label, QWidget* widget)
{
    // a long description beside it never squeezes an edit below its own width ("ment" for
    // "Cement"): the window grows instead
    if (qobject_cast<QLineEdit*>(widget))
        widget->setMinimumWidth(widget->sizeHint().width());
    // An empty QGridLayout already counts one row, so the first field lands in row 1, the next in
    // row 2, and so on.
    const int rij = GegevensLayout->rowCount();
    if (!label.isEmpty()) {
        auto* l = new QLabel(label, GegevensPanel);
        // The buddy lets a shortcut letter in the label move the focus to the field.
        l->setBuddy(widget);
        GegevensLayout->addWidget(l, rij, 0);
    }
    GegevensLayout->addWidget(widget, rij, 1);
    // Only the first field added is kept; the order of the calls therefore decides where editing
    // starts.
    if (!EersteVeld)
        EersteVeld = widget;
}

rix::ui::DBEdit* TOnderhoudStamForm::VeldEdit(const QString& naam, const QString& label,
                                              const QString& veld)
{
    auto* e = new rix::ui::DBEdit(GegevensPanel);
    e->setObjectName(naam);
    e->setDataSource(TabelDS);
    e->setDataField(veld);
    return Veld(label, e);
}

rix::ui::DBEdit* TOnderhoudStamForm::RekeningVeld(const QString& naam, const QString& label,
                                                  const QString& veld, QToolButton*& knop,
                                                  QLabel*& omschrijving)
{
    rix::ui::DBEdit* e = VeldEdit(naam, label, veld);
    knop = new QToolButton(GegevensPanel);
    // The names follow from the edit's name: "KostenDBEdit" gives "KostenSpeedButton" and
    // "KostenOmschrijvingLabel". A name without "DBEdit" would leave the three widgets with the
    // same name.
    knop->setObjectName(
        QString(naam).replace(QStringLiteral("DBEdit"), QStringLiteral("SpeedButton")));
    knop->setText(QStringLiteral("..."));
    // no Tab stop: typing the fields in order never lands on it (F2 searches from the field)
    knop->setFocusPolicy(Qt::NoFocus);
    omschrijving = new QLabel(GegevensPanel);
    omschrijving->setObjectName(
        QString(naam).replace(QStringLiteral("DBEdit"), QStringLiteral("OmschrijvingLabel")));
    // The edit was just added in the last row, so with a row count of 2 the button and description
    // go in row 1, beside it. Nothing may be added to the layout in between.
    const int rij = GegevensLayout->rowCount() - 1;
    GegevensLayout->addWidget(knop, rij, 2);
    GegevensLayout->addWidget(omschrijving, rij, 3);
    QToolButton* k = knop;
    connect(k, &QToolButton::clicked, this,
            [this, e, k] { rix::ui::guarded(k, [&] { RekeningZoeken(e); }); });
    // The text changes by typing and also when another record is shown, so the description follows
    // in both cases.
    connect(e, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(this, [this] { refreshlookupbox(); }); });
    return e;
}

void TOnderhoudStamForm::RekeningZoeken(rix::ui::DBEdit* edit)
{
    auto* z = new TZoekenGrootboekrekeningForm2(this);
    z->exec();
    // While browsing, the search window can be used to look around, but its choice is dropped: the
    // record is not in edit then. The value goes into the field, not into the edit's text.
    if (z->Geselecteerd && (NieuwModus || WijzigModus))
        Tabel->FieldByName(edit->dataField())->SetAsString(z->Rekeningnummer);
    refreshlookupbox();
}

QString TOnderhoudStamForm::RekeningOmschrijving(const QString& nummer)
{
    // An invalid QVariant converts to an empty string, so a lookup without a result can be shown
    // as it is.
    return rix::data::Opzoeken(QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"), nummer,
                               QStringLiteral("Omschrijving"))
        .toString();
}

void TOnderhoudStamForm::OpenVoorVenster(rix::db::DataSet* tabel)
{
    // A table that was open already belongs to someone else's work as well. It is not recorded in
    // geopend_, so FormClose leaves it open.
    if (tabel->Active())
        return;
    tabel->Open();
    geopend_ << tabel;
}

// The order matters: the table must be open before it is refreshed, and the key can be mirrored
// only from an open table. The mirror is called explicitly because the hidden edit sends no signal
// when its text stays the same.
void TOnderhoudStamForm::FormCreate()
{
    NieuwModus = false;
    WijzigModus = false;
    OpenVoorVenster(Tabel);
    Tabel->Refresh();
    NaarBladeren();
    SleutelDBEditChange();
    refreshlookupbox();
}

void TOnderhoudStamForm::NaarBladeren()
{
    setMode(rix::ui::EditMode::Browse);
    ZoekEdit->setFocus();
}

void TOnderhoudStamForm::NaarBewerken(bool nieuw)
{
    setMode(nieuw ? rix::ui::EditMode::New : rix::ui::EditMode::Change);
}

void TOnderhoudStamForm::ModeChanged()
{
    // Both flags come from the one mode, so they are never set together here; in Browse both are
    // false.
    NieuwModus = mode() == rix::ui::EditMode::New;
    WijzigModus = mode() == rix::ui::EditMode::Change;
}

void TOnderhoudStamForm::SleutelDBEditChange()
{
    // The key mirror: the search edit follows the record.
    spiegelen_ = true;
    // setText sends textChanged at once, inside this call. Without spiegelen_ around it,
    // ZoekEditChange would start a search for the key that is already shown.
    ZoekEdit->setText(Tabel->Active() ? Tabel->FieldByName(instelling_.Sleutel)->AsString()
                                      : QString());
    spiegelen_ = false;
}

bool TOnderhoudStamForm::ZoekSleutel(const QString& tekst, bool hoofdlettergevoelig)
{
    const rix::db::Field* f = Tabel->FieldByName(instelling_.Sleutel);
    // An integer key is looked up as a number, so "007" finds 7, and the case option plays no
    // part. A text key is compared as typed, with or without regard to case.
    if (f->DataType() == rix::db::FieldType::Integer)
        return Tabel->Locate(instelling_.Sleutel, rix::sys::strToInt(tekst));
    return Tabel->Locate(instelling_.Sleutel, tekst,
                         hoofdlettergevoelig ? rix::db::LocateOptions(0)
                                             : rix::db::LocateOptions(rix::db::loCaseInsensitive));
}

void TOnderhoudStamForm::ZoekEditChange()
{
    // In new and change mode the text is the key of the record being edited, and a search would
    // move away from that record. An empty text is no key to look for.
    if (spiegelen_ || NieuwModus || WijzigModus || ZoekEdit->text().isEmpty())
        return;
    // Runs on each change of the text, with the full text so far. With keys 1 and 12, typing "12"
    // first finds 1 and then 12. The result is ignored: without a match the typed text stays, so
    // that it can be completed or used for a new record.
    ZoekSleutel(ZoekEdit->text(), instelling_.HoofdlettergevoeligZoeken);
    refreshlookupbox();
}

void TOnderhoudStamForm::ZoekEditExit()
{
    // Text that matched nothing is replaced by the key of the shown record when the edit is left.
    // In new mode it has to stay, because OpslaanBitBtnClick takes the new key from it.
    if (!NieuwModus)
        SleutelDBEditChange();
}

void TOnderhoudStamForm::InvoegenBitBtnClick()
{
    // The mode is set before the record is made: the empty record changes the key mirror, and
    // ZoekEditChange must already see NieuwModus then.
    NaarBewerken(true);
    ZoekEdit->setFocus();
    if (instelling_.Toevoegen)
        Tabel->Append();
    else
        Tabel->Insert();
    refreshlookupbox();
}

void TOnderhoudStamForm::WijzigenBitbtnClick()
{
    // Kept in a local, because starting a new record below can empty ZoekEdit through the key
    // mirror.
    const QString tekst = ZoekEdit->text();
    if (tekst.isEmpty()) {
        MessageDlg(QStringLiteral("Er is geen Kode ingevoerd"), MsgType::Information);
        return;
    }
    if (ZoekSleutel(tekst, instelling_.HoofdlettergevoeligZoeken)) {
        // Must come before Edit: AnnulerenBitBtnClick does nothing while both flags are false, so
        // a failed Edit could not be turned back otherwise.
        NaarBewerken(false);
        try {
            Tabel->Edit();
        } catch (...) {
            // A lock held by another user: back to browse, the handler names the user.
            AnnulerenBitBtnClick();
            throw;
        }
        if (EersteVeld)
            EersteVeld->setFocus();
        return;
    }
    // The typed key does not exist yet, so the change becomes a new record with that key filled
    // in, and typing continues in the first field.
    InvoegenBitBtnClick();
    ZoekEdit->setText(tekst);
    if (EersteVeld)
        EersteVeld->setFocus();
}

void TOnderhoudStamForm::OpslaanBitBtnClick()
{
    if (!NieuwModus && !WijzigModus)
        return;
    // Only a new record takes its key from the search edit; a change leaves the key field alone.
    if (NieuwModus)
        Tabel->FieldByName(instelling_.Sleutel)->SetText(ZoekEdit->text());
    if (ZoekEdit->text().isEmpty()) {
        MessageDlg(QStringLiteral("U moet een kode invullen!"), MsgType::Information);
        ZoekEdit->setFocus();
        // The mode is unchanged, so the user can fill in the key and save again.
        return;
    }
    try {
        // A button pressed from a key leaves the focus where it was: take every control's text.
        for (auto* c : GegevensPanel->findChildren<rix::ui::DBComboBox*>())
            c->updateRecord();
        Bewaren();
        Tabel->Refresh();
    } catch (const rix::db::AbortError&) {
        // An abort is passed on before the general handler below can show a message for it. The
        // record stays in edit.
        throw;
    } catch (const std::exception& fout) {
        // After an ordinary failure, such as a duplicate key, the window stays in edit with what
        // was typed, so it can be corrected and saved again.
        OpslaanMislukt(fout);
        if (dynamic_cast<const rix::db::RowChangedError*>(&fout)) {
            // another workstation changed or deleted the record since it was shown: nothing
            // was written, and the window shows what is stored now (a second save of what was
            // typed would be refused again)
            AnnulerenBitBtnClick();
            Tabel->Refresh();
            SleutelDBEditChange();
            refreshlookupbox();
        }
        return;
    }
    NaarBladeren();
    SleutelDBEditChange();
    refreshlookupbox();
}

void TOnderhoudStamForm::OpslaanMislukt(const std::exception& fout)
{
    // A duplicate key gets a text the user can act on; other errors show their own message.
    if (dynamic_cast<const rix::db::KeyViolationError*>(&fout))
        MessageDlg(QStringLiteral("Een record met de door u opgegeven kode bestaat reeds."),
                   MsgType::Error);
    else
        MessageDlg(QString::fromStdString(fout.what()), MsgType::Error);
    ZoekEdit->setFocus();
}

void TOnderhoudStamForm::AnnulerenBitBtnClick()
{
    // Also called from the failure paths of change and save, so it has to be harmless when nothing
    // is being edited.
    if (!NieuwModus && !WijzigModus)
        return;
    // the edit is over before the cancel moves the record: the controls that write into the
    // record while editing must not write into a record in browse
    NieuwModus = WijzigModus = false;
    Tabel->Cancel();
    NaarBladeren();
    SleutelDBEditChange();
    refreshlookupbox();
}

void TOnderhoudStamForm::Bewaren()
{
    // The bound controls hand over their text before the post; without this, text still in a
    // control with the focus could be missing from the stored record.
    TabelDS->UpdateRecord();
    Tabel->Post();
}

void TOnderhoudStamForm::Verwijderen()
{
    // Runs as the callback of VerwijderVrij, so an exception from here leaves through that call to
    // VerwijderenBitBtnClick.
    Tabel->Delete();
}

bool TOnderhoudStamForm::MagVerwijderen()
{
    // The use check needs the value other tables store, while the message shows the key the user
    // knows from this window. For an article keyed on its alpha code these differ.
    const auto [veld, kode] = gebruikSleutel(*Tabel, instelling_.Sleutel);
    if (!rix::data::VerwijderControle::InGebruik(*Tabel->GetDatabase(), Tabel->TableName(), kode))
        return true;
    MessageDlg(
        rix::data::VerwijderControle::Melding(Tabel->FieldByName(instelling_.Sleutel)->AsString()),
        MsgType::Warning);
    return false;
}

QString TOnderhoudStamForm::VerwijderVraag()
{
    // With "Cement" as description this asks "Weet U zeker dat u Cement wilt verwijderen ?".
    return QStringLiteral("Weet U zeker dat u ") +
           Tabel->FieldByName(instelling_.OmschrijvingVeld)->AsString() +
           QStringLiteral(" wilt verwijderen ?");
}

void TOnderhoudStamForm::VerwijderenBitBtnClick()
{
    if (Tabel->IsEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens ingevoerd"), MsgType::Information);
        return;
    }
    // MagVerwijderen comes second, so the tables are searched, and its warning shown, only after a
    // Yes.
    if (MessageDlg(VerwijderVraag(), MsgType::Information, Buttons::YesNo) == Button::Yes &&
        MagVerwijderen()) {
        // held, looked up again and deleted in one transaction: a save that names the code
        // meanwhile either came first (in use) or finds it gone
        const QString getoond = Tabel->FieldByName(instelling_.Sleutel)->AsString();
        const auto [veld, kode] = gebruikSleutel(*Tabel, instelling_.Sleutel);
        try {
            // True means the record turned out to be in use after all, although MagVerwijderen
            // found it free a moment earlier.
            if (rix::data::VerwijderControle::VerwijderVrij(*Tabel->GetDatabase(),
                                                            Tabel->TableName(), veld, kode,
                                                            [this] { Verwijderen(); }))
                MessageDlg(rix::data::VerwijderControle::Melding(getoond), MsgType::Warning);
        } catch (const rix::db::RowChangedError& e) {
            // another workstation changed or deleted the record since it was shown: nothing
            // was deleted, and the window shows what is stored now
            MessageDlg(e.message(), MsgType::Error);
        }
        // Reached after a delete, after a refusal and after a changed row, so the window shows the
        // stored records in each of these cases. First is skipped when the last record is gone.
        Tabel->Refresh();
        if (!Tabel->IsEmpty())
            Tabel->First();
        SleutelDBEditChange();
    }
    // Also done after a No: the key is selected, so typing replaces it at once.
    ZoekEdit->selectAll();
    refreshlookupbox();
}

void TOnderhoudStamForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // F2 has two meanings: while editing it searches for a value for the field with the focus,
    // while browsing it goes to the base class.
    if (editing() && key == Qt::Key_F2) {
        key = 0;
        ZoekenInVeld(sender);
        return;
    }
    if (!editing() && key == Qt::Key_Escape) {
        key = 0;
        // Esc while browsing does not close the window; it selects the key for a new search.
        ZoekEdit->selectAll();
        return;
    }
    // a member without a search dialog hides "Zoeken" and has no F2
    if (!editing() && key == Qt::Key_F2 && ZoekenBitBtn->isHidden()) {
        key = 0;
        return;
    }
    MaintenanceForm::FormKeyDown(sender, key, shift);
}

void TOnderhoudStamForm::FormClose(rix::ui::CloseAction& action)
{
    // Closing during an edit discards the pending record.
    if ((NieuwModus || WijzigModus) && Tabel->Active()) {
        // Cleared before the cancel for the same reason as in AnnulerenBitBtnClick. That method is
        // not called here, because it would also set the focus and refresh a window that is
        // closing.
        NieuwModus = WijzigModus = false;
        Tabel->Cancel();
    }
    for (rix::db::DataSet* t : geopend_)
        t->Close();
    // Emptied, so a second close does not close tables that were opened again elsewhere.
    geopend_.clear();
    action = rix::ui::CloseAction::Free;
}

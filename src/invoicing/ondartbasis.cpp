/*
 * Runs the shared editing cycle of article windows: browse, search, add, change, save and delete.
 * A derived constructor adds its fields, then calls bouwAf and start. The controls are plain edits
 * and lists, registered by column name; toon copies the stored rows into them and SaveClick
 * collects them again into the maps art, aanvArt and eigen for the virtual bewaar. ArtikelTabel
 * supplies the current record and its key. The flag spiegelen_ is set while the form itself fills
 * controls, so that their change handlers do not react as if the user had typed.
 */
#include "invoicing/ondartbasis.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/artikelopslag.h"
#include "invoicing/artikelpaneel.h"
#include "invoicing/ondart2_regels.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;
using rix::invoicing::ArtikelVensterInstelling;
using rix::invoicing::ArtikelVensterRijen;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{
// Columns kept in the art row. toon and SaveClick both route by this list, so a value is written
// back to the row it was read from; the others go to eigen or aanvArt.
const QStringList artVelden = {"Omschrijving", "Zoekkode", "ArtikelGroepKode"};
const QString Rekeningen =
    QStringLiteral("Select Rekeningnummer, Omschrijving, ZoekKode From Grtbkrk.DB");
} // namespace

// Prepares the table, the code field and an empty panel, but shows nothing yet. Showing a record
// calls the virtual lees, which during this constructor would still reach the base version;
// therefore the derived constructor calls start itself.
TOnderhoudArtikelBasisForm::TOnderhoudArtikelBasisForm(ArtikelVensterInstelling instelling,
                                                       QWidget* parent)
    : MaintenanceForm(parent), instelling_(std::move(instelling))
{
    setObjectName(instelling_.naam);
    setWindowTitle(instelling_.titel);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    ArtikelTabel = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("art"), this);
    if (instelling_.kodeVolgorde)
        ArtikelTabel->SetIndexFieldNames(QStringLiteral("Kode"));
    ArtikelTabel->Open();
    ds_ = new rix::ui::DataSource(ArtikelTabel, this);
    // The visible fields are not bound to this source, and records are stored through bewaar, so
    // the source must not put the table into edit mode by itself.
    ds_->AutoEdit = false;

    hoofd_ = new QHBoxLayout(this);
    links_ = new QVBoxLayout;
    hoofd_->addLayout(links_, 1);
    auto* zoek = new QHBoxLayout;
    KodeEdit = new QLineEdit(this);
    KodeEdit->setObjectName(QStringLiteral("KodeEdit"));
    KodeEdit->setMaxLength(8);
    rix::ui::setUpperCase(KodeEdit, true);
    auto* kodeLabel = new QLabel(QStringLiteral("Kode"), this);
    kodeLabel->setBuddy(KodeEdit);
    zoek->addWidget(kodeLabel);
    zoek->addWidget(KodeEdit, 1);
    links_->addLayout(zoek);

    GegevensPanel = new QWidget(this);
    GegevensPanel->setObjectName(QStringLiteral("GegevensPanel"));
    // Other methods cast the panel's layout to QGridLayout without a check, so it has to stay this
    // type.
    new QGridLayout(GegevensPanel);
    links_->addWidget(GegevensPanel, 1);
}

rix::db::Database& TOnderhoudArtikelBasisForm::db() const
{
    return *ArtikelTabel->GetDatabase();
}

// Turns one field description into a control. The flags for a list win over the others: such a
// field becomes a combo box and gets no key filter or search button.
QWidget* TOnderhoudArtikelBasisForm::voegVeldToe(const rix::invoicing::ArtikelVeld& def)
{
    using namespace rix::invoicing::artikelveld;
    const QString veld = QString::fromLatin1(def.veld);
    const QString label = QString::fromUtf8(def.label);
    if (def.vlaggen & (JN | HLN | Lijst)) {
        // The fixed lists use the letters as stored. A Lijst field starts without values; start
        // fills the group, NZI and location lists from the database.
        const QStringList waarden = def.vlaggen & JN    ? QStringList{"J", "N"}
                                    : def.vlaggen & HLN ? QStringList{"H", "L", "N"}
                                                        : QStringList{};
        QComboBox* c = keuze(veld, label, waarden);
        if (veld == QLatin1String("ArtikelGroepKode"))
            ArtikelgroepComboBox = c;
        else if (veld == QLatin1String("NZIKode"))
            NZIKodeComboBox = c;
        else if (veld == QLatin1String("MagazijnLocatie"))
            MagazijnComboBox = c;
        return c;
    }
    QLineEdit* e = voegToe(veld, label, def.lengte, def.vlaggen);
    const bool leverancier = veld == QLatin1String("LeverancierNr");
    if (def.vlaggen & Zoek) {
        std::function<void()> zoek;
        // Account fields keep this default name, so OmzetRek gets OmzetRekSpeedButton; the
        // supplier and packaging fields replace it with their own.
        QString naam = veld + QStringLiteral("SpeedButton");
        if (leverancier) {
            naam = QStringLiteral("LeverancierSpeedButton");
            zoek = [this] { ZoekLeverancier(); };
        } else if (veld == QLatin1String("ArtKodeEmballage")) {
            naam = QStringLiteral("EmballageSpeedButton");
            zoek = [this] { ZoekEmballage(); };
        } else {
            zoek = [this, veld] { ZoekRekening(veld); };
        }
        zoekKnop(naam, zoek);
        // Remembers the same function the button runs, so F2 in the field and a click do the same.
        zoekers_.insert(e, zoek);
    }
    if (leverancier) {
        // the supplier's name beside the number
        LeverancierEdit = e;
        // The name goes in column 3 of the last row, so this must happen before a next field adds
        // a row.
        auto* grid = static_cast<QGridLayout*>(GegevensPanel->layout());
        LeverancierNaamLabel = new QLabel(GegevensPanel);
        LeverancierNaamLabel->setObjectName(QStringLiteral("LeverancierNaamLabel"));
        grid->addWidget(LeverancierNaamLabel, grid->rowCount() - 1, 3);
    }
    return e;
}

// Creates an edit and records how its text is to be converted. prijzen_ and datums_ are consulted
// both when showing and when saving.
QLineEdit* TOnderhoudArtikelBasisForm::voegToe(const QString& veld, const QString& label,
                                               int lengte, unsigned vlaggen)
{
    using namespace rix::invoicing::artikelveld;
    QLineEdit* e = rix::invoicing::PaneelVeld(GegevensPanel, veld, label, lengte);
    edits_.insert(veld, e);
    if (vlaggen & Hoofd)
        rix::ui::setUpperCase(e, true);
    // Only one key filter is set, with Bedrag before Decimaal before Cijfers. Prijs by itself does
    // not filter keys; it makes the value a number when stored, which is why the two flags are
    // combined for amounts.
    if (vlaggen & Bedrag)
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Amount);
    else if (vlaggen & Decimaal)
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Decimal);
    else if (vlaggen & Cijfers)
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
    if (vlaggen & Prijs)
        prijzen_ << veld;
    // amounts and numbers stand to the right, as in a grid's column
    if (vlaggen & (Prijs | Bedrag | Decimaal))
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (vlaggen & Datum)
        datums_ << veld;
    return e;
}

void TOnderhoudArtikelBasisForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F2 && editing()) {
        const auto it = zoekers_.constFind(sender);
        if (it != zoekers_.constEnd()) {
            // Zeroing the key and skipping the base handler keeps F2 from being handled a second
            // time.
            key = 0;
            (*it)();
            return;
        }
    }
    MaintenanceForm::FormKeyDown(sender, key, shift);
}

// Registers the list by column name, which is how toon, wisVelden and SaveClick find it.
QComboBox* TOnderhoudArtikelBasisForm::keuze(const QString& veld, const QString& label,
                                             const QStringList& waarden)
{
    QComboBox* c = rix::invoicing::PaneelKeuze(GegevensPanel, veld, label, waarden);
    keuzes_.insert(veld, c);
    return c;
}

QToolButton* TOnderhoudArtikelBasisForm::zoekKnop(const QString& naam, std::function<void()> f)
{
    auto* grid = static_cast<QGridLayout*>(GegevensPanel->layout());
    auto* k = new QToolButton(GegevensPanel);
    k->setObjectName(naam);
    k->setText(QStringLiteral("..."));
    // no Tab stop: typing the fields in order never lands on it (F2 searches from the field)
    k->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(k, grid->rowCount() - 1, 2);
    // The function is copied into the connection, so it outlives the caller's local variable.
    connect(k, &QToolButton::clicked, this, [k, f] { rix::ui::guarded(k, f); });
    return k;
}

// Starts a new row for a labelled control, whereas zoekKnop uses the row already there. The buddy
// lets a shortcut in the label move the focus to the control.
void TOnderhoudArtikelBasisForm::regel(const QString& label, QWidget* w)
{
    auto* grid = static_cast<QGridLayout*>(GegevensPanel->layout());
    const int rij = grid->rowCount();
    auto* l = new QLabel(label, GegevensPanel);
    l->setBuddy(w);
    grid->addWidget(l, rij, 0);
    grid->addWidget(w, rij, 1);
}

// Adds the buttons and connects the handlers. It must follow the last voegVeldToe, because fields
// added later would miss the supplier and group handlers and the panel's registration as controls.
void TOnderhoudArtikelBasisForm::bouwAf()
{
    auto* knoppen = new QVBoxLayout;
    hoofd_->addLayout(knoppen);
    MaakKnoppen(this, knoppen, QStringLiteral("&Zoeken"), false);
    DBNavigator1->setDataSource(ds_);
    setMaintainedSource(ds_);
    setControls(Bediening(KodeEdit, GegevensPanel));

    connect(KodeEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(KodeEdit, [this] { KodeEditChange(); }); });
    rix::ui::onExit(KodeEdit, [this] {
        // Leaving the code field shows the current record again, so a typed code that matched
        // nothing gives way to the real one. This normally happens only while browsing;
        // kodeVerlatenInWijzigen extends it to changing, where the other fields are reloaded too.
        // A new article is left alone in both cases.
        if (instelling_.kodeVerlatenInWijzigen ? mode() != rix::ui::EditMode::New : !editing())
            toon();
    });
    if (LeverancierEdit) {
        connect(LeverancierEdit, &QLineEdit::textChanged, this,
                &TOnderhoudArtikelBasisForm::LeverancierEditChange);
        rix::ui::onExit(LeverancierEdit, [this] { LeverancierEditExit(); });
    }
    if (ArtikelgroepComboBox)
        rix::ui::onExit(ArtikelgroepComboBox, [this] { ArtikelgroepExit(); });
}

void TOnderhoudArtikelBasisForm::start()
{
    // The lists are filled before toon, so that the stored values are found in them instead of
    // being appended one by one.
    if (ArtikelgroepComboBox && NZIKodeComboBox && MagazijnComboBox)
        rix::invoicing::VulArtikelKeuzes(db(), ArtikelgroepComboBox, NZIKodeComboBox,
                                         MagazijnComboBox);
    ArtikelTabel->First();
    toon();
    if (instelling_.knoppenNaarInhoud)
        knoppenNaarInhoud();
}

// A window that does not override this gets empty maps, and its fields stay blank.
ArtikelVensterRijen TOnderhoudArtikelBasisForm::lees(rix::db::Database&, int)
{
    return {};
}

void TOnderhoudArtikelBasisForm::bewaar(rix::db::Database&, int, const ArtikelVensterRijen&,
                                        std::optional<int>)
{
    // a window that stores otherwise has its own SaveClick
    throw std::logic_error("article window without a store");
}

// No conditions by default; returning false makes SaveClick stop with the window still in edit
// mode.
bool TOnderhoudArtikelBasisForm::magOpslaan()
{
    return true;
}

std::optional<QString> TOnderhoudArtikelBasisForm::leverancierNaam(rix::db::Database& db,
                                                                   int nummer)
{
    // The namespace is needed: without it the name would refer to this method and call itself.
    return rix::invoicing::leverancierNaam(db, nummer);
}

QString TOnderhoudArtikelBasisForm::nziVanGroep(rix::db::Database& db, const QString& groep)
{
    return rix::invoicing::nziVanGroep(db, groep);
}

void TOnderhoudArtikelBasisForm::wisVelden()
{
    for (QLineEdit* e : std::as_const(edits_))
        e->clear();
    // The first entry stands for no choice, as it does in toon.
    for (QComboBox* c : std::as_const(keuzes_))
        c->setCurrentIndex(0);
}

// Shows the current record, or blanks when the table is empty. The rows are read afresh through
// lees, so values typed but not saved are replaced.
void TOnderhoudArtikelBasisForm::toon()
{
    ArtikelVensterRijen r;
    // Filling the fields would otherwise trigger a search on the code and a supplier lookup for
    // text the user did not type.
    spiegelen_ = true;
    if (!ArtikelTabel->IsEmpty()) {
        const int kode = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
        r = lees(db(), kode);
        KodeEdit->setText(QString::number(kode));
    } else {
        KodeEdit->clear();
    }
    // Finds a column's value in the row it belongs to, by the same rule as doel in SaveClick. A
    // column missing from its map gives an invalid value and is shown as empty.
    auto waarde = [this, &r](const QString& veld) {
        if (artVelden.contains(veld))
            return r.art.value(veld);
        if (instelling_.eigenVelden.contains(veld))
            return r.eigen.value(veld);
        return r.aanvArt.value(veld);
    };
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
        const QVariant w = waarde(it.key());
        // Prices are shown with two decimals, so 2.5 gets a second digit; a null price stays blank
        // and does not become zero.
        if (prijzen_.contains(it.key()))
            it.value()->setText(w.isNull()
                                    ? QString()
                                    : rix::sys::formatFloat(QStringLiteral("0.00"), w.toDouble()));
        else if (datums_.contains(it.key()))
            it.value()->setText(w.isNull() ? QString() : rix::sys::dateToStr(w.toDate()));
        else
            it.value()->setText(w.toString());
    }
    for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it) {
        const QVariant w = waarde(it.key());
        // With leegIsGeenKeuze an empty string counts as no choice, just like null. Without it the
        // empty string is looked up as a value of its own.
        const bool geen = w.isNull() || (instelling_.leegIsGeenKeuze && w.toString().isEmpty());
        int i = geen ? 0 : it.value()->findData(w.toString());
        // A stored value that the list lacks is appended and selected. Falling back to the first
        // entry would change the article at the next save.
        if (i < 0) {
            it.value()->addItem(w.toString(), w);
            i = it.value()->count() - 1;
        }
        it.value()->setCurrentIndex(i);
    }
    toonEigen(r);
    // This is the name stored with the article, not a fresh lookup of the creditor.
    if (LeverancierNaamLabel)
        LeverancierNaamLabel->setText(
            r.aanvArt.value(QStringLiteral("LeverancierNaam")).toString());
    spiegelen_ = false;
}

void TOnderhoudArtikelBasisForm::KodeEditChange()
{
    if (spiegelen_ || editing() || KodeEdit->text().isEmpty())
        return;
    // The record found is shown; the typed text stays as it is.
    if (const auto kode = rix::sys::tryStrToInt(KodeEdit->text()))
        if (ArtikelTabel->Locate(QStringLiteral("Kode"), *kode)) {
            // toon rewrites the code field in its plain form. Typing 012 finds article 12 and
            // would become 12 under the user's hands, so the typed text is put back, with the flag
            // set to keep this handler from running again.
            const QString getypt = KodeEdit->text();
            toon();
            spiegelen_ = true;
            KodeEdit->setText(getypt);
            spiegelen_ = false;
        }
}

void TOnderhoudArtikelBasisForm::RecordMoved()
{
    toon();
}

void TOnderhoudArtikelBasisForm::knoppenNaarInhoud()
{
    // Nothing to find, change or delete in an empty table.
    if (editing())
        return;
    // Searching, changing and deleting need at least one article; adding stays possible in an
    // empty table.
    const bool artikelen = !ArtikelTabel->IsEmpty();
    for (QPushButton* b : {ZoekenBitBtn, WijzigenBitbtn, VerwijderenBitBtn})
        b->setEnabled(artikelen);
}

// Applies the rule for an empty table again after a change of mode; knoppenNaarInhoud itself does
// nothing while editing.
void TOnderhoudArtikelBasisForm::ModeChanged()
{
    if (instelling_.knoppenNaarInhoud)
        knoppenNaarInhoud();
}

void TOnderhoudArtikelBasisForm::SearchClick()
{
    using KodeFocus = ArtikelVensterInstelling::KodeFocus;
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"), instelling_.zoekSql, {},
              ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), KodeEdit->text(), ZoekVelden{QString(), QString()},
              {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty()) {
        // While browsing, this triggers KodeEditChange, which locates and shows the chosen
        // article. An empty result means nothing was chosen and leaves the text as it was.
        KodeEdit->setText(kode);
        if (instelling_.kodeNaZoeken == KodeFocus::BijKeuze)
            KodeEdit->setFocus();
    }
    if (instelling_.kodeNaZoeken == KodeFocus::Altijd)
        KodeEdit->setFocus();
}

// Empties the window for a new article. The mode changes first, and clearing happens under
// spiegelen_, so neither the old code nor the empty supplier sets off a lookup.
void TOnderhoudArtikelBasisForm::InsertClick()
{
    setMode(rix::ui::EditMode::New);
    spiegelen_ = true;
    wisVelden();
    const QVariantMap standaard = nieuweStandaarden();
    // Defaults apply to lists only. A default that is not in the list gives -1 from findData,
    // which max turns into 0, no choice.
    for (auto it = standaard.cbegin(); it != standaard.cend(); ++it)
        if (QComboBox* c = Keuze(it.key()))
            c->setCurrentIndex(std::max(0, c->findData(it.value().toString())));
    wisEigen();
    if (LeverancierNaamLabel)
        LeverancierNaamLabel->clear();
    KodeEdit->clear();
    spiegelen_ = false;
    KodeEdit->setFocus();
}

void TOnderhoudArtikelBasisForm::ChangeClick()
{
    if (ArtikelTabel->IsEmpty()) {
        if (instelling_.meldGeenGegevens)
            MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    // The table itself is not put into edit mode; only the form's mode changes, and the record
    // keeps its old key until the save.
    setMode(rix::ui::EditMode::Change);
    Edit(QStringLiteral("Omschrijving"))->setFocus();
}

// Converts the fields, sorts them into rows and hands them to bewaar. On a failure handled here, a
// message appears and the window stays in edit mode with the typed values, so the user can correct
// them and save again.
void TOnderhoudArtikelBasisForm::SaveClick()
{
    if (!editing() || !magOpslaan())
        return;
    int kode = 0;
    try {
        // Inside the try, so that a code that is no valid number ends in a message like other
        // conversion errors.
        kode = rix::sys::strToInt(KodeEdit->text().trimmed());
        ArtikelVensterRijen r;
        auto doel = [this, &r](const QString& veld) -> QVariantMap& {
            if (artVelden.contains(veld))
                return r.art;
            return instelling_.eigenVelden.contains(veld) ? r.eigen : r.aanvArt;
        };
        for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
            const QString tekst = it.value()->text().trimmed();
            // Blank text is stored as null and not as an empty string, zero or a date. Prices,
            // dates and the supplier number are converted; other texts are stored trimmed.
            QVariant w = tekst;
            if (tekst.isEmpty())
                w = QVariant();
            else if (prijzen_.contains(it.key()))
                w = rix::sys::strToFloat(tekst);
            else if (datums_.contains(it.key()))
                w = rix::sys::strToDate(tekst);
            else if (it.key() == QLatin1String("LeverancierNr"))
                w = rix::sys::strToInt(tekst);
            doel(it.key()).insert(it.key(), w);
        }
        for (auto it = keuzes_.cbegin(); it != keuzes_.cend(); ++it)
            doel(it.key()).insert(it.key(), it.value()->currentData());
        leesEigen(r);
        // Stores the name shown beside the number, which toon later reads back.
        if (LeverancierNaamLabel)
            r.aanvArt.insert(QStringLiteral("LeverancierNaam"), LeverancierNaamLabel->text());
        // The table still stands on the record being changed, so its Kode is the key before the
        // edit. If article 12 is renumbered to 15, bewaar gets 15 with 12 as the old key; a new
        // article has no old key.
        std::optional<int> oud;
        if (mode() == rix::ui::EditMode::Change)
            oud = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
        bewaar(db(), kode, r, oud);
    } catch (const rix::db::AbortError&) {
        // Handled ahead of the general case so that it reaches the caller without a message from
        // here.
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(rix::ui::maintenance::DuplicateKey, MsgType::Error);
        if (instelling_.kodeNaMislukken)
            KodeEdit->setFocus();
        return;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), MsgType::Error);
        if (instelling_.kodeNaMislukken)
            KodeEdit->setFocus();
        return;
    }
    // Reached only when bewaar returned normally, since the handlers above leave the method.
    naOpslaan(kode);
}

void TOnderhoudArtikelBasisForm::naOpslaan(int kode)
{
    // bewaar writes outside this table object, so the table is refreshed before the saved code can
    // be located in it.
    ArtikelTabel->Refresh();
    ArtikelTabel->Locate(QStringLiteral("Kode"), kode);
    setMode(rix::ui::EditMode::Browse);
    toon();
}

// Nothing typed has reached the table yet, so cancelling only needs to show the current record
// again.
void TOnderhoudArtikelBasisForm::CancelClick()
{
    setMode(rix::ui::EditMode::Browse);
    toon();
}

void TOnderhoudArtikelBasisForm::DeleteClick()
{
    if (ArtikelTabel->IsEmpty()) {
        if (instelling_.meldGeenGegevens)
            MessageDlg(rix::ui::maintenance::NoRecords, MsgType::Information);
        return;
    }
    if (MessageDlg(QStringLiteral("Weet u zeker dat u dit artikel wilt verwijderen?"),
                   MsgType::Warning, Buttons::YesNo) != Button::Yes)
        return;
    try {
        verwijder(db(), ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger());
    } catch (const rix::invoicing::ArtikelInGebruik& e) {
        // An article still in use is not treated as a failure: the message is shown and the method
        // goes on.
        MessageDlg(e.code(), MsgType::Warning);
    }
    // Also runs after a refused delete, and moves to the first article in both cases. If the last
    // article was removed, toon blanks the fields.
    ArtikelTabel->Refresh();
    ArtikelTabel->First();
    toon();
    if (instelling_.knoppenNaarInhoud)
        knoppenNaarInhoud();
}

void TOnderhoudArtikelBasisForm::LeverancierEditChange()
{
    if (spiegelen_)
        return;
    const QString t = LeverancierEdit->text().trimmed();
    if (t.isEmpty()) {
        LeverancierNaamLabel->clear();
        return;
    }
    // Looks up the name at each change of the text. Text that is no number becomes 0 and is looked
    // up as such. For an unknown number the previous name stays, unless onbekendeLeverancierWist
    // clears it.
    if (const auto naam = leverancierNaam(db(), t.toInt()))
        LeverancierNaamLabel->setText(*naam);
    else if (instelling_.onbekendeLeverancierWist)
        LeverancierNaamLabel->clear();
}

// Gives the verdict on the number once the user leaves the field, as half-typed numbers are normal
// before that. An empty number is accepted; an unknown one clears the name, gives the message and
// returns the focus.
void TOnderhoudArtikelBasisForm::LeverancierEditExit()
{
    if (!editing())
        return;
    const QString t = LeverancierEdit->text().trimmed();
    if (t.isEmpty()) {
        if (instelling_.legeLeverancierWist)
            LeverancierNaamLabel->clear();
        return;
    }
    if (!leverancierNaam(db(), t.toInt())) {
        LeverancierNaamLabel->clear();
        MessageDlg(instelling_.ongeldigeLeverancier, MsgType::Error);
        LeverancierEdit->setFocus();
    }
}

void TOnderhoudArtikelBasisForm::ArtikelgroepExit()
{
    // The group's standard code only fills a gap: index 0 means no choice, and an NZI code already
    // chosen is kept when the group changes.
    if (!editing() || NZIKodeComboBox->currentIndex() > 0)
        return;
    const QString nzi = nziVanGroep(db(), ArtikelgroepComboBox->currentData().toString());
    if (nzi.isEmpty())
        return;
    int i = NZIKodeComboBox->findData(nzi);
    // A standard code missing from the list is added, so it can still be selected and saved.
    if (i < 0) {
        NZIKodeComboBox->addItem(nzi, nzi);
        i = NZIKodeComboBox->count() - 1;
    }
    NZIKodeComboBox->setCurrentIndex(i);
}

void TOnderhoudArtikelBasisForm::ZoekRekening(const QString& veld)
{
    QLineEdit* edit = Edit(veld);
    if (instelling_.focusVoorZoeken)
        edit->setFocus();
    QString nummer;
    ZoekenAlg(veld == QLatin1String("OmzetRek") ? QStringLiteral("Zoeken omzetrekening nummer")
                                                : QStringLiteral("Zoeken voorraadrekening nummer"),
              QStringLiteral("Rix"), Rekeningen, {},
              ZoekVelden{QStringLiteral("Rekeningnummer"), QStringLiteral("ZoekKode")},
              QStringLiteral("Rekeningnummer"), edit->text(), ZoekVelden{QString(), QString()},
              {80, 250, 80}, false, nummer);
    // The dialog can be used to look around while browsing, but the account is only taken over
    // while editing.
    if (!nummer.isEmpty() && editing()) {
        edit->setText(nummer);
        if (instelling_.focusNaZoeken)
            edit->setFocus();
    }
}

void TOnderhoudArtikelBasisForm::ZoekEmballage()
{
    QLineEdit* edit = Edit(QStringLiteral("ArtKodeEmballage"));
    if (instelling_.focusVoorZoeken)
        edit->setFocus();
    QString kode;
    // Packaging is itself an article, so this uses the same query as SearchClick, with its own
    // search columns.
    ZoekenAlg(QStringLiteral("Zoeken artikelenemballage"), QStringLiteral("Rix"),
              instelling_.zoekSql, {}, instelling_.emballageZoekVelden, QStringLiteral("Kode"),
              edit->text(), ZoekVelden{QString(), QString()}, {80, 150, 100, 80}, false, kode);
    if (!kode.isEmpty() && editing()) {
        edit->setText(kode);
        if (instelling_.focusNaZoeken)
            edit->setFocus();
    }
}

void TOnderhoudArtikelBasisForm::ZoekLeverancier()
{
    if (instelling_.focusVoorZoeken)
        LeverancierEdit->setFocus();
    QString nummer;
    ZoekenAlg(QStringLiteral("Zoeken fabrikant"), QStringLiteral("Rix"),
              QStringLiteral("Select Naam1 as Leverancier, Zoekveld1, Zoekveld2, CrediteurNummer "
                             "From Credprs.DB"),
              {}, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
              QStringLiteral("CrediteurNummer"), LeverancierEdit->text(),
              ZoekVelden{QString(), QString()}, instelling_.leverancierBreedtes, false, nummer);
    if (!nummer.isEmpty() && editing()) {
        // Setting the number triggers LeverancierEditChange, which puts the matching name beside
        // it.
        LeverancierEdit->setText(nummer);
        if (instelling_.focusNaZoeken)
            LeverancierEdit->setFocus();
    }
}

void TOnderhoudArtikelBasisForm::FormClose(rix::ui::CloseAction& action)
{
    // Closes the table before the form is released; the table object itself is a child of the form
    // and goes with it.
    ArtikelTabel->Close();
    action = rix::ui::CloseAction::Free;
}

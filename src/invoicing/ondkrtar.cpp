/*
 * Runs the screen for a debtor's agreement on a single article, which is either a fixed price or a
 * discount percentage, and prints the list of agreements. While browsing, a typed debtor or
 * article moves the table and ToonRij shows the row; in a new entry or a change the texts wait for
 * SaveClick, which has PrijsafspraakRegels check and write them. The article handler keeps the
 * standard price in standaard_, from which toonPaneel fills the comparison panel and ModeChanged
 * decides whether the price box opens. Two flags tie this together: vullen_ while code fills the
 * edits, and vastgezet_ while debtor and article are fixed.
 */
#include "invoicing/ondkrtar.h"
#include "invoicing/ondafspraak.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/ondkrtar_regels.h"
#include "invoicing/zknkrt.h"
#include "masterdata/masterdata.h"
#include "platform/db/table.h"
#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;

using rix::invoicing::PrijsafspraakRegels;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::EditMode;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudKortingPerKlantPerArtikelForm* OnderhoudKortingPerKlantPerArtikelForm = nullptr;

// Builds the boxes, then connects the signals, then shows the first row. In that order the first
// article number already passes through its handler, which fetches description and standard price.
TOnderhoudKortingPerKlantPerArtikelForm::TOnderhoudKortingPerKlantPerArtikelForm(QWidget* parent)
    : TOnderhoudAfspraakForm(Hoofddatamodule->DebiteurenKortingPerArtikelTabel,
                             QStringLiteral("999999;0; "), false, parent)
{
    setObjectName(QStringLiteral("OnderhoudKortingPerKlantPerArtikelForm"));
    setWindowTitle(QStringLiteral("Onderhouden Kortingen per klant/artikel"));

    ArtikelGroupBox = new QGroupBox(QStringLiteral("Artikel gegevens"), this);
    ArtikelGroupBox->setObjectName(QStringLiteral("ArtikelGroupBox"));
    auto* ag = new QGridLayout(ArtikelGroupBox);
    ArtikelKodeEdit = new QLineEdit(ArtikelGroupBox);
    // The inherited pointer to the code field of the agreement; here that is the article number.
    kodeVeld_ = ArtikelKodeEdit;
    ArtikelKodeEdit->setObjectName(QStringLiteral("ArtikelKodeEdit"));
    // Nine digits keep the number within an int: 999999999 is below 2147483647.
    ArtikelKodeEdit->setMaxLength(9);
    ArtikelZoekenButton = rix::invoicing::ZoekKnop("ArtikelZoekenButton", ArtikelGroupBox);
    ArtikelOmschrijvingLabel =
        rix::invoicing::WaardeLabel("ArtikelOmschrijvingLabel", ArtikelGroupBox);
    ag->addWidget(new QLabel(QStringLiteral("Artikelnummer"), ArtikelGroupBox), 0, 0);
    ag->addWidget(ArtikelKodeEdit, 0, 1);
    ag->addWidget(ArtikelZoekenButton, 0, 2);
    ag->addWidget(ArtikelOmschrijvingLabel, 1, 1, 1, 2);
    Links->addWidget(ArtikelGroupBox);

    PrijsafspraakGroupBox = new QGroupBox(QStringLiteral("Prijsafspraak"), this);
    PrijsafspraakGroupBox->setObjectName(QStringLiteral("PrijsafspraakGroupBox"));
    auto* pg = new QGridLayout(PrijsafspraakGroupBox);
    PrijsRadioButton = new QRadioButton(QStringLiteral("Prijs"), PrijsafspraakGroupBox);
    PrijsRadioButton->setObjectName(QStringLiteral("PrijsRadioButton"));
    KortingRadioButton = new QRadioButton(QStringLiteral("% Korting"), PrijsafspraakGroupBox);
    KortingRadioButton->setObjectName(QStringLiteral("KortingRadioButton"));
    PrijsEdit = new QLineEdit(PrijsafspraakGroupBox);
    PrijsEdit->setObjectName(QStringLiteral("PrijsEdit"));
    KortingEdit = new QLineEdit(PrijsafspraakGroupBox);
    KortingEdit->setObjectName(QStringLiteral("KortingEdit"));
    rix::ui::setKeyFilter(PrijsEdit, rix::ui::KeyFilter::Decimal);
    rix::ui::setKeyFilter(KortingEdit, rix::ui::KeyFilter::Decimal);
    pg->addWidget(PrijsRadioButton, 0, 0);
    pg->addWidget(PrijsEdit, 0, 1);
    pg->addWidget(KortingRadioButton, 1, 0);
    pg->addWidget(KortingEdit, 1, 1);
    Links->addWidget(PrijsafspraakGroupBox);

    auto* paneel = new QWidget(this);
    paneel->setObjectName(QStringLiteral("BerekeningPanel"));
    auto* bp = new QGridLayout(paneel);
    StandaardPrijsLabel = rix::invoicing::WaardeLabel("StandaardPrijsLabel", paneel);
    NieuwePrijsLabel = rix::invoicing::WaardeLabel("NieuwePrijsLabel", paneel);
    VerschilLabel = rix::invoicing::WaardeLabel("VerschilLabel", paneel);
    bp->addWidget(new QLabel(QStringLiteral("Standaard prijs"), paneel), 0, 0);
    bp->addWidget(StandaardPrijsLabel, 0, 1);
    bp->addWidget(new QLabel(QStringLiteral("Nieuwe prijs"), paneel), 1, 0);
    bp->addWidget(NieuwePrijsLabel, 1, 1);
    bp->addWidget(new QLabel(QStringLiteral("Verschil"), paneel), 2, 0);
    bp->addWidget(VerschilLabel, 2, 1);
    Links->addWidget(paneel);

    // Made before BouwAf, which gets it in its list of extra buttons.
    AfdrukkenBitBtn = Knop("AfdrukkenBitBtn", "A&fdrukken lijst");

    // The agreements and the articles stay open while the window is.
    BouwAf(Hoofddatamodule->DebiteurenKortingPerArtikelDS, {Hoofddatamodule->ArtikelTabel},
           {AfdrukkenBitBtn});

    connect(ArtikelKodeEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ArtikelKodeEdit, [this] { ArtikelKodeEditChange(); }); });
    connect(PrijsEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(PrijsEdit, [this] { PrijsEditChange(); }); });
    connect(KortingEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(KortingEdit, [this] { KortingEditChange(); }); });
    // clicked and not toggled: it does not fire on setChecked, so zetOptie can switch the buttons
    // without coming back through OptieClick.
    for (QRadioButton* r : {PrijsRadioButton, KortingRadioButton})
        connect(r, &QRadioButton::clicked, this,
                [this, r] { rix::ui::guarded(r, [this] { OptieClick(); }); });
    connect(ArtikelZoekenButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(ArtikelZoekenButton, [this] { ArtikelZoekenButtonClick(); });
    });
    connect(AfdrukkenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfdrukkenBitBtn, [this] { AfdrukkenBitBtnClick(); }); });
    rix::ui::onExit(DebiteurNummerEdit, [this] { DebiteurNummerEditExit(); });
    rix::ui::onExit(ArtikelKodeEdit, [this] { ArtikelKodeEditExit(); });
    rix::ui::onExit(PrijsEdit, [this] { PrijsEditExit(); });

    // Needed before ToonRij, which reaches ModeChanged only through an emptied screen or an
    // article number that really changes.
    ModeChanged();
    ToonRij();
    resize(620, 460);
}

TOnderhoudKortingPerKlantPerArtikelForm::~TOnderhoudKortingPerKlantPerArtikelForm() = default;

// Sets which fields are open, from the mode, vastgezet_ and standaard_. Whoever changes one of
// these has to see to it that this runs afterwards.
void TOnderhoudKortingPerKlantPerArtikelForm::ModeChanged()
{
    const bool bewerken = editing();
    // In browse the debtor and article fields find agreements; in a change they are locked.
    const bool sleutelsOpen =
        mode() == EditMode::Browse || (mode() == EditMode::New && !vastgezet_);
    // The casts give the list one element type; a range-for over a braced list does not compile
    // with differing pointer types.
    for (QWidget* w :
         {static_cast<QWidget*>(DebiteurNummerEdit), static_cast<QWidget*>(DebiteurZoekenButton),
          static_cast<QWidget*>(ArtikelKodeEdit), static_cast<QWidget*>(ArtikelZoekenButton)})
        w->setEnabled(sleutelsOpen);
    // A value in standaard_ means the article exists. A known article without a sales price has
    // 0.0 there and still opens the box; an unknown number keeps it closed.
    PrijsafspraakGroupBox->setEnabled(bewerken && standaard_.has_value());
}

// Empties the screen and returns to the price option, without moving the table.
void TOnderhoudKortingPerKlantPerArtikelForm::leegScherm()
{
    vullen_ = true;
    // an edit being typed into keeps its cursor
    if (!debiteurTekst().isEmpty())
        DebiteurNummerEdit->setText(QString());
    ArtikelKodeEdit->setText(QString());
    PrijsEdit->setText(QString());
    KortingEdit->setText(QString());
    vullen_ = false;
    NaamLabel->clear();
    AdresLabel->clear();
    PlaatsLabel->clear();
    ArtikelOmschrijvingLabel->clear();
    // Cleared after the edits, because the price and discount handlers do not test vullen_ and
    // update the panel while their fields are being emptied. The reset must also precede
    // ModeChanged below, which closes the price box on it.
    standaard_.reset();
    StandaardPrijsLabel->clear();
    NieuwePrijsLabel->clear();
    VerschilLabel->clear();
    zetOptie(true);
    ModeChanged();
}

// Shows the table's current row. A closed or empty table gives an empty screen.
void TOnderhoudKortingPerKlantPerArtikelForm::ToonRij()
{
    if (!Tabel->Active() || Tabel->IsEmpty()) {
        leegScherm();
        return;
    }
    // Keeps the debtor and article handlers from searching halfway through. A search on the debtor
    // alone could move the table, and the remaining fields would then come from another row.
    vullen_ = true;
    DebiteurNummerEdit->setText(Tabel->FieldByName(QStringLiteral("DebiteurNummer"))->AsString());
    ArtikelKodeEdit->setText(Tabel->FieldByName(QStringLiteral("ArtikelKode"))->AsString());
    const rix::db::Field* prijs = Tabel->FieldByName(QStringLiteral("Prijs"));
    const rix::db::Field* korting = Tabel->FieldByName(QStringLiteral("Korting"));
    // Null becomes an empty text and not 0, because the choice of option below depends on that
    // difference.
    PrijsEdit->setText(prijs->IsNull() ? QString() : rix::sys::floatToStr(prijs->AsFloat()));
    KortingEdit->setText(korting->IsNull() ? QString() : rix::sys::floatToStr(korting->AsFloat()));
    // A stored price selects the price option, even a price of 0, whose text is not empty; a row
    // without one selects the discount. It has to run while vullen_ is up: zetOptie then leaves
    // both texts as read from the row instead of emptying the kind not chosen.
    zetOptie(!PrijsEdit->text().isEmpty());
    vullen_ = false;
    // The panel was already updated during the fill, but with the option of the previous row; this
    // settles it with the option of this one.
    toonPaneel();
}

// In browse, goes to a row of the typed debtor. In the other modes, and while code fills the
// fields, it just shows the debtor's details.
void TOnderhoudKortingPerKlantPerArtikelForm::DebiteurNummerEditChange()
{
    toonDebiteur();
    if (vullen_ || mode() != EditMode::Browse)
        return;
    if (debiteurTekst().isEmpty()) {
        leegScherm();
        return;
    }
    const std::optional<int> nr = rix::sys::tryStrToInt(debiteurTekst());
    // Searches on the debtor alone, so any of the debtor's agreements may come up; typing an
    // article number then narrows it to the pair.
    if (nr && Tabel->Locate(QStringLiteral("DebiteurNummer"), *nr)) {
        ToonRij();
        return;
    }
    // No agreement for this debtor: the article and values of the row shown before must not remain
    // beside the new number.
    vullen_ = true;
    ArtikelKodeEdit->setText(QString());
    PrijsEdit->setText(QString());
    KortingEdit->setText(QString());
    vullen_ = false;
    // Called directly because an article edit that was already empty emits no signal.
    ArtikelKodeEditChange();
    zetOptie(true);
}

// Ends a new entry when the debtor number yields no name. An empty number may be left without a
// message, and browse is exempt because numbers are merely searched there.
void TOnderhoudKortingPerKlantPerArtikelForm::DebiteurNummerEditExit()
{
    if (mode() != EditMode::New || debiteurTekst().isEmpty() || !NaamLabel->text().isEmpty())
        return;
    MessageDlg(QStringLiteral("Er bestaat geen debiteur met debiteurnummer ") + debiteurTekst() +
                   QStringLiteral(" ."),
               MsgType::Information);
    CancelClick();
}

// Looks up the article and its standard price, then in browse moves the table to the pair of
// debtor and article. standaard_ has three outcomes: no value for an unknown article, 0.0 for a
// known one without a price, otherwise the sales price.
void TOnderhoudKortingPerKlantPerArtikelForm::ArtikelKodeEditChange()
{
    const std::optional<int> kode = rix::sys::tryStrToInt(ArtikelKodeEdit->text().trimmed());
    // Reset before the lookup, so that a number that is not found does not keep the price of the
    // article before it.
    standaard_.reset();
    ArtikelOmschrijvingLabel->clear();
    if (kode) {
        const QVariant omschrijving = Tabel->GetDatabase()->SelectValue(
            QStringLiteral("SELECT Omschrijving FROM art WHERE Kode = ?"), {*kode});
        if (omschrijving.isValid()) {
            ArtikelOmschrijvingLabel->setText(omschrijving.toString());
            const QVariant prijs = Tabel->GetDatabase()->SelectValue(
                QStringLiteral("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = ?"), {*kode});
            // isNull covers both an article without a row in AanvArt and a row whose price is
            // null, as an invalid QVariant counts as null too.
            standaard_ = prijs.isNull() ? 0.0 : prijs.toDouble();
        }
    }
    // After standaard_ is settled, since the price box opens or closes on it.
    ModeChanged();
    // The test on vullen_ stands here and not at the top: a number filled in by code also needs
    // its description and standard price, but must not move the table.
    if (!vullen_ && mode() == EditMode::Browse && kode && !debiteurTekst().isEmpty()) {
        const std::optional<int> nr = rix::sys::tryStrToInt(debiteurTekst());
        if (nr && Tabel->Locate(QStringLiteral("DebiteurNummer;ArtikelKode"), {*nr, *kode})) {
            ToonRij();
            return;
        }
        // The pair has no agreement. Both keys stay, so that ChangeClick can offer to add one; the
        // values shown belonged to another row.
        vullen_ = true;
        PrijsEdit->setText(QString());
        KortingEdit->setText(QString());
        vullen_ = false;
    }
    toonPaneel();
}

// In a new entry, moves on to the chosen value once the article is known. With an unknown article
// the price box is closed and the focus goes where the user sent it.
void TOnderhoudKortingPerKlantPerArtikelForm::ArtikelKodeEditExit()
{
    if (mode() == EditMode::New && PrijsafspraakGroupBox->isEnabled())
        focusOpWaarde();
}

// Refreshes the comparison from the standard price, the chosen option and both texts. When Paneel
// gives no result the labels keep their text, which is why leegScherm clears them itself.
void TOnderhoudKortingPerKlantPerArtikelForm::toonPaneel()
{
    const auto p = PrijsafspraakRegels::Paneel(standaard_, PrijsRadioButton->isChecked(),
                                               PrijsEdit->text(), KortingEdit->text());
    if (!p)
        return;
    StandaardPrijsLabel->setText(p->Standaard);
    NieuwePrijsLabel->setText(p->Nieuw);
    VerschilLabel->setText(p->Verschil);
}

// Cleans the typed price and refreshes the panel. It tests neither vullen_ nor the mode, so prices
// read from the table reach the panel too.
void TOnderhoudKortingPerKlantPerArtikelForm::PrijsEditChange()
{
    const QString t = rix::invoicing::GetalTekst(PrijsEdit->text());
    if (t != PrijsEdit->text()) {
        // The nested call finds a clean text and updates the panel, so this pass can stop. That
        // ends only if GetalTekst leaves its own result unchanged.
        PrijsEdit->setText(t); // comes back here
        return;
    }
    toonPaneel();
}

// Done on leaving, as PrijsEditChange runs on each keystroke and would rewrite a number still
// being typed. The result passes through PrijsEditChange again, so GetalTekst has to accept it.
void TOnderhoudKortingPerKlantPerArtikelForm::PrijsEditExit()
{
    PrijsEdit->setText(rix::invoicing::MetTweeDecimalen(PrijsEdit->text()));
}

// Works as PrijsEditChange does, for the discount; no formatting follows on leaving this field.
void TOnderhoudKortingPerKlantPerArtikelForm::KortingEditChange()
{
    const QString t = rix::invoicing::GetalTekst(KortingEdit->text());
    if (t != KortingEdit->text()) {
        KortingEdit->setText(t);
        return;
    }
    toonPaneel();
}

// Switches between price and discount. With 12,50 in the price, a click on the discount empties
// the price and opens the discount edit. Called from ToonRij, it switches the buttons and edits
// but empties nothing.
void TOnderhoudKortingPerKlantPerArtikelForm::zetOptie(bool prijs)
{
    // The caller's state is remembered because ToonRij calls this with vullen_ already up, and
    // that state decides below whether anything is emptied.
    const bool was = vullen_;
    vullen_ = true;
    PrijsRadioButton->setChecked(prijs);
    KortingRadioButton->setChecked(!prijs);
    // the kind not chosen is emptied, so it is stored empty
    if (prijs && !was)
        KortingEdit->clear();
    if (!prijs && !was)
        PrijsEdit->clear();
    PrijsEdit->setEnabled(prijs);
    KortingEdit->setEnabled(!prijs);
    // Put back to what it was and not simply to false, so that a caller still filling keeps its
    // protection.
    vullen_ = was;
}

// The radio button has already switched when clicked arrives, so isChecked gives the new choice.
// The panel follows after zetOptie has emptied the other value.
void TOnderhoudKortingPerKlantPerArtikelForm::OptieClick()
{
    zetOptie(PrijsRadioButton->isChecked());
    toonPaneel();
    if (editing())
        focusOpWaarde();
}

// Relies on zetOptie having enabled the edit of the chosen option; the other one is disabled and
// would not take the focus.
void TOnderhoudKortingPerKlantPerArtikelForm::focusOpWaarde()
{
    (PrijsRadioButton->isChecked() ? PrijsEdit : KortingEdit)->setFocus();
}

// Filling in the number runs the debtor handler: in browse that also goes to one of the debtor's
// agreements, in a new entry it shows the details.
void TOnderhoudKortingPerKlantPerArtikelForm::DebiteurZoekenButtonClick()
{
    auto* z = new TZoekenDebiteurenForm(this);
    z->exec();
    if (z->Geselecteerd)
        DebiteurNummerEdit->setText(QString::number(z->Debiteurnummer));
}

// Takes the article number from the general search dialog. The condition on Aktief drops articles
// without a row in aanvart, despite the left join, because a null never equals 'J'. Such a number
// can still be typed by hand: the article handler asks for a row in art and nothing more.
void TOnderhoudKortingPerKlantPerArtikelForm::ArtikelZoekenButtonClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken artikelen"), QStringLiteral("Rix"),
              QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                             "aanvart.Fabrikant as Merk, art.Zoekkode as Zoekkode From art.db art "
                             "left join aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                             "UPPER(aanvart.Aktief)='J' Order by Omschrijving"),
              {}, QStringLiteral("Zoekkode"), QStringLiteral("Kode"), ArtikelKodeEdit->text(), {},
              {80, 150, 100, 80}, false, kode);
    // An empty code means nothing was chosen; the field keeps what it had.
    if (kode.isEmpty())
        return;
    ArtikelKodeEdit->setText(kode);
    if (editing())
        focusOpWaarde();
}

// The row on which the dialog leaves the table is shown, whether or not something was chosen.
void TOnderhoudKortingPerKlantPerArtikelForm::SearchClick()
{
    auto* z = new TZoekenKortingPerKlantPerArtikelForm(this);
    z->exec();
    ToonRij();
}

// Starts a new entry, carrying over the debtor, the article or both from the screen. The row
// itself is inserted by Opslaan on saving.
void TOnderhoudKortingPerKlantPerArtikelForm::nieuw(bool debiteurVast, bool artikelVast)
{
    // Read before leegScherm empties the edits.
    const QString debiteur = debiteurTekst();
    const QString artikel = ArtikelKodeEdit->text();
    // Set before the mode changes, as ModeChanged reads it. The keys are locked when both are
    // given; with the debtor alone both stay open, because the article still has to be typed.
    vastgezet_ = debiteurVast && artikelVast;
    setMode(EditMode::New);
    leegScherm();
    vullen_ = true;
    if (debiteurVast)
        DebiteurNummerEdit->setText(debiteur);
    if (artikelVast)
        ArtikelKodeEdit->setText(artikel);
    vullen_ = false;
    // Finds the standard price of the article carried over and opens the price box if it exists.
    // The mode is New, so it does not search for an agreement.
    ArtikelKodeEditChange();
}

void TOnderhoudKortingPerKlantPerArtikelForm::InsertClick()
{
    nieuw(false, false);
    DebiteurNummerEdit->setFocus();
}

// Changes the agreement of the debtor and article on screen, or starts a new one. An empty article
// leads to a new entry for the debtor, an existing pair to a change, and any other input to the
// question whether to add it.
void TOnderhoudKortingPerKlantPerArtikelForm::ChangeClick()
{
    const std::optional<int> debnr = rix::sys::tryStrToInt(debiteurTekst());
    const std::optional<int> artikel = rix::sys::tryStrToInt(ArtikelKodeEdit->text().trimmed());
    if (ArtikelKodeEdit->text().trimmed().isEmpty()) {
        const bool heeftAfspraken =
            debnr && Tabel->GetDatabase()
                         ->SelectValue(QStringLiteral("SELECT DebiteurNummer FROM debkrtar "
                                                      "WHERE DebiteurNummer = ?"),
                                       {*debnr})
                         .isValid();
        // A debtor with agreements gets a new one for another article without a question.
        if (!heeftAfspraken &&
            MessageDlg(QStringLiteral("Deze debiteur komt nog niet voor in de korting per artikel "
                                      "tabel.\r\rAls u voor deze debiteur een korting wilt "
                                      "opgeven \rmoet u deze toevoegen.\r\rWilt u deze nu "
                                      "toevoegen?"),
                       MsgType::Information, Buttons::YesNo) != Button::Yes)
            return;
        // Keeps the debtor but does not lock it, so it can still be corrected in this new entry.
        nieuw(true, false);
        ArtikelKodeEdit->setFocus();
        return;
    }
    if (debnr && artikel &&
        Tabel->Locate(QStringLiteral("DebiteurNummer;ArtikelKode"), {*debnr, *artikel})) {
        ToonRij();
        // Raised before the lock is asked for, and lowered again when Edit fails, so that the flag
        // does not outlast a change that never began. The mode is then still browse.
        vastgezet_ = true;
        try {
            Tabel->Edit(); // takes the row's lock
        } catch (...) {
            vastgezet_ = false;
            throw;
        }
        // Opens the price box; the focus has to wait for that, as a disabled edit refuses it.
        setMode(EditMode::Change);
        focusOpWaarde();
        return;
    }
    if (MessageDlg(QStringLiteral("Voor deze debiteur komt korting op het artikel ") +
                       ArtikelOmschrijvingLabel->text() +
                       QStringLiteral(" nog niet voor in de korting per artikel tabel.\r\rAls u "
                                      "voor deze artikel een korting wilt opgeven \rmoet u deze "
                                      "toevoegen.\r\rWilt u deze nu toevoegen?"),
                   MsgType::Information, Buttons::YesNo) != Button::Yes)
        return;
    // Both keys come from the screen and are locked, leaving just the value to fill in.
    nieuw(true, true);
    focusOpWaarde();
}

// Checks the texts, writes the agreement and returns to browse. After a refusal or a failed write,
// the mode, the locked keys and the typed values stay.
void TOnderhoudKortingPerKlantPerArtikelForm::SaveClick()
{
    if (!editing())
        return;
    // Filled by position, so the order has to follow the fields of Invoer: debtor, article, price
    // chosen, price, discount, new.
    PrijsafspraakRegels::Invoer invoer{
        debiteurTekst(),   ArtikelKodeEdit->text(), PrijsRadioButton->isChecked(),
        PrijsEdit->text(), KortingEdit->text(),     mode() == EditMode::New};
    const auto u = PrijsafspraakRegels::Controleer(*Tabel->GetDatabase(), invoer);
    if (!u.ok()) {
        MessageDlg(u.Melding, MsgType::Information);
        using V = PrijsafspraakRegels::Veld;
        switch (u.Focus) {
        case V::Debiteur:
            DebiteurNummerEdit->setFocus();
            break;
        case V::Artikel:
            ArtikelKodeEdit->setFocus();
            break;
        case V::Prijs:
            PrijsEdit->setFocus();
            break;
        case V::Korting:
            KortingEdit->setFocus();
            break;
        case V::Geen:
            break;
        }
        return;
    }
    // After the checks, so that a refused save leaves the row in edit as ChangeClick put it.
    if (mode() == EditMode::Change && Tabel->State() == rix::db::DataSetState::Edit)
        Tabel->Cancel(); // the rule rewrites the row itself
    try {
        PrijsafspraakRegels::Opslaan(*Tabel, invoer);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const std::exception& fout) {
        // The typed values stay for a correction or a cancel.
        MessageDlg(QString::fromUtf8(fout.what()), MsgType::Error);
        // Takes the row into edit again to match Change mode, which is still on, so that the next
        // save or cancel finds the state it expects.
        if (mode() == EditMode::Change)
            Tabel->Edit();
        return;
    }
    // Lowered before the mode changes, so that a later ModeChanged does not work with a lock from
    // this entry.
    vastgezet_ = false;
    setMode(EditMode::Browse);
    ToonRij();
    DebiteurNummerEdit->setFocus();
}

// Drops the entry and shows the table's row again. DebiteurNummerEditExit also comes here when the
// debtor of a new entry is unknown.
void TOnderhoudKortingPerKlantPerArtikelForm::CancelClick()
{
    if (!editing())
        return;
    vastgezet_ = false;
    cancelEdit();
    ToonRij();
    DebiteurNummerEdit->setFocus();
    DebiteurNummerEdit->selectAll();
}

// Removes the table's current agreement after a question, then shows the first one left, or an
// empty screen when there is none.
void TOnderhoudKortingPerKlantPerArtikelForm::DeleteClick()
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
    if (!Tabel->IsEmpty())
        Tabel->First();
    ToonRij();
}

// The list is built from the database before the preview opens, so a value typed but not yet saved
// is not on it.
void TOnderhoudKortingPerKlantPerArtikelForm::AfdrukkenBitBtnClick()
{
    // Previewed only; the preview offers printing.
    auto doc = std::make_shared<const rix::report::PageDocument>(
        rix::invoicing::prijsafsprakenLijst(*Tabel->GetDatabase()));
    rix::report::previewDocument(
        doc, rix::report::printOptionsForGroup(QStringLiteral("DiversenOverzichtenFakturering")),
        QStringLiteral("Prijsafspraken per debiteur per artikel"));
}

// An entry under way is cancelled while its table is still open; closing the tables comes after
// that.
void TOnderhoudKortingPerKlantPerArtikelForm::FormClose(rix::ui::CloseAction& action)
{
    if (editing()) {
        vastgezet_ = false;
        cancelEdit();
    }
    sluitTabellen();
    action = rix::ui::CloseAction::Free;
}

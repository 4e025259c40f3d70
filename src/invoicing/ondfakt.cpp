/*
 * Lets the user browse, enter, change and delete invoices on one screen. The header and lines
 * being shown live in opslag_; the widgets are only a view of them, filled by toon() after a read,
 * a new invoice, a cancel or a debtor change. Edits go the other way: the field and line handlers
 * write to opslag_, directly or through the rules in invoer_, and do so only while bewerken() is
 * true. Opslaan then writes the whole invoice and toonNummer reads it back. The base form calls
 * the regel... handlers as the user moves and types in the line window.
 */
#include "invoicing/ondfakt.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "invoicing/orderstatus.h"
#include "invoicing/zkntkst.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::dialogs::AlsGeld;
using rix::dialogs::LeegVeld;
using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;
using namespace rix::dialogs::regelveld;

using rix::invoicing::FactuurInvoer;
using rix::invoicing::OrderGeweigerd;
using rix::invoicing::OrderOpslag;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudFactuurForm* OnderhoudFactuurForm = nullptr;

namespace
{

const QString Zending = QStringLiteral("ZendingNummer");
const QString ArtAlpha = QStringLiteral("ArtNrAlpha");

// Sets what differs from the standard order entry; the constructor hands the result to the base
// form before any widget of this form exists.
rix::dialogs::OrderInvoerInstelling ondfaktInstelling()
{
    rix::dialogs::OrderInvoerInstelling o;
    rix::dialogs::ZetKnopHints(o, rix::dialogs::KnopHints::Order);
    o.eerste.naam.clear();
    o.laatste.naam.clear();
    o.tabel = QStringLiteral("facthfd");
    return o;
}
} // namespace

// Hoofddatamodule and its RixDatabase must exist before this form is made, since opslag_ takes the
// database in the initialiser list. The widgets come next, and the first browse is last because
// toon() writes to nearly all of them.
TOnderhoudFactuurForm::TOnderhoudFactuurForm(QWidget* parent)
    : TOrderInvoerForm(ondfaktInstelling(), parent),
      opslag_(std::make_unique<OrderOpslag>(*Hoofddatamodule->RixDatabase)),
      invoer_(std::make_unique<FactuurInvoer>(*opslag_))
{
    setObjectName(QStringLiteral("OnderhoudFactuurForm"));
    setWindowTitle(QStringLiteral("Invoeren van facturen"));
    setCloseBox(false);
    auto* hoofd = new QVBoxLayout(this);
    KopPanel = new QWidget(this);
    KopPanel->setObjectName(QStringLiteral("KopPanel"));
    auto* velden = new QFormLayout(KopPanel);
    NummerEdit = maakNummerVeld(KopPanel);
    velden->addRow(QStringLiteral("Ordernummer"), NummerEdit);
    OrderdatumEdit = new rix::ui::DateEdit(KopPanel);
    OrderdatumEdit->setObjectName(QStringLiteral("OrderdatumEdit"));
    velden->addRow(QStringLiteral("Orderdatum"), OrderdatumEdit);
    DebiteurEdit = maakDebiteurVeld(KopPanel);
    DebiteurZoekBitBtn =
        maakZoekKnop(this, "DebiteurZoekBitBtn", QStringLiteral("Een debiteur zoeken"));
    auto* deb = new QHBoxLayout;
    deb->addWidget(DebiteurEdit);
    deb->addWidget(DebiteurZoekBitBtn);
    velden->addRow(QStringLiteral("Debiteur"), deb);
    AdresLabel = new QLabel(KopPanel);
    AdresLabel->setObjectName(QStringLiteral("AdresLabel"));
    velden->addRow(QString(), AdresLabel);
    ValutaComboBox = new QComboBox(KopPanel);
    ValutaComboBox->setObjectName(QStringLiteral("ValutaComboBox"));
    velden->addRow(QStringLiteral("Valuta"), ValutaComboBox);
    TaalComboBox = new QComboBox(KopPanel);
    TaalComboBox->setObjectName(QStringLiteral("TaalComboBox"));
    TaalComboBox->addItems({QStringLiteral("Ned"), QStringLiteral("Eng")});
    velden->addRow(QStringLiteral("Taal"), TaalComboBox);
    hoofd->addWidget(KopPanel);
    AlleFacturenCheckBox = new QCheckBox(QStringLiteral("Alle facturen laten zien"), this);
    AlleFacturenCheckBox->setObjectName(QStringLiteral("AlleFacturenCheckBox"));
    hoofd->addWidget(AlleFacturenCheckBox);

    maakRegelVenster(this, [](rix::ui::OrderRegelVenster* venster) {
        using rix::ui::KeyFilter;
        using rix::ui::RegelKolom;
        venster->setKolommen(
            {RegelKolom{Zending, QStringLiteral("Zend\nnr"), 40, false, KeyFilter::None, 3},
             RegelKolom{ArtAlpha, QStringLiteral("Artikel\nnr"), 80, false, KeyFilter::None, 8},
             RegelKolom{Omschrijving, QStringLiteral("Artikel omschrijving"), 220},
             RegelKolom{Prijs, QStringLiteral("Prijs"), 90, false, KeyFilter::Decimal},
             RegelKolom{Aantal, QStringLiteral("Aantal"), 70, false, KeyFilter::Decimal},
             RegelKolom{Korting, QStringLiteral("Kortings\n%"), 60, false, KeyFilter::Decimal}},
            0);
        venster->setHomeEndVenster(true);
        // Window rows count from 1 to Rijen inclusive, not from 0.
        for (int r = 1; r <= rix::ui::OrderRegelVenster::Rijen; ++r)
            venster->Edit(r, Zending)->setToolTip(QStringLiteral("Type 'T' voor een tekst regel"));
    });
    hoofd->addWidget(RegelVenster, 1);

    hoofd->addLayout(maakRegelKnoppen(this));
    hoofd->addLayout(maakTotaalBalk(this, QString(), QString()));
    maakKnoppen(this);
    hoofd->addLayout(knoppenRij());
    connect(DebiteurZoekBitBtn, &QPushButton::clicked, this, [this] {
        rix::ui::guarded(DebiteurZoekBitBtn, [this] { DebiteurZoekBitBtnClick(); });
    });
    // Ticking or unticking changes which invoices bladerVoorwaarde lets through, so the one on
    // screen may fall outside the selection; browsing to the last one puts it right.
    connect(AlleFacturenCheckBox, &QCheckBox::toggled, this, [this] { blader(Richting::Laatste); });
    rix::ui::onExit(DebiteurEdit, [this] { DebiteurEditExit(); });
    // Only a complete date is stored. An emptied or unreadable field leaves the FactuurDatum in
    // the header as it was.
    rix::ui::onExit(OrderdatumEdit, [this] {
        if (bewerken() && OrderdatumEdit->date())
            opslag_->ZetKop(QStringLiteral("FactuurDatum"), *OrderdatumEdit->date());
    });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so toon()
    // can set the box without writing the currency back and fetching its rates again.
    connect(ValutaComboBox, &QComboBox::activated, this, [this] {
        rix::ui::guarded(this, [this] {
            if (bewerken())
                invoer_->ZetValuta(ValutaComboBox->currentData().toInt());
        });
    });
    connect(TaalComboBox, &QComboBox::activated, this, [this] {
        if (bewerken())
            opslag_->ZetKop(QStringLiteral("TaalKode"), TaalComboBox->currentText());
    });

    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    rix::db::Statement valuta(db,
                              QStringLiteral("SELECT Kode, Omschrijving FROM valuta ORDER BY Kode"),
                              QStringLiteral("valuta"));
    // The code is stored as item data next to the text, so code 1 with description "Euro" shows as
    // "1 Euro" and still gives 1 to ZetValuta. The list has to be filled before the first browse,
    // because toon() finds the invoice's currency by that item data.
    for (valuta.exec(); valuta.next();)
        ValutaComboBox->addItem(valuta.value(0).toString() + QStringLiteral(" ") +
                                    valuta.value(1).toString(),
                                valuta.value(0));
    zetKopPanelen({KopPanel});
    zetDebiteurVeld(DebiteurEdit);
    blader(Richting::Laatste);
}

TOnderhoudFactuurForm::~TOnderhoudFactuurForm() = default;

// True for a new invoice as well as for an existing one being changed. The handlers that write to
// opslag_ test this first, so browsing never alters the header or lines.
bool TOnderhoudFactuurForm::bewerken() const
{
    return opslag_->toestand() != OrderOpslag::Toestand::Bladeren;
}

// Taken from the header in memory, so it is as recent as the last read of the invoice.
int TOnderhoudFactuurForm::status() const
{
    return rix::invoicing::OrderStatus::Waarde(opslag_->Kop().value("Status"));
}

// The line window goes back to the first line before toon() draws it; otherwise a short invoice
// could appear scrolled to where the previous, longer one was left.
void TOnderhoudFactuurForm::toonNummer(qint64 nummer)
{
    opslag_->Lees(nummer);
    RegelVenster->NaarEersteRegel();
    toon();
}

// The result is a piece of SQL condition, so "everything" has to be a condition that is true for
// every row rather than an empty text.
QString TOnderhoudFactuurForm::bladerVoorwaarde() const
{
    return AlleFacturenCheckBox->isChecked() ? QStringLiteral("1 = 1")
                                             : TOrderInvoerForm::bladerVoorwaarde();
}

void TOnderhoudFactuurForm::opslagAnnuleren()
{
    opslag_->Annuleren();
}

void TOnderhoudFactuurForm::regelTeken(int, const QString& veld, QChar& ch)
{
    // a full stop is a decimal comma outside the text, the code and the description
    if (ch == u'.' && veld != Tekst && veld != ArtAlpha && veld != Omschrijving)
        ch = u',';
}

// Only the display is made here; the stored value keeps its own type and precision. Shipment
// number 7 shows as "007", while 1234 stays "1234" because 3 is a minimum width. Prices show three
// decimals and the discount two, but the quantity shows just the decimals it has.
QString TOnderhoudFactuurForm::celTekst(int regel, const QString& veld) const
{
    const QVariant v = celWaarde(regel, veld);
    if (LeegVeld(v))
        return {};
    if (veld == Zending)
        return QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0'));
    if (veld == Prijs)
        return rix::sys::formatMoney(QStringLiteral("#,###,###,##0.000"), AlsGeld(v));
    if (veld == Korting)
        return rix::sys::formatFloat(QStringLiteral("0.00"), v.toDouble());
    if (veld == Aantal)
        return rix::sys::floatToStr(v.toDouble());
    return v.toString();
}

// Description, price and quantity open once the line has a shipment number or an article code. The
// discount also needs a header discount of zero: with 5% on the header RegelVerlaten puts 5 on the
// line, so anything typed there would be overwritten. The other columns are always open, otherwise
// a blank line could not be started.
bool TOnderhoudFactuurForm::kolomAan(int regel, const QString& veld) const
{
    if (veld == Omschrijving || veld == Prijs || veld == Aantal)
        return invoer_->ArtikelVeldAan(regel);
    if (veld == Korting)
        return invoer_->ArtikelVeldAan(regel) && invoer_->KortingAan();
    return true;
}

void TOnderhoudFactuurForm::berekenTotaal()
{
    TotaalLabel->setText(
        rix::sys::formatMoney(QStringLiteral("#,##0.00"), opslag_->BerekenOrderTotaal()));
}

// Brings the whole screen in line with opslag_. A currency or language that is not in its list
// gives index -1, which leaves the box without a choice instead of showing the previous invoice's.
// The mode is set before the lines are redrawn, and the total comes last.
void TOnderhoudFactuurForm::toon()
{
    const auto& k = opslag_->Kop();
    ToonNummerEnDebiteur(k, NummerEdit, DebiteurEdit);
    ToonDatum(OrderdatumEdit, k.value("FactuurDatum"));
    AdresLabel->setText(QStringList{k.value("DebiteurNaam").toString(),
                                    k.value("DebiteurAdres").toString(),
                                    k.value("DebiteurPostKode").toString() + QStringLiteral(" ") +
                                        k.value("DebiteurPlaats").toString(),
                                    k.value("DebiteurLandOmsch").toString()}
                            .join(u'\n'));
    ValutaComboBox->setCurrentIndex(ValutaComboBox->findData(k.value("ValutaKode").toInt()));
    TaalComboBox->setCurrentIndex(TaalComboBox->findText(k.value("TaalKode").toString()));
    naarStaat();
    RegelVenster->Vernieuw();
    berekenTotaal();
}

// The third argument tells whether there is an invoice in memory at all; after browsing an empty
// table the header is empty.
void TOnderhoudFactuurForm::naarStaat()
{
    const bool b = bewerken();
    zetModus(b, b, !opslag_->Kop().isEmpty());
}

// The box browses as soon as it is toggled, so it is hidden during editing: a click would
// otherwise move to another invoice in the middle of the entry.
void TOnderhoudFactuurForm::kopGewisseld(bool bewerk)
{
    AlleFacturenCheckBox->setVisible(!bewerk);
}

void TOnderhoudFactuurForm::NieuwBitBtnClick()
{
    const double hoog = rix::dialogs::BedrijfsTarief("BTWHoog");
    const double laag = rix::dialogs::BedrijfsTarief("BTWLaag");
    // If the box was ticked, this browses to the last invoice through the toggled signal. It
    // therefore has to come before Nieuw; afterwards the browse would cut across the invoice just
    // started.
    AlleFacturenCheckBox->setChecked(false);
    invoer_->Nieuw(hoog, laag);
    RegelnummerLabel->clear();
    RegelVenster->NaarEersteRegel();
    DebiteurEdit->clear();
    toon();
    // The focus goes to the debtor because regelEnter refuses the lines of a new invoice until one
    // is filled in.
    DebiteurEdit->setFocus();
}

void TOnderhoudFactuurForm::WijzigenBitBtnClick()
{
    if (opslag_->Kop().isEmpty()) {
        MessageDlg(QStringLiteral("Er zijn geen gegevens die gewijzigd kunnen worden!"),
                   MsgType::Warning);
        return;
    }
    // Status 2, the one this form saves with, can still be changed; from 3 on the invoice is
    // closed to editing. Testing it here gives the message without starting a change.
    if (status() >= 3) {
        MessageDlg(OrderOpslag::WijzigenGeweigerd, MsgType::Warning);
        return;
    }
    try {
        opslag_->BeginWijzigen(); // a held lock goes to the exception handler
    } catch (const OrderGeweigerd& e) {
        // The refusal carries its own message text. Nothing has been redrawn at this point, so the
        // screen stays in browse mode.
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    toon();
}

// The status is tested before the question is asked, so nobody confirms a deletion that is then
// turned down. Verwijderen can still refuse by itself with OrderGeweigerd, in which case the
// invoice stays on screen.
void TOnderhoudFactuurForm::VerwijderenBitBtnClick()
{
    if (status() >= 3) {
        MessageDlg(OrderOpslag::VerwijderenGeweigerd, MsgType::Warning);
        return;
    }
    if (!rix::dialogs::OrderVerwijderVraag())
        return;
    try {
        opslag_->Verwijderen();
    } catch (const OrderGeweigerd& e) {
        MessageDlg(e.code(), MsgType::Warning);
        return;
    }
    // The invoice on screen is gone, so another one has to take its place.
    blader(Richting::Laatste);
}

void TOnderhoudFactuurForm::OpslaanBitBtnClick()
{
    if (!bewerken())
        return;
    // The current line is closed first, and when that fails the save stops with the entry still
    // open.
    if (!verlaatRegel())
        return;
    // Stored again here, because a save can start without the date field having been left, in
    // which case its exit handler has not run.
    if (OrderdatumEdit->date())
        opslag_->ZetKop(QStringLiteral("FactuurDatum"), *OrderdatumEdit->date());
    OrderOpslag::Opgeslagen uit;
    // The helper runs the save and reports whether it went through; uit is filled inside the
    // lambda and has a meaning only after true. On a refusal the edit goes on with everything
    // typed still in memory.
    if (!Opgeslagen<OrderGeweigerd>([&] { uit = invoer_->Opslaan(); }))
        return;
    // Read back under the number the save returned, so the screen shows what was stored and not
    // what was typed.
    toonNummer(uit.nummer);
}

void TOnderhoudFactuurForm::AnnulerenBitBtnClick()
{
    // With an empty header after the cancel there is nothing to show, so the last invoice is
    // fetched. Otherwise toon() puts the header and lines that Annuleren leaves behind back on the
    // screen.
    opslag_->Annuleren();
    if (opslag_->Kop().isEmpty())
        blader(Richting::Laatste);
    else
        toon();
}

void TOnderhoudFactuurForm::DebiteurEditExit()
{
    if (!bewerken())
        return;
    const QString tekst = DebiteurEdit->text().trimmed();
    // With no debtor there is no debtor discount either. Setting it to 0 opens the discount column
    // of the lines again, through KortingAan.
    if (tekst.isEmpty()) {
        opslag_->ZetKop(QStringLiteral("KortingFactuur"), 0.0);
        return;
    }
    // Text that is not a number arrives as 0 and is looked up like any other number. When the
    // debtor is unknown the typed text stays and the focus returns to it; toon() is skipped, as it
    // would replace that text with the header's number.
    if (invoer_->ZetDebiteur(tekst.toInt()) != OrderOpslag::Uitslag::Goed) {
        MessageDlg(OrderOpslag::OnbekendeDebiteur, MsgType::Error);
        DebiteurEdit->setFocus();
        return;
    }
    toon();
}

void TOnderhoudFactuurForm::DebiteurZoekBitBtnClick()
{
    if (!bewerken())
        return;
    auto* z = new TZoekenDebiteurenForm(this);
    z->exec();
    if (z->Geselecteerd)
        DebiteurEdit->setText(QString::number(z->Debiteurnummer));
    // Setting the text from code is not the same as leaving the field, so the exit handling is
    // called by hand to fetch the debtor's data. It also runs when nothing was chosen, and then
    // handles the number already there.
    DebiteurEditExit();
}

// The search offers the same invoices as browsing does: with the box unticked only those with
// Status 2. When the user picks nothing, gekozen stays empty and the current invoice remains.
void TOnderhoudFactuurForm::ZoekenBitBtnClick()
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam, Status From facthfd.db Order by "
                             "Debiteurnaam"),
              AlleFacturenCheckBox->isChecked() ? rix::db::Filter()
                                                : (rix::db::F(QStringLiteral("Status")) == 2),
              ZoekVelden{QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam")},
              QStringLiteral("Nummer"), NummerEdit->text(), ZoekVelden{{}, {}}, {100, 250}, false,
              gekozen);
    if (!gekozen.isEmpty())
        toonNummer(gekozen.toLongLong());
}

void TOnderhoudFactuurForm::regelEnter(int regel, const QString& veld)
{
    if (!bewerken())
        return;
    // Currency, address and header discount come from the debtor, so a new invoice needs one
    // before its first line. An existing invoice being changed is not held to this.
    if (opslag_->toestand() == OrderOpslag::Toestand::Nieuw &&
        LeegVeld(opslag_->Kop().value("DebiteurNummer"))) {
        MessageDlg(FactuurInvoer::EerstDebiteur, MsgType::Information);
        DebiteurEdit->setFocus();
        return;
    }
    opslag_->Regel(regel);
    RegelnummerLabel->setText(QString::number(regel));
    (void)veld;
}

// regel is the line number within the invoice, rij the row of the window that shows it now.
// Refreshing goes by regel and moving the cursor by rij; mixing them up goes wrong once the window
// has scrolled.
void TOnderhoudFactuurForm::regelExit(int regel, const QString& veld)
{
    if (!bewerken() || !opslag_->HeeftRegel(regel))
        return;
    const int rij = rijVan(regel);
    if (veld == ArtAlpha) {
        const QString fout = invoer_->ArtikelVerlaten(regel);
        // The cursor goes back to the code and the rest is skipped, so a line with a refused
        // article does not get a VAT code or a new total here.
        if (!fout.isEmpty()) {
            MessageDlg(fout, MsgType::Error);
            RegelVenster->GaNaar(rij, ArtAlpha);
            return;
        }
    }
    // Must come before the TariefOntbreekt check further down: this call puts the article's
    // BTWKode on the line, and the check reads it there.
    invoer_->RegelVerlaten(regel);
    RegelVenster->VernieuwRegel(regel);
    berekenTotaal();
    // The run refuses it as well; said here, where the line is typed.
    if (veld == ArtAlpha)
        if (const QString w = invoer_->TariefOntbreekt(regel); !w.isEmpty())
            MessageDlg(w, MsgType::Warning);
}

void TOnderhoudFactuurForm::regelTekst(int regel, const QString& veld, const QString& tekst)
{
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == Zending) {
        // A "T" has turned the line into a text line, so other cells apply; the line is redrawn
        // first and then the cursor moves to its IsTekst cell.
        if (invoer_->ZendingGetypt(regel, tekst)) {
            RegelVenster->VernieuwRegel(regel);
            RegelVenster->GaNaar(rij, IsTekst);
        } else {
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    if (veld == ArtAlpha) {
        // The line is redrawn at each change of the code, because the description appears as soon
        // as the code matches an article and disappears when it no longer does.
        invoer_->ArtikelGetypt(regel, tekst);
        RegelVenster->VernieuwRegel(regel);
        return;
    }
    if (veld == Prijs) {
        // Text that is not an amount, such as an emptied cell, is stored as null and not as 0, so
        // the line does not count as priced at zero. Quantity and discount below work the same
        // way.
        const auto bedrag = rix::sys::parseAmount(tekst);
        opslag_->ZetRegel(regel, Prijs, bedrag ? QVariant::fromValue(*bedrag) : QVariant());
    } else if (veld == Aantal || veld == Korting) {
        const auto n = rix::sys::tryStrToFloat(tekst);
        opslag_->ZetRegel(regel, veld, n ? QVariant(*n) : QVariant());
    } else if (veld == Tekst) {
        opslag_->ZetRegel(regel, Tekst, tekst);
        // variant 1 completes the text from the standard text lines, the added part selected
        const bool wissen = laatsteToets_ == Qt::Key_Backspace || laatsteToets_ == Qt::Key_Delete;
        // After Backspace or Delete nothing is added; the part just removed would otherwise come
        // straight back and the text could not be shortened.
        if (VariantNummer == 1 && !wissen && !tekst.isEmpty()) {
            const QString aanvulling =
                FactuurInvoer::TekstAanvulling(*Hoofddatamodule->RixDatabase, tekst);
            // With "Lev" typed and "Levering" found, the cell gets the full text and the selection
            // starts at 3 with length 5. The next key typed replaces "ering", so the user can
            // simply type on. A line equal to the typed text adds nothing and is left alone.
            if (aanvulling.size() > tekst.size()) {
                opslag_->ZetRegel(regel, Tekst, aanvulling);
                QLineEdit* e = RegelVenster->Edit(rij, Tekst);
                e->setText(aanvulling);
                e->setSelection(int(tekst.size()), int(aanvulling.size() - tekst.size()));
            }
        }
    } else {
        opslag_->ZetRegel(regel, veld, tekst);
    }
}

void TOnderhoudFactuurForm::regelToets(int regel, const QString& veld, int& key,
                                       Qt::KeyboardModifiers shift)
{
    // Kept before anything else, since key may be set to 0 below and regelTekst needs to know
    // which key led to the change of text.
    laatsteToets_ = key;
    if (!bewerken())
        return;
    const int rij = rijVan(regel);
    if (veld == IsTekst && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        // the "T" emptied: an article line again
        opslag_->MaakArtikelRegel(regel);
        RegelVenster->VernieuwRegel(regel);
        RegelVenster->GaNaar(rij, Zending);
        // Setting key to 0 marks it as handled. Without that the Backspace would still act after
        // the cursor has moved to the shipment number.
        key = 0;
        return;
    }
    if (veld == Tekst && key == Qt::Key_F2) {
        key = 0;
        // variant 1 picks a standard text line; elsewhere F2 does nothing here
        if (VariantNummer != 1)
            return;
        auto* z = new TZoekenTekstRegelForm(this);
        z->exec();
        if (z->Geselecteerd) {
            opslag_->ZetRegel(regel, Tekst, z->Tekstregel);
            RegelVenster->VernieuwRegel(regel);
        }
        return;
    }
    // Enter moves to the next field as Tab does, and is used up here so that it does nothing
    // further.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        focusNextChild();
    }
    (void)shift;
}

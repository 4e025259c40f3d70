/*
 * Books manual stock corrections on one article at a time. The current row of ArtTable decides
 * which article that is: typing a number, the navigator, the search and the return from article
 * maintenance move it, and ToonArtikel refills the window from it with the article's texts and its
 * last stock movement. zetVerwerk then works out whether a booking is possible, and
 * VerwerkBitBtnClick repeats the checks before it hands article, date, correction and description
 * to VoorraadBoeking. The code leans on signal timing, as several fields are both typed in and set
 * from code.
 */
#include "clients/stock/ondvoko.h"

#include "clients/stock/ondartom.h"
#include "clients/stock/ondvoko_regels.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

using rix::clients::stock::VoorraadBoeking;
using rix::ui::MsgType;

TOnderhoudVoorraadForm* onderhoudVoorraadForm = nullptr;

namespace
{
// ToonArtikel puts the current number behind it, so article 120 gives "Invoeren
// voorraadcorrecties. 120"; without an article it stands alone.
const QString titel = QStringLiteral("Invoeren voorraadcorrecties.");

QLabel* waarde(QWidget* parent, const char* naam)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(naam));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(260);
    return l;
}
} // namespace

TOnderhoudVoorraadForm::TOnderhoudVoorraadForm(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(titel);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    ArtTable = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("art"), this);
    ArtDS = new rix::ui::DataSource(ArtTable, this);

    auto* grid = new QGridLayout;
    // Captured by reference in regel below, so each call fills the next grid row and the order of
    // the calls is the order on screen.
    int rij = 0;
    auto regel = [&](const QString& label, QWidget* w, QWidget* naast = nullptr) {
        grid->addWidget(new QLabel(label, this), rij, 0);
        grid->addWidget(w, rij, 1);
        if (naast)
            grid->addWidget(naast, rij, 2);
        ++rij;
    };
    ArtikelnummerEdit = new QLineEdit(this);
    ArtikelnummerEdit->setObjectName(QStringLiteral("ArtikelnummerEdit"));
    // Nine digits at most is 999999999, which still fits the int that naarArtikel converts to. The
    // key filter lets a dot through, but "1.5" fails that conversion and finds nothing.
    ArtikelnummerEdit->setMaxLength(9);
    rix::ui::setKeyFilter(ArtikelnummerEdit, rix::ui::KeyFilter::DigitsAndDot);
    regel(QStringLiteral("Artikelnummer:"), ArtikelnummerEdit);
    OmschrijvingLabel = waarde(this, "OmschrijvingLabel");
    regel(QStringLiteral("Omschrijving:"), OmschrijvingLabel);
    ExtraOmschrijvingLabel = waarde(this, "ExtraOmschrijvingLabel");
    regel(QStringLiteral("Extra omschrijving:"), ExtraOmschrijvingLabel);
    LocatieLabel = waarde(this, "LocatieLabel");
    regel(QStringLiteral("Locatiecode:"), LocatieLabel);
    VoorraadLabel = waarde(this, "VoorraadLabel");
    regel(QStringLiteral("Voorraad:"), VoorraadLabel);
    // One date control: the date shown is the date booked.
    BoekingsdatumEdit = new rix::ui::DateEdit(this);
    BoekingsdatumEdit->setObjectName(QStringLiteral("BoekingsdatumEdit"));
    regel(QStringLiteral("Boekings datum:"), BoekingsdatumEdit);
    BijAfEdit = new QLineEdit(QStringLiteral("0"), this);
    BijAfEdit->setObjectName(QStringLiteral("BijAfEdit"));
    // Room for a sign and five digits, as in "-12345".
    BijAfEdit->setMaxLength(6);
    auto* updown = new QWidget(this);
    auto* ud = new QVBoxLayout(updown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    OmhoogButton = new QToolButton(updown);
    OmhoogButton->setObjectName(QStringLiteral("OmhoogButton"));
    OmhoogButton->setArrowType(Qt::UpArrow);
    OmlaagButton = new QToolButton(updown);
    OmlaagButton->setObjectName(QStringLiteral("OmlaagButton"));
    OmlaagButton->setArrowType(Qt::DownArrow);
    ud->addWidget(OmhoogButton);
    ud->addWidget(OmlaagButton);
    regel(QStringLiteral("Bij/Af:"), BijAfEdit, updown);
    OmschrijvingBoekingEdit = new QLineEdit(this);
    OmschrijvingBoekingEdit->setObjectName(QStringLiteral("OmschrijvingBoekingEdit"));
    OmschrijvingBoekingEdit->setMaxLength(45);
    regel(QStringLiteral("Omschrijving boeking:"), OmschrijvingBoekingEdit);

    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ArtDS);
    ZoekBitBtn = rix::ui::button(this, "ZoekBitBtn", QStringLiteral("Zoek (F2)"),
                                 QStringLiteral("Artikel zoeken"));
    ArtikelBitBtn = rix::ui::button(this, "ArtikelBitBtn", QStringLiteral("Ar&tikel (F8)"),
                                    QStringLiteral("Onderhoud artikelen"));
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"),
                                      QStringLiteral("Voorraadcorrecties afsluiten"));
    VerwerkBitBtn = rix::ui::button(this, "VerwerkBitBtn", QStringLiteral("&verwerk"), {});
    VerwerkBitBtn->setDefault(true);
    // Stays off until zetVerwerk has seen an article, a usable correction and a full date.
    VerwerkBitBtn->setEnabled(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(DBNavigator1);
    knoppen->addWidget(ZoekBitBtn);
    knoppen->addWidget(ArtikelBitBtn);
    knoppen->addStretch();
    knoppen->addWidget(VerwerkBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(grid);
    hoofd->addLayout(knoppen);
    hoofd->addWidget(StatusBar1);

    connect(ArtTable, &rix::db::DataSet::scrolled, this, [this] { ToonArtikel(); });
    // textEdited fires on typing alone, not on setText. With textChanged, the number ToonArtikel
    // writes into this field would start a new search from within the refill.
    connect(ArtikelnummerEdit, &QLineEdit::textEdited, this, [this] { ArtikelnummerEditChange(); });
    rix::ui::onExit(ArtikelnummerEdit, [this] { ArtikelnummerEditExit(); });
    // textChanged also fires on setText, so the arrow buttons and the reset to "0" go through the
    // same check as typing.
    connect(BijAfEdit, &QLineEdit::textChanged, this, [this] { BijAfEditChange(); });
    connect(BoekingsdatumEdit, &QLineEdit::textChanged, this, [this] { zetVerwerk(); });
    rix::ui::onExit(BoekingsdatumEdit, [this] {
        // A complete text that is no date is emptied.
        if (!BoekingsdatumEdit->isEmptyMask() && !BoekingsdatumEdit->text().contains(' ') &&
            !BoekingsdatumEdit->date())
            BoekingsdatumEdit->clearDate();
        zetVerwerk();
    });
    connect(OmhoogButton, &QToolButton::clicked, this, [this] { BijAfStap(1); });
    connect(OmlaagButton, &QToolButton::clicked, this, [this] { BijAfStap(-1); });
    connect(ZoekBitBtn, &QPushButton::clicked, this, [this] { ZoekBitBtnClick(); });
    connect(ArtikelBitBtn, &QPushButton::clicked, this, [this] { ArtikelBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(VerwerkBitBtn, &QPushButton::clicked, this, [this] { VerwerkBitBtnClick(); });

    // The table is opened after the connects, so the handlers are in place for its first row. The
    // call of ToonArtikel after it also covers an empty table.
    ArtTable->SetIndexFieldNames(QStringLiteral("Kode"));
    ArtTable->Open();
    ToonArtikel();
}

TOnderhoudVoorraadForm::~TOnderhoudVoorraadForm()
{
    // An exception that leaves a destructor ends the program, so an error of Close has to stop
    // here.
    try {
        ArtTable->Close();
    } catch (...) {
        // Closing never stops the window from going.
    }
}

void TOnderhoudVoorraadForm::FormShow()
{
    ToonArtikel();
    ArtikelnummerEdit->setFocus();
}

// A key handled here is set to 0, which the caller sees through the reference, and does not reach
// the base class; other keys are passed on.
void TOnderhoudVoorraadForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F2) {
        key = 0;
        ZoekBitBtnClick();
        return;
    }
    if (key == Qt::Key_F8) {
        key = 0;
        ArtikelBitBtnClick();
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        close();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

// The number of the article on the current row, or -1 when the table is closed or empty (at its
// begin and its end at once). Callers test for below zero, so an article numbered 0 counts as an
// article.
int TOnderhoudVoorraadForm::huidigeKode() const
{
    if (!ArtTable->Active() || (ArtTable->Eof() && ArtTable->Bof()))
        return -1;
    return ArtTable->FieldByName(QStringLiteral("Kode"))->AsInteger();
}

void TOnderhoudVoorraadForm::ToonArtikel()
{
    auto& db = *Hoofddatamodule->RixDatabase;
    const int kode = huidigeKode();
    // While this is set BijAfEditChange does nothing; both ways out of this method must clear it
    // again.
    toont_ = true;
    if (kode < 0) {
        setWindowTitle(titel);
        for (QLabel* l : {OmschrijvingLabel, ExtraOmschrijvingLabel, LocatieLabel, VoorraadLabel})
            l->clear();
        toont_ = false;
        return;
    }
    // Replaces what was typed by the plain number: "007" becomes "7". ArtikelnummerEditChange
    // undoes this while the user is still typing.
    ArtikelnummerEdit->setText(QString::number(kode));
    OmschrijvingLabel->setText(ArtTable->FieldByName(QStringLiteral("Omschrijving"))->AsString());
    ExtraOmschrijvingLabel->setText(
        db.SelectValue(QStringLiteral("SELECT OmschrExtra FROM OrmArt WHERE Kode = ?"), {kode})
            .toString());
    LocatieLabel->setText(
        db.SelectValue(QStringLiteral("SELECT MagzLocatie FROM OrmArt WHERE Kode = ?"), {kode})
            .toString());
    // The stock shown is the quantity of the last movement. An article without movements gets an
    // empty stock, today's date and "Inkoop".
    const auto laatste = VoorraadBoeking::LaatsteBeweging(db, kode);
    VoorraadLabel->setText(laatste ? QString::number(laatste->aantal) : QString());
    BoekingsdatumEdit->setDate(laatste ? laatste->datum : rix::sys::Clock::today());
    OmschrijvingBoekingEdit->setText(laatste && !laatste->omschrijving.isEmpty()
                                         ? laatste->omschrijving
                                         : QStringLiteral("Inkoop"));
    setWindowTitle(titel + QStringLiteral(" ") + QString::number(kode));
    toont_ = false;
    zetVerwerk();
}

// Moves the table to the typed article and refills the window. False when the text is no whole
// number or the article does not exist; the caller then leaves the text as typed.
bool TOnderhoudVoorraadForm::naarArtikel(const QString& tekst)
{
    bool ok = false;
    const int kode = tekst.trimmed().toInt(&ok);
    if (!ok || !ArtTable->Locate(QStringLiteral("Kode"), QVariantList{kode}))
        return false;
    ToonArtikel();
    return true;
}

void TOnderhoudVoorraadForm::ArtikelnummerEditChange()
{
    const QString tekst = ArtikelnummerEdit->text();
    if (!tekst.trimmed().isEmpty()) {
        // Every keystroke searches: typing 123 tries 1, 12 and 123. A hit lets ToonArtikel rewrite
        // the field, so text and cursor are put back, or the next digit could land in the wrong
        // place.
        const int cursor = ArtikelnummerEdit->cursorPosition();
        if (naarArtikel(tekst)) {
            ArtikelnummerEdit->setText(tekst);
            ArtikelnummerEdit->setCursorPosition(cursor);
        }
    }
    // Has to follow naarArtikel, as it replaces the description ToonArtikel may just have taken
    // from the last movement.
    OmschrijvingBoekingEdit->setText(QStringLiteral("Inkoop"));
}

// Leaving the field refills the whole window, date and description included, even when the number
// was not changed.
void TOnderhoudVoorraadForm::ArtikelnummerEditExit()
{
    if (!ArtikelnummerEdit->text().trimmed().isEmpty())
        naarArtikel(ArtikelnummerEdit->text());
}

void TOnderhoudVoorraadForm::zetVerwerk()
{
    // A space in the text means a mask position is still open, so a half-typed date does not
    // count.
    const bool datumVol = !BoekingsdatumEdit->text().contains(QLatin1Char(' ')) &&
                          BoekingsdatumEdit->date().has_value();
    VerwerkBitBtn->setEnabled(huidigeKode() >= 0 &&
                              VoorraadBoeking::Correctie(BijAfEdit->text()).has_value() &&
                              datumVol);
}

// True when the correction may go on. An empty text, a lone "-" and 0 pass, as there is nothing to
// refuse yet; the database is asked only for a non-zero number on an existing article.
bool TOnderhoudVoorraadForm::weigeringControle()
{
    const int kode = huidigeKode();
    bool ok = false;
    const int correctie = BijAfEdit->text().trimmed().toInt(&ok);
    if (kode < 0 || !ok || correctie == 0 ||
        VoorraadBoeking::Bijhouden(*Hoofddatamodule->RixDatabase, kode))
        return true;
    rix::ui::MessageDlg(VoorraadBoeking::geweigerdTekst(), MsgType::Information);
    // Fires BijAfEditChange and so comes back into this method, where the 0 passes at once and the
    // nesting ends.
    BijAfEdit->setText(QStringLiteral("0"));
    ArtikelnummerEdit->setFocus();
    // Must come after the reset to "0", because that runs zetVerwerk, which may have switched the
    // button on.
    VerwerkBitBtn->setEnabled(false);
    return false;
}

void TOnderhoudVoorraadForm::BijAfEditChange()
{
    if (toont_)
        return;
    if (weigeringControle())
        zetVerwerk();
}

void TOnderhoudVoorraadForm::BijAfStap(int stap)
{
    bool ok = false;
    const int n = BijAfEdit->text().trimmed().toInt(&ok);
    // A text that is no number counts as 0, so an empty field goes to 1 or -1; at the limit a
    // further step changes nothing. std::clamp takes references of one type, hence the cast to a
    // plain int value.
    const int nieuw =
        std::clamp((ok ? n : 0) + stap, -VoorraadBoeking::Grens, int(VoorraadBoeking::Grens));
    BijAfEdit->setText(QString::number(nieuw));
}

void TOnderhoudVoorraadForm::ZoekBitBtnClick()
{
    QString kode;
    {
        // The inner block ends the hourglass before the chosen article is loaded.
        rix::ui::HourGlass wacht;
        // The condition on aanvart also drops articles without a row there, despite the left join.
        // Typing a number has no such limit: naarArtikel looks in art alone.
        ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
                  QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                                 "aanvart.Eenheid as Eenheid, art.Zoekkode From art.db art left "
                                 "join aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                                 "aanvart.Aktief='J' Order by Omschrijving"),
                  {}, ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
                  QStringLiteral("Kode"), {}, ZoekVelden{QString(), QString()}, {80, 150, 100, 80},
                  false, kode);
    }
    if (!kode.isEmpty())
        naarArtikel(kode);
}

void TOnderhoudVoorraadForm::ArtikelBitBtnClick()
{
    // Remembered before the dialog, since Refresh is followed by a search for this number to
    // return to the same article. ToonArtikel then shows what was changed there.
    const int kode = huidigeKode();
    auto* onderhoud = rix::ui::createForm(OnderhoudArtikelOrmForm, this);
    if (kode >= 0)
        onderhoud->NaarArtikel(kode);
    onderhoud->exec();
    ArtTable->Refresh();
    if (kode >= 0)
        ArtTable->Locate(QStringLiteral("Kode"), QVariantList{kode});
    ToonArtikel();
}

void TOnderhoudVoorraadForm::VerwerkBitBtnClick()
{
    if (!weigeringControle())
        return;
    // Judged again at the moment of booking; an enabled button guarantees that the correction and
    // the date dereferenced below have a value.
    zetVerwerk();
    if (!VerwerkBitBtn->isEnabled())
        return;
    const int kode = huidigeKode();
    const int correctie = *VoorraadBoeking::Correctie(BijAfEdit->text());
    const auto nieuw =
        VoorraadBoeking::Boek(*Hoofddatamodule->RixDatabase, kode, *BoekingsdatumEdit->date(),
                              correctie, OmschrijvingBoekingEdit->text());
    // Reached only when Boek has not thrown; after an error the typed correction is still there.
    // Date and description stay for a next booking, and the reset to "0" sets the button anew
    // through BijAfEditChange.
    VoorraadLabel->setText(QString::number(nieuw.aantal));
    BijAfEdit->setText(QStringLiteral("0"));
}

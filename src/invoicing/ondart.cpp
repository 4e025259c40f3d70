/*
 * Edits single rows of table art in a form built on TOnderhoudStamForm. The variant code decides
 * whether articles are keyed by KodeAlpha or by the numeric Kode, and that choice sets the index,
 * the input limits and the way a new record gets its number. The constructor adds the bound fields
 * and connects them, so that a change of group or account text re-reads the descriptions beside
 * them. Search dialogs write their choice into the record only while adding or changing. A save
 * first checks the revenue account and then goes on to the base class; Bewaren posts the record
 * within a transaction.
 */
#include "invoicing/ondart.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/afdart_regels.h"
#include "invoicing/ondart2_regels.h"
#include "invoicing/zknart.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelForm* OnderhoudArtikelForm = nullptr;

namespace
{
// Reads the variant once, so that the index, key field, length limit and digit filter agree with
// each other. With a KodeAlpha variant the key takes 8 characters of any kind; otherwise it takes
// up to 15 digits.
rix::dialogs::OnderhoudInstelling ondartInstelling()
{
    const bool alpha = rix::invoicing::artikelKodeAlpha(VariantKode);
    rix::dialogs::OnderhoudInstelling i;
    i.Caption = QStringLiteral("Onderhoud artikelen");
    i.Tabel = [alpha] {
        auto* t = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("art"));
        if (alpha)
            t->SetIndexName(QStringLiteral("KodeAlphaIndex"));
        return t;
    };
    i.Sleutel = alpha ? QStringLiteral("KodeAlpha") : QStringLiteral("Kode");
    // KodeAlpha holds 8: a longer code would be cut and merge with another when stored.
    i.ZoekMaxLengte = alpha ? 8 : 15;
    i.AlleenCijfers = !alpha;
    i.MetOmschrijving = true;
    i.OmschrijvingLengte = 40;
    return i;
}

// Binds the code as a parameter instead of pasting it into the SQL. An empty code gives an empty
// description without a query.
QString lookup(rix::db::Database& db, const QString& sql, const QString& waarde)
{
    return waarde.isEmpty() ? QString() : db.SelectValue(sql, {waarde}).toString();
}
} // namespace

TOnderhoudArtikelForm::TOnderhoudArtikelForm(QWidget* parent)
    : TOnderhoudStamForm(ondartInstelling(), parent),
      alpha_(rix::invoicing::artikelKodeAlpha(VariantKode))
{
    // The settings create the table without a parent; as a child of the form it is deleted
    // together with it.
    Tabel->setParent(this);
    ZoekkodeDBEdit = VeldEdit(QStringLiteral("ZoekkodeDBEdit"), QStringLiteral("Zoekkode"),
                              QStringLiteral("Zoekkode"));
    ZoekkodeDBEdit->setMaxLength(10);
    ArtikelgroepDBEdit =
        VeldEdit(QStringLiteral("ArtikelgroepDBEdit"), QStringLiteral("Artikelgroep"),
                 QStringLiteral("ArtikelGroepKode"));
    ArtikelgroepDBEdit->setMaxLength(10);
    rix::ui::setUpperCase(ArtikelgroepDBEdit, true);
    // knop and the label below both place themselves in the grid's last row, so they have to
    // follow their own VeldEdit and come before the next one.
    ArtikelgroepSpeedButton = knop(QStringLiteral("ArtikelgroepSpeedButton"));
    ArtikelgroepLabel = new QLabel(GegevensPanel);
    ArtikelgroepLabel->setObjectName(QStringLiteral("ArtikelgroepLabel"));
    GegevensLayout->addWidget(ArtikelgroepLabel, GegevensLayout->rowCount() - 1, 3);
    BTWKodeDBEdit = VeldEdit(QStringLiteral("BTWKodeDBEdit"), QStringLiteral("BTWKode"),
                             QStringLiteral("BTWKode"));
    BTWKodeDBEdit->setMaxLength(1);
    rix::ui::setUpperCase(BTWKodeDBEdit, true);
    rix::ui::onExit(BTWKodeDBEdit, [this] { BTWKodeExit(); });
    GrootboekDBEdit = VeldEdit(QStringLiteral("GrootboekDBEdit"),
                               QStringLiteral("Grootboekrekening"), QStringLiteral("GBRKode"));
    GrootboekDBEdit->setMaxLength(8);
    GrootboekSpeedButton = knop(QStringLiteral("GrootboekSpeedButton"));
    GrootboekLabel = new QLabel(GegevensPanel);
    GrootboekLabel->setObjectName(QStringLiteral("GrootboekLabel"));
    GegevensLayout->addWidget(GrootboekLabel, GegevensLayout->rowCount() - 1, 3);
    connect(ArtikelgroepSpeedButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(ArtikelgroepSpeedButton, [this] { ArtikelgroepZoeken(); });
    });
    connect(GrootboekSpeedButton, &QToolButton::clicked, this,
            [this] { rix::ui::guarded(GrootboekSpeedButton, [this] { GrootboekZoeken(); }); });
    // textChanged also fires when a program sets the text, so the descriptions follow a record
    // being shown as well as typing.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(ArtikelgroepDBEdit), static_cast<QLineEdit*>(GrootboekDBEdit)})
        connect(e, &QLineEdit::textChanged, this,
                [this] { rix::ui::guarded(this, [this] { refreshlookupbox(); }); });
    // While editing, the code typed is also the search code.
    connect(ZoekEdit, &QLineEdit::textEdited, this, [this] {
        // Cut to the 10 characters that ZoekkodeDBEdit also allows: the numeric code 123456789012
        // gives search code 1234567890.
        if (NieuwModus || WijzigModus)
            Tabel->FieldByName(QStringLiteral("Zoekkode"))
                ->SetAsString(ZoekEdit->text().toUpper().left(10));
    });
    // Runs last, when the fields, labels and connections above exist.
    FormCreate();
}

// Adds a search button in column 2 of the row added last; the description label goes in column 3
// of that same row.
QToolButton* TOnderhoudArtikelForm::knop(const QString& naam)
{
    auto* k = new QToolButton(GegevensPanel);
    k->setObjectName(naam);
    k->setText(QStringLiteral("..."));
    // no Tab stop: typing the fields in order never lands on it (F2 searches from the field)
    k->setFocusPolicy(Qt::NoFocus);
    GegevensLayout->addWidget(k, GegevensLayout->rowCount() - 1, 2);
    return k;
}

void TOnderhoudArtikelForm::refreshlookupbox()
{
    rix::db::Database& db = *Tabel->GetDatabase();
    ArtikelgroepLabel->setText(
        lookup(db, QStringLiteral("SELECT Omschrijving FROM artgpn WHERE Kode = ?"),
               ArtikelgroepDBEdit->text().trimmed()));
    GrootboekLabel->setText(
        lookup(db, QStringLiteral("SELECT Omschrijving FROM Grtbkrk WHERE RekeningNummer = ?"),
               GrootboekDBEdit->text().trimmed()));
}

void TOnderhoudArtikelForm::ZoekenBitBtnClick()
{
    TZoekenArtikelForm zoek(this);
    rix::ui::execModal(&zoek);
    // setText does not emit textEdited, so choosing an article here leaves the Zoekkode field
    // alone.
    if (zoek.Geselecteerd)
        ZoekEdit->setText(zoek.Kode);
}

void TOnderhoudArtikelForm::ArtikelgroepZoeken()
{
    TZoekenArtikelGroepForm zoek(this);
    rix::ui::execModal(&zoek);
    // A choice made while merely browsing is dropped, because the record is not being edited then.
    if (zoek.Geselecteerd && (NieuwModus || WijzigModus))
        Tabel->FieldByName(QStringLiteral("ArtikelGroepKode"))->SetAsString(zoek.Kode);
}

void TOnderhoudArtikelForm::GrootboekZoeken()
{
    auto* z = new TZoekenGrootboekrekeningForm2(this);
    z->exec();
    if (z->Geselecteerd && (NieuwModus || WijzigModus))
        Tabel->FieldByName(QStringLiteral("GBRKode"))->SetAsString(z->Rekeningnummer);
    // Also runs after a cancelled search; the labels are then simply read again from the current
    // texts.
    refreshlookupbox();
}

// Sends the search request of a field to the matching dialog; a request from another field does
// nothing here.
void TOnderhoudArtikelForm::ZoekenInVeld(QObject* sender)
{
    if (sender == ArtikelgroepDBEdit)
        ArtikelgroepZoeken();
    else if (sender == GrootboekDBEdit)
        GrootboekZoeken();
}

void TOnderhoudArtikelForm::BTWKodeExit()
{
    // Leaving by cancelling (the panel is being disabled) checks nothing.
    if ((!NieuwModus && !WijzigModus) || !BTWKodeDBEdit->isEnabled())
        return;
    // Normalises before checking, so "h" is stored as "H" and accepted. An empty field fails the
    // check below too.
    const QString w = BTWKodeDBEdit->text().left(1).toUpper();
    BTWKodeDBEdit->setText(w);
    if (w != QLatin1String("N") && w != QLatin1String("L") && w != QLatin1String("H")) {
        MessageDlg(
            QStringLiteral("Ongeldige keuze, probeer opnieuw (\"N\" of \"L\" of \"H\" s.v.p.)!"),
            MsgType::Information);
        // Puts the user back in the field, so the wrong class is noticed before going on.
        BTWKodeDBEdit->setFocus();
    }
}

void TOnderhoudArtikelForm::OpslaanBitBtnClick()
{
    // The account is checked only once an article code has been entered; with an empty code the
    // base class gets the save directly.
    if ((NieuwModus || WijzigModus) && !ZoekEdit->text().isEmpty() &&
        !rix::invoicing::omzetrekeningBestaat(*Tabel->GetDatabase(), GrootboekDBEdit->text())) {
        MessageDlg(QStringLiteral("U moet bestaande grootboekrekening invoeren!"),
                   MsgType::Information);
        GrootboekDBEdit->setFocus();
        return;
    }
    TOnderhoudStamForm::OpslaanBitBtnClick();
}

// Writes the record in a fixed order: the controls' contents go into the record, a new KodeAlpha
// article gets its number, then the post and the commit follow. If the highest Kode is 41 the new
// one is 42, and in an empty table COALESCE makes it 1. When the post throws, the commit is not
// reached.
void TOnderhoudArtikelForm::Bewaren()
{
    rix::db::Database& db = *Tabel->GetDatabase();
    TabelDS->UpdateRecord();
    rix::db::Transaction t(db);
    // The number is taken in the save's own transaction, so two workstations do not both
    // take the highest + 1 unseen.
    if (alpha_ && NieuwModus)
        Tabel->FieldByName(QStringLiteral("Kode"))
            ->SetAsInteger(
                db.SelectValue(QStringLiteral("SELECT COALESCE(MAX(Kode), 0) + 1 AS n FROM art"))
                    .toInt());
    Tabel->Post();
    t.Commit();
}

/*
 * Edits one article of the bulk-goods supplier on top of the shared article window. The
 * constructor builds the fields, toon fills them from the article ArtikelTabel stands on, and
 * SaveClick collects them in a LurvaneArtikelInvoer that LurvaneArtikelRegels checks and then
 * stores. While the user types, the search code is derived from the description; spiegelen_ tells
 * the change handlers that the program, not the user, is writing. ChangeClick depends on Locate
 * having moved ArtikelTabel, because toon and SaveClick read the current code from it.
 */
#include "clients/stock/ondartlu.h"

#include "clients/stock/ondartlu_regels.h"
#include "data/hoofddm.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace rix::invoicing::artikelveld;
using rix::clients::stock::LurvaneArtikelInvoer;
using rix::clients::stock::LurvaneArtikelRegels;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelLurForm* OnderhoudArtikelLurForm = nullptr;

namespace
{
rix::invoicing::ArtikelVensterInstelling ondartluInstelling()
{
    using KodeFocus = rix::invoicing::ArtikelVensterInstelling::KodeFocus;
    rix::invoicing::ArtikelVensterInstelling i;
    i.naam = QStringLiteral("OnderhoudArtikelLurForm");
    i.titel = QStringLiteral("Onderhoud artikelen Lurvane");
    // The condition on aanvart.Aktief leaves out inactive articles and, in spite of the left join,
    // those without an AanvArt row.
    i.zoekSql = QStringLiteral(
        "Select art.Kode as Kode, art.Omschrijving as Omschrijving, aanvart.Fabrikant as Merk, "
        "art.Zoekkode From art art left join AanvArt aanvart on (art.Kode=aanvart.Kode) Where "
        "aanvart.Aktief='J' Order by Omschrijving");
    i.kodeVolgorde = true;
    i.kodeVerlatenInWijzigen = true;
    i.focusVoorZoeken = true;
    i.kodeNaZoeken = KodeFocus::Altijd;
    return i;
}

// Selects a stored value by the data of the entries, and entry 0 for an empty one. A value outside
// the list is added rather than lost: for a unit "zak", findData gives -1, the entry goes to the
// end and is selected, and SaveClick then stores "zak" again. The added entry stays in the list
// for the articles shown later.
void kies(QComboBox* c, const QString& waarde)
{
    int i = waarde.isEmpty() ? 0 : c->findData(waarde);
    if (i < 0) {
        c->addItem(waarde, waarde);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}
} // namespace

TOnderhoudArtikelLurForm::TOnderhoudArtikelLurForm(QWidget* parent)
    : TOnderhoudArtikelBasisForm(ondartluInstelling(), parent)
{
    OmschrijvingEdit = voegToe(QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 40);
    ArtikelGroepComboBox =
        keuze(QStringLiteral("ArtikelGroep"), QStringLiteral("Artikelgroep"), {});
    {
        // The description is shown and the group code is the entry's data. kies and SaveClick use
        // the data, so two groups with the same description remain distinct.
        rix::db::Query q(
            Hoofddatamodule->RixDatabase,
            QStringLiteral("SELECT Kode, Omschrijving FROM artgpn ORDER BY Omschrijving"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            ArtikelGroepComboBox->addItem(q.FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                                          q.FieldByName(QStringLiteral("Kode"))->AsString());
    }
    ZoekkodeEdit = voegToe(QStringLiteral("Zoekkode"), QStringLiteral("Zoek kode"), 20, Hoofd);
    InkoopPrijsEdit =
        voegToe(QStringLiteral("InkoopPrijs"), QStringLiteral("Inkoopprijs"), 0, Decimaal);
    VerkoopPrijsEdit =
        voegToe(QStringLiteral("VerkoopPrijs"), QStringLiteral("Verkoopprijs"), 0, Decimaal);
    EenheidComboBox = keuze(QStringLiteral("Eenheid"), QStringLiteral("Eenheid"),
                            {QStringLiteral("ton"), QStringLiteral("kilo"), QStringLiteral("stuks"),
                             QStringLiteral("m3"), QStringLiteral("uur")});
    OmrekenFactorEdit =
        voegToe(QStringLiteral("OmrekenFactor"), QStringLiteral("Omr. factor"), 20, Decimaal);
    BTWKodeComboBox =
        keuze(QStringLiteral("BTWKode"), QStringLiteral("BTW (H/L/N)"), {"H", "L", "N"});
    OmzetRekEdit = voegToe(QStringLiteral("OmzetRek"), QStringLiteral("Reknr omzet"), 8);
    OmzetRekSpeedButton =
        zoekKnop(QStringLiteral("OmzetRekSpeedButton"), [this] { ZoekOmzetRekening(); });
    AktiefComboBox = keuze(QStringLiteral("Aktief"), QStringLiteral("Aktief"), {"J", "N"});
    bouwAf();

    // textChanged fires for setText as well as for typing, so both handlers decide for themselves
    // whether the change came from the user.
    connect(OmschrijvingEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(OmschrijvingEdit, [this] { OmschrijvingEditChange(); }); });
    connect(ZoekkodeEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekkodeEdit, [this] { ZoekkodeEditChange(); }); });
    start();
}

TOnderhoudArtikelLurForm::~TOnderhoudArtikelLurForm()
{
    // The global is cleared only when it points to this form; destroying another instance leaves
    // it alone.
    if (OnderhoudArtikelLurForm == this)
        OnderhoudArtikelLurForm = nullptr;
}

// spiegelen_ has to be up before the first field changes and down again on each return. Without
// it, filling the fields would set off the search code rules, and left up it would switch those
// rules off for the user's typing.
void TOnderhoudArtikelLurForm::toon()
{
    spiegelen_ = true;
    wisVelden();
    if (ArtikelTabel->IsEmpty()) {
        KodeEdit->clear();
        spiegelen_ = false;
        return;
    }
    // ArtikelTabel supplies just the code; the other values are spread over three tables and come
    // from Lees. If Lees finds no article, the code is shown and the other fields stay as
    // wisVelden left them.
    const int kode = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
    const auto a = LurvaneArtikelRegels::Lees(db(), kode);
    KodeEdit->setText(QString::number(kode));
    if (a) {
        OmschrijvingEdit->setText(a->omschrijving);
        kies(ArtikelGroepComboBox, a->groep);
        ZoekkodeEdit->setText(a->zoekkode);
        InkoopPrijsEdit->setText(a->inkoopPrijs);
        VerkoopPrijsEdit->setText(a->verkoopPrijs);
        kies(EenheidComboBox, a->eenheid);
        OmrekenFactorEdit->setText(a->omrekenFactor);
        kies(BTWKodeComboBox, a->btwKode);
        OmzetRekEdit->setText(a->omzetRek);
        kies(AktiefComboBox, a->aktief);
    }
    spiegelen_ = false;
}

void TOnderhoudArtikelLurForm::verwijder(rix::db::Database& db, int kode)
{
    LurvaneArtikelRegels::Verwijder(db, kode);
}

// The same values Bewaar falls back on when these two fields are empty.
QVariantMap TOnderhoudArtikelLurForm::nieuweStandaarden() const
{
    return {{QStringLiteral("Aktief"), QStringLiteral("J")},
            {QStringLiteral("BTWKode"), QStringLiteral("H")}};
}

// Acts for a new article only, so editing a description later does not change a stored search
// code. Each change of the description replaces the search code, a typed one included: "Zand 0-2
// gewassen" gives "ZAND 0-2 G".
void TOnderhoudArtikelLurForm::OmschrijvingEditChange()
{
    if (spiegelen_ || mode() != rix::ui::EditMode::New)
        return;
    ZoekkodeEdit->setText(LurvaneArtikelRegels::ZoekkodeBijOmschrijving(OmschrijvingEdit->text()));
}

// Refills the search code as soon as the user empties it while editing, in this case with four
// characters: "Zand 0-2" gives "ZAND". It stays empty only if the description is empty too. The
// flag makes the handler ignore its own setText.
void TOnderhoudArtikelLurForm::ZoekkodeEditChange()
{
    if (spiegelen_ || !editing() || !ZoekkodeEdit->text().isEmpty())
        return;
    spiegelen_ = true;
    ZoekkodeEdit->setText(LurvaneArtikelRegels::ZoekkodeBijLeeg(OmschrijvingEdit->text()));
    spiegelen_ = false;
}

void TOnderhoudArtikelLurForm::ChangeClick()
{
    const QString getypt = KodeEdit->text().trimmed();
    if (getypt.isEmpty()) {
        MessageDlg(LurvaneArtikelRegels::GeenKode, MsgType::Information);
        return;
    }
    // Text that is not a whole number takes the same path as an unknown code. A hit moves
    // ArtikelTabel to the article, which toon below shows.
    const auto kode = rix::sys::tryStrToInt(getypt);
    if (!kode || !ArtikelTabel->Locate(QStringLiteral("Kode"), *kode)) {
        // an unknown code starts a new article under it
        InsertClick();
        // The code was read before InsertClick, so it survives whatever that does to the field.
        KodeEdit->setText(getypt);
        OmschrijvingEdit->setFocus();
        return;
    }
    toon();
    setMode(rix::ui::EditMode::Change);
    OmschrijvingEdit->setFocus();
}

void TOnderhoudArtikelLurForm::SaveClick()
{
    if (!editing())
        return;
    // The lists hand over their data, not the text shown, so groep is the group's code.
    LurvaneArtikelInvoer in;
    in.kode = KodeEdit->text();
    in.omschrijving = OmschrijvingEdit->text();
    in.groep = ArtikelGroepComboBox->currentData().toString();
    in.zoekkode = ZoekkodeEdit->text();
    in.inkoopPrijs = InkoopPrijsEdit->text();
    in.verkoopPrijs = VerkoopPrijsEdit->text();
    in.eenheid = EenheidComboBox->currentData().toString();
    in.omrekenFactor = OmrekenFactorEdit->text();
    in.btwKode = BTWKodeComboBox->currentData().toString();
    in.omzetRek = OmzetRekEdit->text();
    in.aktief = AktiefComboBox->currentData().toString();
    // Only the first refusal is reported. Its veld is the object name of the field to correct, so
    // the names in Controleer must match those of the widgets; a list is opened at once. The form
    // stays in its edit mode.
    if (const auto w = LurvaneArtikelRegels::Controleer(db(), in)) {
        MessageDlg(w->melding, w->fout ? MsgType::Error : MsgType::Information);
        if (auto* doel = findChild<QWidget*>(w->veld)) {
            doel->setFocus();
            if (auto* lijst = qobject_cast<QComboBox*>(doel))
                lijst->showPopup();
        }
        return;
    }
    // The old code comes from the table because KodeEdit may hold another: with 120 retyped as
    // 125, in.kode is "125" and oud is 120. For a new article oud stays empty.
    std::optional<int> oud;
    if (mode() == rix::ui::EditMode::Change)
        oud = ArtikelTabel->FieldByName(QStringLiteral("Kode"))->AsInteger();
    // Handlers are tried from top to bottom: an AbortError passes on without a message and a
    // duplicate code gets its own text before the general handler can take either.
    try {
        LurvaneArtikelRegels::Bewaar(db(), in, oud);
    } catch (const rix::db::AbortError&) {
        throw;
    } catch (const rix::db::KeyViolationError&) {
        MessageDlg(LurvaneArtikelRegels::KodeBestaat, MsgType::Error);
        // A disabled field cannot take the focus, so it is enabled first.
        KodeEdit->setEnabled(true);
        KodeEdit->setFocus();
        return;
    } catch (const rix::db::DatabaseError& e) {
        MessageDlg(e.message(), MsgType::Error);
        KodeEdit->setEnabled(true);
        KodeEdit->setFocus();
        return;
    }
    // toInt needs no check here, as Bewaar has already thrown for a code that is not a number.
    naOpslaan(in.kode.trimmed().toInt());
}

void TOnderhoudArtikelLurForm::ZoekOmzetRekening()
{
    // The field name OmzetRekEdit was made with.
    ZoekRekening(QStringLiteral("OmzetRek"));
}

/*
 * Lets the user maintain articles whose data lies in three rows: art, AanvArt and an extension row
 * that the window calls eigen. The base form drives the work and calls the overrides here, which
 * pass rows to and from OrmvaleArtikelRegels and turn its refusals into messages and focus. Plain
 * fields come from the velden table; the warehouse location has its own masked edit, so toonEigen,
 * leesEigen and wisEigen carry it. The search key is filled both on leaving a field and just
 * before a save.
 */
#include "clients/stock/ondartom.h"

#include "clients/stock/ondartom_regels.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLineEdit>

using namespace rix::invoicing::artikelveld;
using rix::clients::stock::OrmvaleArtikel;
using rix::clients::stock::OrmvaleArtikelRegels;
using rix::invoicing::ArtikelVensterRijen;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelOrmForm* OnderhoudArtikelOrmForm = nullptr;

namespace
{
rix::invoicing::ArtikelVensterInstelling ondartomInstelling()
{
    using KodeFocus = rix::invoicing::ArtikelVensterInstelling::KodeFocus;
    rix::invoicing::ArtikelVensterInstelling i;
    i.naam = QStringLiteral("OnderhoudArtikelOrmForm");
    i.titel = QStringLiteral("Onderhoud Artikelen");
    // OmschrExtra and VrRdWelNiet also stand in the velden table. MagzLocatie does not: the
    // constructor makes its edit by hand.
    i.eigenVelden = {QStringLiteral("OmschrExtra"), QStringLiteral("VrRdWelNiet"),
                     QStringLiteral("MagzLocatie")};
    i.kodeVolgorde = true;
    i.kodeVerlatenInWijzigen = true;
    i.knoppenNaarInhoud = true;
    i.meldGeenGegevens = false;
    i.focusVoorZoeken = true;
    i.focusNaZoeken = true;
    i.kodeNaZoeken = KodeFocus::BijKeuze;
    i.leegIsGeenKeuze = true;
    i.legeLeverancierWist = true;
    i.kodeNaMislukken = true;
    return i;
}

// The constructor adds the fields in this order. Flags combine with |, and a row without them gets
// zero. AktieTot has an empty label because the label of AktieVan already reads "Van/tot".
// Zoekkode, Omschrijving and OmzetRek are also looked up by name below, so a rename here must be
// made there too.
const rix::invoicing::ArtikelVeld velden[] = {
    {"Omschrijving", "Omschrijving", 40},
    {"OmschrExtra", "Extra omschrijving", 40},
    {"ArtikelGroepKode", "Artikelgroep", 0, Lijst},
    {"Eenheid", "Eenheid", 20},
    {"Zoekkode", "Zoek kode", 20, Hoofd},
    {"VoorraadRek", "Reknr voorraad", 8, Zoek},
    {"OmzetRek", "Reknr omzet", 8, Zoek},
    {"InkoopRek", "Reknr kostprijs", 8, Zoek},
    {"MagazijnLocatie", "Magazijnkode", 0, Lijst},
    {"Aktief", "Aktief", 0, JN},
    {"IsEmballage", "Emballage", 0, JN},
    {"Fabrikant", "Merk", 30},
    {"ArtKodeEmballage", "Artikel nummer embalage", 15, Zoek},
    {"LeverancierNr", "Leverancier", 9, Cijfers | Zoek},
    {"VerkoopPrijs", "Verkoopprijs", 0, Prijs | Bedrag},
    {"RetourPrijs", "Retourprijs", 0, Prijs | Bedrag},
    {"InkoopPrijs", "Inkoopprijs", 0, Prijs | Bedrag},
    {"BTWKode", "BTW (H/L/N)", 0, HLN},
    {"SpaarPunten", "Spaarpunten", 0, Prijs | Decimaal},
    {"Korting", "Korting", 0, JN},
    {"BonusDragend", "Bonus dragend", 0, JN},
    {"AktieVan", "Aktieprijs: Van/tot", 10, Datum},
    {"AktieTot", "", 10, Datum},
    {"AktiePrijs", "Prijs", 0, Prijs | Bedrag},
    {"NZIKode", "NZI-code", 0, Lijst},
    {"VrRdWelNiet", "Voorraad bijhouden", 0, JN},
};
} // namespace

// The exit handlers find their edits by name, so they can be attached only once the loop has added
// the fields; start() comes last, when the whole window stands.
TOnderhoudArtikelOrmForm::TOnderhoudArtikelOrmForm(QWidget* parent)
    : TOnderhoudArtikelBasisForm(ondartomInstelling(), parent)
{
    setCloseBox(false);
    ArtikelTable = ArtikelTabel;
    for (const auto& v : velden)
        voegVeldToe(v);
    // After C++ escaping the mask reads 00\.00\.00, in which the points are fixed and the user
    // types three pairs of digits.
    MagzLocatieEdit = new rix::ui::MaskEdit(QStringLiteral("00\\.00\\.00;1;_"), GegevensPanel);
    MagzLocatieEdit->setObjectName(QStringLiteral("MagzLocatieEdit"));
    regel(QStringLiteral("Magazijnlocatie"), MagzLocatieEdit);
    bouwAf();
    for (const char* veld : {"Zoekkode", "Omschrijving"})
        rix::ui::onExit(Edit(QString::fromLatin1(veld)), [this] { vulZoekkode(); });
    start();
}

TOnderhoudArtikelOrmForm::~TOnderhoudArtikelOrmForm()
{
    // Another window may have taken over the global pointer, so it is cleared only when it still
    // points to this one.
    if (OnderhoudArtikelOrmForm == this)
        OnderhoudArtikelOrmForm = nullptr;
}

ArtikelVensterRijen TOnderhoudArtikelOrmForm::lees(rix::db::Database& db, int kode)
{
    const OrmvaleArtikel a = OrmvaleArtikelRegels::Lees(db, kode);
    // The braces fill art, aanvArt and eigen by position, so their order counts; bewaar makes the
    // same mapping the other way round.
    return {a.rijen.art, a.rijen.aanvArt, a.ormArt};
}

void TOnderhoudArtikelOrmForm::bewaar(rix::db::Database& db, int kode,
                                      const ArtikelVensterRijen& rijen, std::optional<int> oudeKode)
{
    OrmvaleArtikel a;
    a.rijen.art = rijen.art;
    a.rijen.aanvArt = rijen.aanvArt;
    a.ormArt = rijen.eigen;
    OrmvaleArtikelRegels::Bewaar(db, kode, a, oudeKode);
}

void TOnderhoudArtikelOrmForm::verwijder(rix::db::Database& db, int kode)
{
    OrmvaleArtikelRegels::Verwijder(db, kode);
}

bool TOnderhoudArtikelOrmForm::magOpslaan()
{
    // Done before the checks, so that a save started without leaving a field still gets its search
    // key.
    vulZoekkode();
    // The group is judged by the text shown. OmzetRek is trimmed here because Controleer tests it
    // with a bare isEmpty(), and spaces alone would otherwise go on to the query.
    const auto weigering = OrmvaleArtikelRegels::Controleer(
        db(), ArtikelgroepComboBox->currentText(), KodeEdit->text(),
        Edit(QStringLiteral("OmzetRek"))->text().trimmed());
    switch (weigering) {
    case OrmvaleArtikelRegels::Weigering::Artikelgroep:
        MessageDlg(OrmvaleArtikelRegels::WeigeringTekst(weigering), MsgType::Information);
        ArtikelgroepComboBox->setFocus();
        ArtikelgroepComboBox->showPopup();
        return false;
    case OrmvaleArtikelRegels::Weigering::Kode:
        MessageDlg(OrmvaleArtikelRegels::WeigeringTekst(weigering), MsgType::Information);
        KodeEdit->setFocus();
        return false;
    case OrmvaleArtikelRegels::Weigering::Omzetrekening:
        MessageDlg(OrmvaleArtikelRegels::WeigeringTekst(weigering), MsgType::Error);
        Edit(QStringLiteral("OmzetRek"))->setFocus();
        return false;
    case OrmvaleArtikelRegels::Weigering::Geen:
        break;
    }
    return true;
}

std::optional<QString> TOnderhoudArtikelOrmForm::leverancierNaam(rix::db::Database& db, int nummer)
{
    return OrmvaleArtikelRegels::LeverancierNaam(db, nummer);
}

QString TOnderhoudArtikelOrmForm::nziVanGroep(rix::db::Database& db, const QString& groep)
{
    return OrmvaleArtikelRegels::NziVanGroep(db, groep);
}

QVariantMap TOnderhoudArtikelOrmForm::nieuweStandaarden() const
{
    QVariantMap standaard;
    OrmvaleArtikelRegels::NieuweStandaarden(standaard);
    return standaard;
}

void TOnderhoudArtikelOrmForm::wisEigen()
{
    MagzLocatieEdit->clear();
}

void TOnderhoudArtikelOrmForm::toonEigen(const ArtikelVensterRijen& rijen)
{
    // A missing key and a null location both read as an empty string, and both clear the edit.
    const QString locatie = rijen.eigen.value(QStringLiteral("MagzLocatie")).toString();
    if (locatie.isEmpty())
        MagzLocatieEdit->clear();
    else
        MagzLocatieEdit->setText(locatie);
}

void TOnderhoudArtikelOrmForm::leesEigen(ArtikelVensterRijen& rijen)
{
    // The key is inserted even when nothing was typed, then with a null value, so that an earlier
    // location does not stay behind in the row.
    rijen.eigen.insert(QStringLiteral("MagzLocatie"),
                       OrmvaleArtikelRegels::MagzLocatie(MagzLocatieEdit->text()));
}

void TOnderhoudArtikelOrmForm::NaarArtikel(int kode)
{
    // When the code is not found the window is not refreshed.
    if (ArtikelTabel->Locate(QStringLiteral("Kode"), kode))
        toon();
}

void TOnderhoudArtikelOrmForm::vulZoekkode()
{
    // Outside editing the key is left alone. spiegelen_ is true during setText below, so a call
    // that comes back here through it returns at once.
    if (spiegelen_ || !editing())
        return;
    QLineEdit* zoek = Edit(QStringLiteral("Zoekkode"));
    const QString nieuw =
        OrmvaleArtikelRegels::Zoekkode(zoek->text(), Edit(QStringLiteral("Omschrijving"))->text());
    if (nieuw != zoek->text()) {
        spiegelen_ = true;
        zoek->setText(nieuw);
        spiegelen_ = false;
    }
}

/*
 * Sets up an article window by handing settings and a field table to TOnderhoudArtikelBasisForm,
 * which builds the controls and runs the editing. The constructor adds the fields first, then
 * finishes the window and shows the first record. Reading and storing translate between the base
 * form's three row maps and those of ArtikelOpslag, where the window's own map is the ArtEan row.
 * Before a save, magOpslaan insists on a code and an existing revenue account.
 */
#include "invoicing/ondart2.h"

#include "invoicing/artikelopslag.h"
#include "invoicing/ondart2_regels.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using namespace rix::invoicing::artikelveld;

TOnderhoudArtikelenForm2* OnderhoudArtikelenForm2 = nullptr;

namespace
{
rix::invoicing::ArtikelVensterInstelling ondart2Instelling()
{
    rix::invoicing::ArtikelVensterInstelling i;
    i.naam = QStringLiteral("OnderhoudArtikelenForm2");
    i.titel = QStringLiteral("Onderhoud Artikelen");
    i.zoekSql = rix::invoicing::artikelZoekSql();
    i.leverancierBreedtes = {250, 80, 80};
    // Routes this column to the eigen map, which lees fills from ArtEan and bewaar hands back as
    // the third row. Without it the column would be looked up in AanvArt.
    i.eigenVelden = {QStringLiteral("EANProdKode")};
    // While a supplier number is being typed, a number without a creditor empties the name instead
    // of leaving the previous one.
    i.onbekendeLeverancierWist = true;
    i.ongeldigeLeverancier = QStringLiteral("U heeft een ongeldige leveracier ingevuld!");
    return i;
}

// Each entry gives column, label, maximum length and flags; the order here is the order on the
// panel. The flags choose between a list and an edit, and add key filters, number or date
// conversion and a search button.
const rix::invoicing::ArtikelVeld velden[] = {
    {"Omschrijving", "Omschrijving", 30},
    {"ArtikelGroepKode", "Artikelgroep", 0, Lijst},
    {"Eenheid", "Eenheid", 20},
    {"Fabrikant", "Merk", 30},
    {"LeverancierNr", "Leverancier", 9, Cijfers | Zoek},
    {"VoorraadRek", "Reknr voorraad", 8, Zoek},
    {"OmzetRek", "Reknr omzet", 8, Zoek},
    {"InkoopRek", "Reknr kostprijs", 8, Zoek},
    {"ArtKodeEmballage", "Artikel nummer embalage", 15, Zoek},
    {"VerkoopPrijs", "Verkoopprijs", 0, Prijs | Bedrag},
    {"RetourPrijs", "Retourprijs", 0, Prijs | Bedrag},
    {"InkoopPrijs", "Inkoopprijs", 0, Prijs | Bedrag},
    {"BTWKode", "BTW (H/L/N)", 0, HLN},
    {"SpaarPunten", "Spaarpunten", 0, Prijs | Bedrag},
    {"Korting", "Korting", 0, JN},
    {"BonusDragend", "Bonus dragend", 0, JN},
    {"UVOProduct", "UVO product", 0, JN},
    {"Aktief", "Aktief", 0, JN},
    {"IsEmballage", "Emballage", 0, JN},
    {"NZIKode", "NZI-code", 0, Lijst},
    {"MagazijnLocatie", "Magazijnkode", 0, Lijst},
    {"AktiePrijs", "Aktieprijs:", 0, Prijs | Bedrag},
    {"AktieVan", "Van/tot", 10, Datum},
    {"AktieTot", "", 10, Datum},
    // The field holds 10: a longer search code would merge codes when stored.
    {"Zoekkode", "Zoek kode", 10},
    {"EANProdKode", "EanProdkode", 13},
};
} // namespace

TOnderhoudArtikelenForm2::TOnderhoudArtikelenForm2(QWidget* parent)
    : TOnderhoudArtikelBasisForm(ondart2Instelling(), parent)
{
    // The fields must exist before bouwAf, which connects the supplier and group handlers only if
    // their controls are there, and before start, which fills the lists.
    for (const auto& v : velden)
        voegVeldToe(v);
    bouwAf();
    start();
}

TOnderhoudArtikelenForm2::~TOnderhoudArtikelenForm2()
{
    // Clears the global only if it points to this window, so closing one instance does not disturb
    // another.
    if (OnderhoudArtikelenForm2 == this)
        OnderhoudArtikelenForm2 = nullptr;
}

rix::invoicing::ArtikelVensterRijen TOnderhoudArtikelenForm2::lees(rix::db::Database& db, int kode)
{
    const rix::invoicing::ArtikelRijen r = rix::invoicing::leesArtikel(db, kode);
    return {r.art, r.aanvArt, r.artEan};
}

// Reverses the mapping of lees. oudeKode is the key the record had before a change, and is empty
// for a new article.
void TOnderhoudArtikelenForm2::bewaar(rix::db::Database& db, int kode,
                                      const rix::invoicing::ArtikelVensterRijen& rijen,
                                      std::optional<int> oudeKode)
{
    rix::invoicing::ArtikelOpslag(db).Bewaar(kode, {rijen.art, rijen.aanvArt, rijen.eigen},
                                             oudeKode);
}

void TOnderhoudArtikelenForm2::verwijder(rix::db::Database& db, int kode)
{
    rix::invoicing::ArtikelOpslag(db).Verwijder(kode);
}

bool TOnderhoudArtikelenForm2::magOpslaan()
{
    if (KodeEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("U moet een kode invullen!"), MsgType::Information);
        KodeEdit->setFocus();
        return false;
    }
    // An empty account is refused here as well, since omzetrekeningBestaat returns false for it.
    if (!rix::invoicing::omzetrekeningBestaat(db(), Edit(QStringLiteral("OmzetRek"))->text())) {
        MessageDlg(QStringLiteral("U moet een geldige omzetrekening opgeven"), MsgType::Error);
        Edit(QStringLiteral("OmzetRek"))->setFocus();
        return false;
    }
    return true;
}

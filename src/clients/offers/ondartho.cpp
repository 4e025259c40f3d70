/*
 * Fits the general article window to this variant by giving it settings, a field list and
 * overrides for reading, saving, deleting and checking. The overrides hold hardly any logic: they
 * convert between the window's row set and HostrelArtikel and pass the work to the functions of
 * ondartho_regels. On a save, magOpslaan first completes the search key and then asks
 * artikelWeigering for an objection; a refusal puts the focus on the field concerned.
 */
#include "clients/offers/ondartho.h"

#include "clients/offers/ondartho_regels.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLineEdit>

using namespace rix::clients::offers;
using namespace rix::invoicing::artikelveld;
using rix::invoicing::ArtikelVensterRijen;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TOnderhoudArtikelHosForm* OnderhoudArtikelHosForm = nullptr;

namespace
{
rix::invoicing::ArtikelVensterInstelling ondarthoInstelling()
{
    rix::invoicing::ArtikelVensterInstelling i;
    i.naam = QStringLiteral("OnderhoudArtikelHosForm");
    i.titel = QStringLiteral("Onderhoud Artikelen");
    i.emballageZoekVelden =
        rix::dialogs::ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")};
    // OmschrExtra is kept in the variant's own row. It is also in the field list below, which
    // gives it its place and label on the screen.
    i.eigenVelden = {QStringLiteral("OmschrExtra")};
    i.knoppenNaarInhoud = true;
    i.focusNaZoeken = true;
    i.kodeNaMislukken = true;
    return i;
}

// Column, label, a number and flags for each field, handed to the window in this order. A column
// name here is also the name by which Edit() finds the control, as with Zoekkode and OmzetRek, so
// renaming one means changing those calls too.
const rix::invoicing::ArtikelVeld velden[] = {
    {"Omschrijving", "Omschrijving", 30},
    {"OmschrExtra", "Extra omschrijving", 30},
    {"ArtikelGroepKode", "Artikelgroep", 0, Lijst},
    {"Zoekkode", "Zoek kode", 10, Hoofd},
    {"Eenheid", "Eenheid", 20},
    {"VoorraadRek", "Reknr voorraad", 8, Zoek},
    {"OmzetRek", "Reknr omzet", 8, Zoek},
    {"InkoopRek", "Reknr kostprijs", 8, Zoek},
    {"ArtKodeEmballage", "Artikel nummer embalage", 15, Zoek},
    {"LeverancierNr", "Leverancier", 9, Cijfers | Zoek},
    // the keypad's decimal key types ","
    {"VerkoopPrijs", "Verkoopprijs", 0, Prijs | Bedrag},
    {"RetourPrijs", "Retourprijs", 0, Prijs | Bedrag},
    {"InkoopPrijs", "Inkoopprijs", 0, Prijs | Bedrag},
    {"BTWKode", "BTW (H/L/N)", 0, HLN},
    {"SpaarPunten", "Spaarpunten", 0, Prijs},
    {"AktiePrijs", "Aktieprijs:", 0, Prijs | Bedrag},
    {"AktieVan", "Van/tot", 10, Datum},
    {"AktieTot", "", 10, Datum},
    {"Fabrikant", "Merk", 30},
    {"BonusDragend", "Bonus dragend", 0, JN},
    {"Korting", "Korting", 0, JN},
    {"Aktief", "Aktief", 0, JN},
    {"IsEmballage", "Emballage", 0, JN},
    {"MagazijnLocatie", "Magazijnkode", 0, Lijst},
    {"NZIKode", "NZI-code", 0, Lijst},
};
} // namespace

TOnderhoudArtikelHosForm::TOnderhoudArtikelHosForm(QWidget* parent)
    : TOnderhoudArtikelBasisForm(ondarthoInstelling(), parent)
{
    setInstanceVariable(OnderhoudArtikelHosForm);
    // The fields are handed over before bouwAf, and the exit handler is attached before start, so
    // the window starts with both in place.
    for (const auto& v : velden)
        voegVeldToe(v);
    bouwAf();
    rix::ui::onExit(Edit(QStringLiteral("Zoekkode")), [this] { ZoekkodeExit(); });
    start();
}

ArtikelVensterRijen TOnderhoudArtikelHosForm::lees(rix::db::Database& db, int kode)
{
    // The three rows go back in the order art, AanvArt, own row; bewaar takes them apart by name.
    const HostrelArtikel a = leesHostrelArtikel(db, kode);
    return {a.rijen.art, a.rijen.aanvArt, a.hosArt};
}

void TOnderhoudArtikelHosForm::bewaar(rix::db::Database& db, int kode,
                                      const ArtikelVensterRijen& rijen, std::optional<int> oudeKode)
{
    HostrelArtikel a;
    a.rijen.art = rijen.art;
    a.rijen.aanvArt = rijen.aanvArt;
    a.hosArt = rijen.eigen;
    bewaarHostrelArtikel(db, kode, a, oudeKode);
}

void TOnderhoudArtikelHosForm::verwijder(rix::db::Database& db, int kode)
{
    verwijderHostrelArtikel(db, kode);
}

bool TOnderhoudArtikelHosForm::magOpslaan()
{
    // Repeated here so that a save started from within the search key field also gets its key
    // filled in.
    ZoekkodeExit();
    const auto weigering =
        artikelWeigering(db(), KodeEdit->text(), Edit(QStringLiteral("OmzetRek"))->text(),
                         ArtikelgroepComboBox->currentData().toString());
    if (!weigering)
        return true;
    MessageDlg(weigering->melding, weigering->fout ? MsgType::Error : MsgType::Information);
    // The texts compared are the veld values set by artikelWeigering. Any other value ends up at
    // the article group, so a new check with its own field needs a branch here.
    if (weigering->veld == u"Kode")
        KodeEdit->setFocus();
    else if (weigering->veld == u"OmzetRek")
        Edit(QStringLiteral("OmzetRek"))->setFocus();
    else
        ArtikelgroepComboBox->setFocus();
    return false;
}

std::optional<QString> TOnderhoudArtikelHosForm::leverancierNaam(rix::db::Database& db, int nummer)
{
    // The full qualification is needed: the bare name would find this member first and call itself
    // without end.
    return rix::clients::offers::leverancierNaam(db, nummer);
}

QString TOnderhoudArtikelHosForm::nziVanGroep(rix::db::Database& db, const QString& groep)
{
    return rix::clients::offers::nziVanGroep(db, groep);
}

QVariantMap TOnderhoudArtikelHosForm::nieuweStandaarden() const
{
    return nieuweAanvArt();
}

void TOnderhoudArtikelHosForm::ZoekkodeExit()
{
    // While browsing, the field shows a stored article, and leaving it must not alter the text.
    if (!editing())
        return;
    QLineEdit* zoekkode = Edit(QStringLiteral("Zoekkode"));
    zoekkode->setText(zoekkodeVoor(zoekkode->text(), Edit(QStringLiteral("Omschrijving"))->text()));
}

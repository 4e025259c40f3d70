/*
 * Checks, stores, reads and deletes an article whose data is spread over art, AanvArt and LurArt.
 * Input travels as the texts of the form: Controleer looks for missing fields and an unknown
 * revenue account, and Bewaar converts the texts and throws on one that is not a number. Lees goes
 * the other way and formats the stored values as texts. Empty stays empty in both directions, so a
 * missing price or factor never turns into 0.
 */
#include "clients/stock/ondartlu_regels.h"

#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

namespace rix::clients::stock
{

namespace
{

// Blank text counts as empty, a stored 0 does not, since its text is "0".
bool leeg(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// Empty text gives an empty value and not 0; anything else must be a number or it throws.
QVariant getal(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<double> d = rix::sys::tryStrToFloat(t);
    if (!d)
        throw rix::db::ConversionError(QStringLiteral("'%1' is geen geldig getal").arg(t));
    return *d;
}

QVariant geld(const QString& tekst)
{
    const QVariant d = getal(tekst);
    if (d.isNull())
        return {};
    return QVariant::fromValue(rix::sys::Money::fromDouble(d.toDouble()));
}

QString tekstVan(const QVariant& v, const QString& masker = {})
{
    // Comes before the mask, which would show an empty value as a zero amount.
    if (leeg(v))
        return {};
    if (masker.isEmpty())
        return v.toString().trimmed();
    return rix::sys::formatFloat(masker, v.toDouble());
}

} // namespace

// Returns the first refusal in the order of the tests, or nothing when the input may be stored.
// Whether the code, prices and factor are numbers is not tested here; Bewaar throws on those.
std::optional<LurvaneArtikelWeigering>
LurvaneArtikelRegels::Controleer(rix::db::Database& db, const LurvaneArtikelInvoer& in)
{
    if (in.groep.trimmed().isEmpty())
        return LurvaneArtikelWeigering{QStringLiteral("U moet een artikelgroep opgeven!"),
                                       QStringLiteral("ArtikelGroepComboBox")};
    if (in.eenheid.trimmed().isEmpty())
        return LurvaneArtikelWeigering{QStringLiteral("U moet een eenheid opgeven!"),
                                       QStringLiteral("EenheidComboBox")};
    if (in.omschrijving.trimmed().isEmpty())
        return LurvaneArtikelWeigering{QStringLiteral("U moet een omschrijving opgeven!"),
                                       QStringLiteral("OmschrijvingEdit")};
    const QString eenheid = in.eenheid.trimmed();
    // Only these two units require a factor: "kilo" without one passes and is stored with an empty
    // factor. The test is for empty text, so "0" passes as well.
    if ((eenheid == QLatin1String("m3") || eenheid == QLatin1String("ton")) &&
        in.omrekenFactor.trimmed().isEmpty())
        return LurvaneArtikelWeigering{QStringLiteral("U moet een omrekenfactor opgeven!"),
                                       QStringLiteral("OmrekenFactorEdit")};
    if (in.kode.trimmed().isEmpty())
        return LurvaneArtikelWeigering{QStringLiteral("U moet een kode invullen!"),
                                       QStringLiteral("KodeEdit")};
    const QVariant rek = db.SelectValue(
        QStringLiteral("SELECT RekeningNummer FROM Grtbkrk WHERE RekeningNummer = ?"),
        {in.omzetRek.trimmed()});
    // An unknown account gives no row and so an empty rek; an empty number is refused whatever the
    // query found. The last value, true, makes SaveClick show this as an error instead of
    // information.
    if (leeg(rek) || in.omzetRek.trimmed().isEmpty())
        return LurvaneArtikelWeigering{QStringLiteral("U moet een geldige omzetrekening opgeven"),
                                       QStringLiteral("OmzetRekEdit"), true};
    return std::nullopt;
}

QString LurvaneArtikelRegels::ZoekkodeBijOmschrijving(const QString& omschrijving)
{
    // Upper case comes before the cut, because it can lengthen a text ("ß" becomes "SS"); the
    // result is never longer than ten characters.
    return omschrijving.toUpper().left(10);
}

QString LurvaneArtikelRegels::ZoekkodeBijLeeg(const QString& omschrijving)
{
    return omschrijving.left(4).toUpper();
}

// All texts are converted before ArtikelOpslag is called, so an invalid number throws with nothing
// written. oudeKode is the code the article had, empty for a new one.
void LurvaneArtikelRegels::Bewaar(rix::db::Database& db, const LurvaneArtikelInvoer& in,
                                  std::optional<int> oudeKode)
{
    bool ok = false;
    // ok is needed because toInt also returns 0 for text such as "12a".
    const int kode = in.kode.trimmed().toInt(&ok);
    if (!ok)
        throw rix::db::ConversionError(
            QStringLiteral("'%1' is geen geldige kode").arg(in.kode.trimmed()));
    rix::invoicing::ArtikelRijen r;
    // The description and the search code are stored as typed, spaces included; the other texts
    // are trimmed first. Lees trims them all.
    r.art = {{QStringLiteral("Omschrijving"), in.omschrijving},
             {QStringLiteral("ArtikelGroepKode"), in.groep.trimmed()},
             {QStringLiteral("Zoekkode"), in.zoekkode}};
    r.aanvArt = {{QStringLiteral("InkoopPrijs"), geld(in.inkoopPrijs)},
                 {QStringLiteral("VerkoopPrijs"), geld(in.verkoopPrijs)},
                 {QStringLiteral("BTWKode"),
                  in.btwKode.trimmed().isEmpty() ? QStringLiteral("H") : in.btwKode.trimmed()},
                 {QStringLiteral("OmzetRek"), in.omzetRek.trimmed()},
                 {QStringLiteral("Aktief"),
                  in.aktief.trimmed().isEmpty() ? QStringLiteral("J") : in.aktief.trimmed()}};
    // The unit and the factor live in LurArt and are handed over in the same call as the rows of
    // art and AanvArt.
    rix::invoicing::ArtikelExtensie lur{
        QStringLiteral("LurArt"),
        {{QStringLiteral("Eenheid"), in.eenheid.trimmed()},
         {QStringLiteral("OmrekenFactor"), getal(in.omrekenFactor)}}};
    rix::invoicing::ArtikelOpslag(db).Bewaar(kode, r, oudeKode, lur);
}

void LurvaneArtikelRegels::Verwijder(rix::db::Database& db, int kode)
{
    // The extension table has to be named here, just as it is when saving.
    rix::invoicing::ArtikelOpslag(db).Verwijder(kode, {QStringLiteral("LurArt")});
}

// A row in art alone decides whether the article exists. Without a row in AanvArt or LurArt the
// article is still returned, with the fields of that table empty.
std::optional<LurvaneArtikelInvoer> LurvaneArtikelRegels::Lees(rix::db::Database& db, int kode)
{
    const QVariant bestaat =
        db.SelectValue(QStringLiteral("SELECT Kode FROM art WHERE Kode = ?"), {kode});
    if (leeg(bestaat))
        return std::nullopt;
    // Each statement must have exactly one placeholder, which receives kode.
    auto waarde = [&](const char* sql) { return db.SelectValue(QString::fromLatin1(sql), {kode}); };
    LurvaneArtikelInvoer in;
    in.kode = QString::number(kode);
    in.omschrijving = tekstVan(waarde("SELECT Omschrijving FROM art WHERE Kode = ?"));
    in.groep = tekstVan(waarde("SELECT ArtikelGroepKode FROM art WHERE Kode = ?"));
    in.zoekkode = tekstVan(waarde("SELECT Zoekkode FROM art WHERE Kode = ?"));
    in.inkoopPrijs =
        tekstVan(waarde("SELECT InkoopPrijs FROM AanvArt WHERE Kode = ?"), QStringLiteral("0.00"));
    in.verkoopPrijs =
        tekstVan(waarde("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = ?"), QStringLiteral("0.00"));
    in.btwKode = tekstVan(waarde("SELECT BTWKode FROM AanvArt WHERE Kode = ?"));
    in.omzetRek = tekstVan(waarde("SELECT OmzetRek FROM AanvArt WHERE Kode = ?"));
    in.aktief = tekstVan(waarde("SELECT Aktief FROM AanvArt WHERE Kode = ?"));
    in.eenheid = tekstVan(waarde("SELECT Eenheid FROM LurArt WHERE Kode = ?"));
    // The factor is shown with three decimals, the prices above with two.
    in.omrekenFactor = tekstVan(waarde("SELECT OmrekenFactor FROM LurArt WHERE Kode = ?"),
                                QStringLiteral("0.000"));
    return in;
}

} // namespace rix::clients::stock

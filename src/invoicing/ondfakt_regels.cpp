/*
 * Holds the rules that set a typed invoice apart from an ordinary order, without any screen.
 * FactuurInvoer stores nothing itself: it looks up debtor, currency and article in the database
 * and writes the outcome to header and line fields of order_. A line passes through ArtikelGetypt
 * or ZendingGetypt while typing, then ArtikelVerlaten and RegelVerlaten on leaving;
 * TariefOntbreekt comes after those, as it needs the VAT code they set. Opslaan finally decides
 * which lines count.
 */
#include "invoicing/ondfakt_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/clock.h"

namespace rix::invoicing
{

namespace
{

// Empty means null or a text without characters. The number 0 is a value and so is a single space.
bool leeg(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// One row of a statement by bound values, its columns in the order selected.
QVariantList eenRij(rix::db::Database& db, const QString& sql, const QVariantList& binds,
                    const QString& tabel)
{
    // Only the first row is taken. Without a row the list is empty, which callers test with
    // isEmpty() or read through value(i), where a missing position gives a null value.
    rix::db::Statement s(db, sql, tabel);
    QVariantList rij;
    if (s.exec(binds).next())
        for (int i = 0; i < s.columnCount(); ++i)
            rij << s.value(i);
    return rij;
}

} // namespace

qint64 FactuurInvoer::Nieuw(double btwHoog, double btwLaag)
{
    // Starts the order first; the header fields below are then set over what it filled in.
    const qint64 nummer = order_.Nieuw(btwHoog, btwLaag);
    // the invoice entry keeps no delivery data of its own
    order_.ZetKop(QStringLiteral("Afleverdatum"), QVariant());
    order_.ZetKop(QStringLiteral("Aflevercondities"), QVariant());
    order_.ZetKop(QStringLiteral("FactuurDatum"), rix::sys::Clock::today());
    order_.ZetKop(QStringLiteral("TaalKode"), QStringLiteral("Ned"));
    return nummer;
}

OrderOpslag::Uitslag FactuurInvoer::ZetDebiteur(int debnr)
{
    rix::db::Database& db = order_.database();
    // Reset before the lookup, so an unknown debtor does not leave the previous one's discount in
    // force. The other header fields are untouched in that case.
    order_.ZetKop(QStringLiteral("KortingFactuur"), 0.0);
    const QVariantList d =
        eenRij(db,
               QStringLiteral("SELECT Naam1, Adres1, PostKode, Woonplaats, Postbus, "
                              "PostkodePostbus, PlaatsPostbus, LandKodeA, ValutaKode, "
                              "Kortingspercentage FROM Debprs WHERE DebiteurNummer = ?"),
               {debnr}, QStringLiteral("Debprs"));
    if (d.isEmpty())
        return OrderOpslag::Uitslag::Onbekend;
    // Empty texts from the table are stored as null, so a header field has one form of "not filled
    // in".
    auto zet = [this](const char* veld, const QVariant& v) {
        order_.ZetKop(QLatin1String(veld), leeg(v) ? QVariant() : v);
    };
    zet("DebiteurNummer", debnr);
    zet("KortingFactuur", leeg(d[9]) ? QVariant(0.0) : d[9]);
    zet("DebiteurNaam", d[0]);
    // A post office box goes before the street address, together with its own postcode and town:
    // box 12 gives "Postbus 12". The three fields are taken as a set, so the two addresses do not
    // get mixed.
    if (!leeg(d[4])) {
        zet("DebiteurAdres", QStringLiteral("Postbus ") + d[4].toString());
        zet("DebiteurPostKode", d[5]);
        zet("DebiteurPlaats", d[6]);
    } else {
        zet("DebiteurAdres", d[1]);
        zet("DebiteurPostKode", d[2]);
        zet("DebiteurPlaats", d[3]);
    }
    zet("DebiteurLandKode", d[7]);
    QVariant land;
    if (!leeg(d[7]))
        land = eenRij(db, QStringLiteral("SELECT Omschrijving FROM Landen WHERE Kode = ?"), {d[7]},
                      QStringLiteral("Landen"))
                   .value(0);
    zet("DebiteurLandOmsch", land);
    // A debtor without a currency gives 0 here, which ZetValuta writes as the code. The line after
    // it therefore has to follow, to set the code back to null.
    ZetValuta(d[8].toInt());
    if (leeg(d[8]))
        zet("ValutaKode", QVariant());
    return OrderOpslag::Uitslag::Goed;
}

// For an unknown code the list is empty and all five fields become null, so no rate of the
// previous currency stays behind. The names in velden must keep the order of the selected columns,
// as they are matched by position.
void FactuurInvoer::ZetValuta(int kode)
{
    const QVariantList v = eenRij(order_.database(),
                                  QStringLiteral("SELECT Omschrijving, Afkorting, KoopKoers, "
                                                 "VerkoopKoers, Per FROM valuta WHERE Kode = ?"),
                                  {kode}, QStringLiteral("valuta"));
    order_.ZetKop(QStringLiteral("ValutaKode"), kode);
    const char* velden[] = {"ValutaOmschrijving", "ValutaAfkorting", "ValutaKoopKoers",
                            "ValutaVerkoopKoers", "ValutaPer"};
    for (int i = 0; i < 5; ++i)
        order_.ZetKop(QLatin1String(velden[i]), leeg(v.value(i)) ? QVariant() : v.value(i));
}

// The code has to match in full, apart from spaces around it. No result covers both a blank code
// and an unknown one; ArtikelVerlaten tells the two apart itself.
std::optional<FactuurArtikel> FactuurInvoer::Artikel(const QString& kodeAlpha) const
{
    if (kodeAlpha.trimmed().isEmpty())
        return std::nullopt;
    const QVariantList a = eenRij(
        order_.database(),
        QStringLiteral("SELECT Kode, Omschrijving, GBRKode, BTWKode FROM art WHERE KodeAlpha = ?"),
        {kodeAlpha.trimmed()}, QStringLiteral("art"));
    if (a.isEmpty())
        return std::nullopt;
    return FactuurArtikel{a[0].toInt(), a[1].toString(), a[2].toString(), a[3].toString()};
}

void FactuurInvoer::ArtikelGetypt(int regel, const QString& kodeAlpha)
{
    order_.ZetRegel(regel, QStringLiteral("ArtNrAlpha"), kodeAlpha);
    if (const auto a = Artikel(kodeAlpha)) {
        order_.ZetRegel(regel, QStringLiteral("ArtikelOmschrijving"), a->omschrijving);
        order_.ZetRegel(regel, QStringLiteral("ArtikelNummer"), a->kode);
        return;
    }
    // An unfinished code also ends up here. Number, description, price and quantity go, so that
    // nothing of an earlier article remains beside the new code; the code itself stays as typed.
    for (const char* veld :
         {"ArtikelOmschrijving", "ArtikelNummer", "ValutaPrijs", "Aantal", "KortingsPercentage"})
        order_.ZetRegel(regel, QLatin1String(veld), QVariant());
}

// Returns the message to show, or an empty text when the line may be left. A blank code is allowed
// and clears the shipment number as well, which closes the article columns again. An article
// without a GBRKode is refused although it exists.
QString FactuurInvoer::ArtikelVerlaten(int regel)
{
    const QString kode = order_.Regel(regel).value("ArtNrAlpha").toString().trimmed();
    if (kode.isEmpty()) {
        for (const char* veld : {"ArtikelOmschrijving", "ArtikelNummer", "ZendingNummer",
                                 "ValutaPrijs", "Aantal", "KortingsPercentage"})
            order_.ZetRegel(regel, QLatin1String(veld), QVariant());
        return {};
    }
    const auto a = Artikel(kode);
    if (!a)
        return OrderOpslag::OnbekendArtikel;
    if (a->gbrKode.trimmed().isEmpty())
        return GeenOmzetrekening;
    return {};
}

bool FactuurInvoer::ZendingGetypt(int regel, const QString& tekst)
{
    // "t" and " T " count as well. Otherwise "12" is stored as 12, while "1a" is no number and
    // gives null.
    if (tekst.trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) != 0) {
        bool getal = false;
        const int n = tekst.trimmed().toInt(&getal);
        order_.ZetRegel(regel, QStringLiteral("ZendingNummer"), getal ? QVariant(n) : QVariant());
        return false;
    }
    // The article data is cleared before the mark is set, so a text line carries no price,
    // quantity or VAT code.
    for (const char* veld : {"ZendingNummer", "ArtNrAlpha", "ArtikelNummer", "ArtikelOmschrijving",
                             "ValutaPrijs", "Aantal", "KortingsPercentage", "BTWKode"})
        order_.ZetRegel(regel, QLatin1String(veld), QVariant());
    order_.ZetRegel(regel, QStringLiteral("IsTekst"), QStringLiteral("T"));
    return true;
}

bool FactuurInvoer::ArtikelVeldAan(int regel) const
{
    // Reads a copy through value(), which gives an empty line for an unknown number and does not
    // add it to the order.
    const OrderOpslag::Rij r = order_.Regels().value(regel);
    return !leeg(r.value("ZendingNummer")) || !leeg(r.value("ArtNrAlpha"));
}

bool FactuurInvoer::KortingAan() const
{
    return order_.Kop().value("KortingFactuur").toDouble() == 0;
}

// Text lines are left alone. A header discount replaces the one on the line: with 5 on the header
// a typed 3 becomes 5, while at 0 the typed 3 stays. The VAT code is taken from the article again
// each time, and keeps its value when the code is not found.
void FactuurInvoer::RegelVerlaten(int regel)
{
    if (!leeg(order_.Regel(regel).value("IsTekst")))
        return;
    if (!ArtikelVeldAan(regel)) {
        for (const char* veld :
             {"ValutaPrijs", "ArtikelOmschrijving", "Aantal", "KortingsPercentage", "BTWKode"})
            order_.ZetRegel(regel, QLatin1String(veld), QVariant());
        return;
    }
    const double korting = order_.Kop().value("KortingFactuur").toDouble();
    if (korting != 0)
        order_.ZetRegel(regel, QStringLiteral("KortingsPercentage"), korting);
    const QString kode = order_.Regel(regel).value("ArtNrAlpha").toString();
    if (const auto a = Artikel(kode))
        order_.ZetRegel(regel, QStringLiteral("BTWKode"), a->btwKode);
}

// Gives a warning only when all conditions hold: an article line, VAT class L or H, a rate of 0
// for that class in the header, and a debtor with "J" for VAT. Class "l" with BTWLaag at 0 thus
// names "BTW laag", and with BTWLaag at 9 nothing is said. The debtor is read last, so most lines
// need no query.
QString FactuurInvoer::TariefOntbreekt(int regel) const
{
    const OrderOpslag::Rij r = order_.Regels().value(regel);
    if (!leeg(r.value("IsTekst")) || leeg(r.value("ArtikelNummer")))
        return {};
    const QString klasse = r.value("BTWKode").toString().trimmed().toUpper();
    const bool laag = klasse == QLatin1String("L");
    if (!laag && klasse != QLatin1String("H"))
        return {};
    if (order_.Kop().value(laag ? "BTWLaag" : "BTWHoog").toDouble() != 0)
        return {};
    // The column name contains a hyphen, which SQL would read as a minus sign without the quotes.
    const QVariantList d =
        eenRij(order_.database(),
               QStringLiteral("SELECT %1 FROM Debprs WHERE DebiteurNummer = ?")
                   .arg(rix::db::Database::quoteName(QStringLiteral("BTW-plichtig"))),
               {order_.Kop().value("DebiteurNummer")}, QStringLiteral("Debprs"));
    if (d.isEmpty() || d[0].toString().trimmed().toUpper() != QLatin1String("J"))
        return {};
    const QString naam = laag ? QStringLiteral("BTW laag") : QStringLiteral("BTW hoog");
    return QStringLiteral("\"%1\" is in de bedrijfskonstanten niet ingevuld: deze regel krijgt "
                          "zo geen BTW.\rVul \"%1\" in bij de bedrijfskonstanten, tabblad "
                          "\"Financieel\", voordat u factureert.")
        .arg(naam);
}

// The 2 is the status the order is saved with. The test passes lines with an article number or a
// text mark; a line with just a shipment number does not qualify.
OrderOpslag::Opgeslagen FactuurInvoer::Opslaan()
{
    return order_.Opslaan(2, [](const OrderOpslag::Rij& r) {
        return !leeg(r.value("ArtikelNummer")) || !leeg(r.value("IsTekst"));
    });
}

QString FactuurInvoer::TekstAanvulling(rix::db::Database& db, const QString& getypt)
{
    if (getypt.isEmpty())
        return {};
    // Typed text is a bound value; the prefix is compared in SQL without a pattern.
    rix::db::Statement s(db,
                         QStringLiteral("SELECT Tekstregel FROM tekstrgl WHERE "
                                        "SUBSTR(Tekstregel, 1, ?) = ? ORDER BY Tekstregel"),
                         QStringLiteral("tekstrgl"));
    // The first match in alphabetical order wins: with "Lengte" and "Levering" in the table, "Le"
    // gives "Lengte" and "Lev" gives "Levering".
    if (s.exec({int(getypt.size()), getypt}).next())
        return s.value(0).toString();
    return {};
}

} // namespace rix::invoicing

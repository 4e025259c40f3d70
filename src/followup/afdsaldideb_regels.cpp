/*
 * Reads the open balance of the relations in a number range with one query and lays the rows out
 * as a printed list. SaldiLijst chooses tables and columns by the crediteuren flag and returns the
 * rows in number order; SaldiLijstRapport works from that list alone and never touches the
 * database. The amount stays Money from the query up to the report's data source, where the detail
 * line and the grand total both read it as "Totaal".
 */
#include "followup/afdsaldideb_regels.h"

#include "followup/lijstopmaak.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

using rix::sys::Money;

namespace rix::followup
{

QList<SaldiRelatie> SaldiLijst(rix::db::Database& db, const SaldiSelectie& s)
{
    // Table and column names cannot be bound as parameters, so they are picked here from fixed
    // pairs and put into the SQL text; the bounds of the range travel as bound values.
    const QString relaties = s.crediteuren ? QStringLiteral("Credprs") : QStringLiteral("Debprs");
    const QString posten = s.crediteuren ? QStringLiteral("Credop") : QStringLiteral("Debop");
    const QString nummer =
        s.crediteuren ? QStringLiteral("CrediteurNummer") : QStringLiteral("DebiteurNummer");
    // The start of the amount columns: with "Dm" the query sums "DmBedr" and "DmBetBedr", with
    // "Cm" it sums "CmBedr" and "CmBetBedr".
    const QString pf = s.crediteuren ? QStringLiteral("Cm") : QStringLiteral("Dm");
    const QString sleutel = s.crediteuren ? QStringLiteral("CmCrednr") : QStringLiteral("DmDebnr");

    // The range is on the relation's number, so "N" keeps relations without items within it.
    QStringList waar;
    // The left join leaves the o columns NULL for a relation without items, so this test on the
    // key is the whole difference between "J" and "N". It tests for items, not for an amount: a
    // relation whose items add up to 0 stays on the list.
    if (s.alleenMetPosten)
        waar << QStringLiteral("o.\"%1\" IS NOT NULL").arg(sleutel);
    QVariantList waarden;
    // A condition and its value are added together, since each "?" is filled by position. A range
    // of 100 to 200 gives ">= ?" and "<= ?" with the values 100 and 200; a bound that is not set
    // adds neither, which leaves that side open.
    if (s.vanafNummer) {
        waar << QStringLiteral("p.\"%1\" >= ?").arg(nummer);
        waarden << *s.vanafNummer;
    }
    if (s.totenmetNummer) {
        waar << QStringLiteral("p.\"%1\" <= ?").arg(nummer);
        waarden << *s.totenmetNummer;
    }
    // The items are summed per relation first and then joined: grouping the joined rows on
    // every column of the relation sorts all items, where the sums need one pass in key order.
    QString sql =
        QStringLiteral("SELECT p.\"%1\" AS Nummer, p.\"Naam1\" AS Naam, p.\"Adres1\" AS Adres, "
                       "p.\"PostKode\" AS PostKode, p.\"Woonplaats\" AS Woonplaats, "
                       "l.\"Omschrijving\" AS Land, "
                       "COALESCE(o.SomBedr, 0) AS SomBedr, "
                       "COALESCE(o.SomBetBedr, 0) AS SomBetBedr "
                       "FROM \"%3\" p LEFT JOIN (SELECT \"%5\", "
                       "SUM(COALESCE(\"%2Bedr\", 0)) AS SomBedr, "
                       "SUM(COALESCE(\"%2BetBedr\", 0)) AS SomBetBedr "
                       "FROM \"%4\" GROUP BY \"%5\") o ON o.\"%5\" = p.\"%1\" "
                       "LEFT JOIN \"Landen\" l ON l.\"Kode\" = p.\"LandKodeA\"")
            .arg(nummer, pf, relaties, posten, sleutel);
    // With "N" and no bounds there is no condition at all, and a bare WHERE would not be valid
    // SQL.
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY p.\"%1\"").arg(nummer);
    // Read once, front to back: the rows go straight into the list, not through a dataset's
    // buffer first.
    rix::db::Statement q(db, sql, relaties);
    q.exec(waarden);
    QList<SaldiRelatie> uit;
    // Turns a NULL column into an empty text, such as the country when the left join finds no row
    // in Landen. It reads the row q stands on, so it is of use only after a next() that returned
    // true.
    auto tekst = [&q](int kolom) {
        const QVariant v = q.value(kolom);
        return v.isNull() ? QString() : v.toString();
    };
    // Columns are read by position, so the SELECT list and the members of SaldiRelatie have to
    // keep the same order. The balance is invoiced minus paid: 250.00 with 100.00 paid gives
    // 150.00, and more paid than invoiced gives a negative balance.
    while (q.next())
        uit.append({q.value(0).toLongLong(), tekst(1), tekst(2), tekst(3), tekst(4), tekst(5),
                    q.money(6) - q.money(7)});
    return uit;
}

rix::report::PageDocument SaldiLijstRapport(const QList<SaldiRelatie>& relaties, bool crediteuren,
                                            const QString& bedrijfKop, const QDate& datum)
{
    using namespace rix::report;
    // The fields further down look up their values by these names, and each append has to give its
    // values in this same order.
    MemoryDataSource bron({"Nummer", "Naam", "Adres", "PostKode", "Woonplaats", "Land", "Totaal"});
    for (const SaldiRelatie& r : relaties)
        bron.append({r.nummer, r.naam, r.adres, r.postkode, r.woonplaats, r.land,
                     QVariant::fromValue(r.totaal)});
    Report rapport(crediteuren ? QStringLiteral("CredSaldi") : QStringLiteral("DebSaldi"));
    Band& kop = LijstMetKop(rapport, bron, bedrijfKop,
                            crediteuren ? QStringLiteral("**  Crediteuren saldilijst  **")
                                        : QStringLiteral("**  Debiteuren saldilijst  **"),
                            datum);
    // The column heads stand 17 mm down in the 24 mm heading band, under the title and page number
    // that LijstMetKop puts at 6 mm. Their left edges repeat those of the detail fields, except
    // for the amount.
    const double regel = 17;
    kop.addLabel(QStringLiteral("KopNummer"), 0, regel,
                 crediteuren ? QStringLiteral("Crednr.") : QStringLiteral("Debnr."));
    kop.addLabel(QStringLiteral("KopNaam"), 16, regel, QStringLiteral("Naam"));
    kop.addLabel(QStringLiteral("KopAdres"), 62, regel, QStringLiteral("Adres"));
    kop.addLabel(QStringLiteral("KopPostKode"), 102, regel,
                 crediteuren ? QStringLiteral("Postkode") : QStringLiteral("PostKode"));
    kop.addLabel(QStringLiteral("KopWoonplaats"), 118, regel, QStringLiteral("Woonplaats"));
    kop.addLabel(QStringLiteral("KopLand"), 148, regel, QStringLiteral("Land"));
    kop.addLabel(QStringLiteral("KopSaldo"), 180, regel, QStringLiteral("Saldo"));

    Band& detail = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    detail.addField(QStringLiteral("Nummer"), 0, 0, 14, QStringLiteral("Nummer"));
    detail.addField(QStringLiteral("Naam"), 16, 0, 45, QStringLiteral("Naam"));
    detail.addField(QStringLiteral("Adres"), 62, 0, 39, QStringLiteral("Adres"));
    detail.addField(QStringLiteral("PostKode"), 102, 0, 15, QStringLiteral("PostKode"));
    detail.addField(QStringLiteral("Woonplaats"), 118, 0, 29, QStringLiteral("Woonplaats"));
    detail.addField(QStringLiteral("Land"), 148, 0, 22, QStringLiteral("Land"));
    // Runs from 170 to 190 mm, the full width that A4 (210 mm) leaves between two margins of 10.
    // The sum in the closing band has the same place, width and format, so the total lines up
    // under the amounts.
    detail
        .addField(QStringLiteral("Saldo"), 170, 0, 20, QStringLiteral("Totaal"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);

    Band& totaal = rapport.addSummary(QStringLiteral("Summary"), 8);
    totaal.addLabel(QStringLiteral("TotaalTekst"), 148, 2, QStringLiteral("Totaal"));
    totaal
        .addSum(QStringLiteral("Totaal"), 170, 2, 20, QStringLiteral("Totaal"),
                QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    // The report holds only a pointer to bron, so the pages have to be made here, while that local
    // still exists.
    return rapport.generate();
}

} // namespace rix::followup

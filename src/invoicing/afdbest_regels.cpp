/*
 * Builds the order list as a paged document and words the message for a reversed range. One query
 * per kind delivers the same seven columns in the same order, so everything after it is shared:
 * the rows are copied into a table in memory, and the report lays them out with a new page per
 * relation name. The sort order of the query and the report's group depend on each other.
 */
#include "invoicing/afdbest_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

namespace rix::invoicing
{

rix::report::PageDocument bestellijst(rix::db::Database& db, BestellijstSoort soort,
                                      const BestellijstBereik& bereik)
{
    const bool deb = soort == BestellijstSoort::Debiteur;
    // Outer joins: an assortment row whose article is gone still lists its number.
    QString sql =
        deb ? QStringLiteral(
                  "SELECT s.DebiteurNummer, d.Naam1, d.Adres1, d.PostKode, "
                  "d.Woonplaats, s.ArtikelKode, a.Omschrijving "
                  "FROM assld s LEFT JOIN Debprs d ON d.DebiteurNummer = s.DebiteurNummer "
                  "LEFT JOIN art a ON a.Kode = s.ArtikelKode WHERE 1 = 1")
            : QStringLiteral("SELECT c.CrediteurNummer, c.Naam1, c.Adres1, c.PostKode, "
                             "c.Woonplaats, v.Kode, a.Omschrijving "
                             "FROM AanvArt v JOIN Credprs c ON c.CrediteurNummer = v.LeverancierNr "
                             "LEFT JOIN art a ON a.Kode = v.Kode WHERE 1 = 1");
    // The column comes from one of two fixed texts and may be joined into the SQL; the bounds
    // themselves go in as bound values.
    const QString nummer =
        deb ? QStringLiteral("s.DebiteurNummer") : QStringLiteral("c.CrediteurNummer");
    // Values must be added in the order of their question marks. A range of 100 to 200 adds ">= ?"
    // and "<= ?" with binds 100, 200; with only an upper bound the list holds just 200. The "WHERE
    // 1 = 1" above lets either condition start with AND.
    QVariantList binds;
    if (bereik.van) {
        sql += QStringLiteral(" AND ") + nummer + QStringLiteral(" >= ?");
        binds << *bereik.van;
    }
    if (bereik.tot) {
        sql += QStringLiteral(" AND ") + nummer + QStringLiteral(" <= ?");
        binds << *bereik.tot;
    }
    // The name must come first, because the group below breaks when Naam1 changes and a name
    // scattered over the rows would start several groups. Within a name, debtors' articles follow
    // the description and creditors' the article code.
    sql += deb ? QStringLiteral(" ORDER BY d.Naam1, a.Omschrijving")
               : QStringLiteral(" ORDER BY c.Naam1, v.Kode");

    // append fills these columns by position, so both lists must keep the same order.
    rix::report::MemoryDataSource bron(
        {"Nummer", "Naam1", "Adres1", "PcPlaats", "ArtikelKode", "Omschrijving"});
    rix::db::Statement s(db, sql, deb ? QStringLiteral("assld") : QStringLiteral("AanvArt"));
    for (s.exec(binds); s.next();) {
        // Seven query columns become six: postcode and town are joined into PcPlaats. A null turns
        // into empty text, so a debtor missing from Debprs gets a single space here.
        const QString pc = s.value(3).toString();
        const QString plaats = s.value(4).toString();
        bron.append({s.value(0), s.value(1), s.value(2), pc + QLatin1Char(' ') + plaats, s.value(5),
                     s.value(6)});
    }

    rix::report::Report r(deb ? QStringLiteral("BestelDeb") : QStringLiteral("BestelCre"));
    r.page = rix::report::PageSetup::a4();
    r.page.setMargins(10);
    // The report keeps a pointer to this local table, which must live until generate has run.
    r.data = &bron;
    rix::report::Report* rp = &r;
    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 40);
    // The name and address are looked up through the report while it is laid out, not fixed now,
    // so they can follow the current relation. The lambda copies both pointers; naam points to a
    // literal and stays valid.
    for (const auto& [naam, boven] : {std::pair{"Naam1", 0}, {"Adres1", 5}, {"PcPlaats", 10}})
        kop.addExpression(QLatin1String(naam), 0, boven, 90,
                          [rp, naam] { return rp->value(QLatin1String(naam)); });
    kop.addLabel(QStringLiteral("Titel"), 120, 0, QStringLiteral("Bestellijst"))
        .setBold()
        .setFontSize(14);
    kop.addLabel(QStringLiteral("KopArtikel"), 0, 30, QStringLiteral("Artikel nummer"));
    kop.addLabel(QStringLiteral("KopOmschrijving"), 35, 30, QStringLiteral("Omschrijving"));
    kop.addLabel(QStringLiteral("KopAantal"), 150, 30, QStringLiteral("Aantal"));
    // A group per relation name: two relations of one name share it and its page numbers.
    auto& groep = r.addGroupHeader(QStringLiteral("Relatie"), 0, QStringLiteral("Naam1"));
    // The group header has no height and no content; it is there for the page break and the
    // numbering.
    groep.forceNewPage = true;
    auto& regel = r.addDetail(QStringLiteral("Regel"), 6);
    regel.addField(QStringLiteral("ArtikelKode"), 0, 0, 30, QStringLiteral("ArtikelKode"));
    regel.addField(QStringLiteral("Omschrijving"), 35, 0, 100, QStringLiteral("Omschrijving"));
    // The blank line to write on starts at 150, under the "Aantal" heading.
    regel.addLine(QStringLiteral("AantalLijn"), 150, 5, 30);
    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 8);
    // Counts within the group, so each new name starts its own page numbering.
    voet.addSystemData(QStringLiteral("Blad"), 0, 2, rix::report::SystemData::GroupPageNumber,
                       QStringLiteral("Blad nummer "));
    return r.generate();
}

// Only two filled bounds can conflict, and equal ones are accepted as a range of one number. With
// 200 and 100, leaving the lower field says "vanaf" is too large, and leaving the upper one says
// "t/m" is too small.
QString bestellijstBereikFout(BestellijstSoort soort, const BestellijstBereik& bereik,
                              bool vanVerlaten)
{
    if (!bereik.van || !bereik.tot || *bereik.tot >= *bereik.van)
        return {};
    const QString rel = soort == BestellijstSoort::Debiteur ? QStringLiteral("debiteurnummer")
                                                            : QStringLiteral("crediteurnummer");
    // %1 occurs twice in each text, and a single arg call fills both places.
    return vanVerlaten
               ? QStringLiteral("Het %1 \"vanaf\" mag niet groter zijn dan het %1 \"t/m\".")
                     .arg(rel)
               : QStringLiteral("Het %1 \"t/m\" mag niet kleiner zijn dan het %1 \"vanaf\".")
                     .arg(rel);
}

} // namespace rix::invoicing

/*
 * Builds the invoice register as a paged document from the invoiced orders in the database.
 * factuurRegister turns the selection into one WHERE clause, reads the lines and then the headers
 * with it, and has registerBedragen compute the amounts of each header. The results go into an
 * in-memory table, over which a grouped report prints rows, subtotals per debtor and a grand
 * total. The sums in the report add amounts that are already rounded, so rounding has to happen
 * before a row enters that table.
 */
#include "invoicing/afdfreg_regels.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>
#include <QStringList>

using rix::db::Database;
using rix::sys::Money;
using namespace rix::report;

namespace rix::invoicing
{

namespace
{

// The sums stay in long double until they come here, so each printed amount is rounded to cents
// once and not per line.
Money opCenten(long double x)
{
    return Money::fromDouble(double(x)).rounded(2);
}

// Table names go into the SQL text itself, where a ? cannot stand for them, so they are mapped to
// their SQL name and quoted.
QString naam(const QString& tabel)
{
    return Database::quoteName(Database::sqlTableName(tabel));
}

} // namespace

// Sorts the net line amounts into one of four sums, then derives the VAT and the total. With rate
// 1 and a high VAT rate of 21, a domestic H line of 3 pieces at 10.00 less 10% gives hoog 27.00,
// btwHoog 5.67 and totaal 32.67.
RegisterBedragen registerBedragen(const RegisterFactuur& f)
{
    // Converts to home currency: a koers of 110 per 100 gives a factor of 1.1. Reading 0 as 1
    // avoids a division by zero and keeps an invoice without a rate from coming out as nothing.
    const long double factor =
        (f.koers == 0 ? 1.0L : (long double)f.koers) / (f.per == 0 ? 1.0L : (long double)f.per);
    // For a debtor without VAT liability only the rates become 0; the goods still land in the
    // column of their VAT code.
    const long double rH = f.btwPlichtig ? f.btwHoog / 100.0L : 0;
    const long double rL = f.btwPlichtig ? f.btwLaag / 100.0L : 0;
    // Codes 0 and 1 are domestic, 2 and up foreign. A debtor without a code arrives here as 0 and
    // so counts as domestic.
    const bool binnenland = f.landKodeA < 2;
    long double nul = 0, laag = 0, hoog = 0, buitenland = 0;
    for (const RegisterRegel& r : f.regels) {
        const long double n =
            (long double)r.aantal * r.valutaPrijs * (1.0L - r.kortingsPercentage / 100.0L) * factor;
        // The country is tested before the VAT code, so a foreign line goes to buitenland whatever
        // its code and adds no VAT.
        if (!binnenland)
            buitenland += n;
        else if (r.btwKode == QLatin1String("N"))
            nul += n;
        else if (r.btwKode == QLatin1String("H"))
            hoog += n;
        else if (r.btwKode == QLatin1String("L"))
            laag += n;
    }
    RegisterBedragen b;
    b.nul = opCenten(nul);
    b.laag = opCenten(laag);
    b.hoog = opCenten(hoog);
    b.buitenland = opCenten(buitenland);
    b.btwHoog = opCenten(hoog * rH);
    b.btwLaag = opCenten(laag * rL);
    // The total is rounded from the unrounded sums, not added up from the printed columns: nul
    // 10.004 and laag 10.004 without VAT print as 10.00 each, with 20.01 as total. Using the
    // already rounded buitenland changes nothing, because an invoice is either foreign or domestic
    // and the other sums are then 0.
    b.totaal =
        opCenten(double(b.buitenland.toDouble()) + hoog + laag + hoog * rH + laag * rL + nul);
    return b;
}

QString selectieRegel(const FactuurRegisterSelectie& s)
{
    const auto datum = [](const std::optional<QDate>& d) {
        return d ? rix::sys::dateToStr(*d) : QString();
    };
    return QStringLiteral("Selektie van ") + datum(s.vanDatum) + QStringLiteral(" tot en met ") +
           datum(s.totDatum);
}

PageDocument factuurRegister(Database& db, const FactuurRegisterSelectie& s, const RegisterKop& k)
{
    // This condition is always present, so the WHERE clause is never empty, even when no bound is
    // set.
    QStringList waar{QStringLiteral("h.Status >= 3")};
    QVariantList binds;
    // Adds a condition and its value together. The ? marks are filled by position, so the two
    // lists must keep the same order.
    const auto grens = [&](const char* voorwaarde, const QVariant& w) {
        waar << QLatin1String(voorwaarde);
        binds << w;
    };
    if (s.vanDatum)
        grens("h.FactuurDatum >= ?", rix::sys::dateToIso(*s.vanDatum));
    if (s.totDatum)
        grens("h.FactuurDatum <= ?", rix::sys::dateToIso(*s.totDatum));
    if (s.vanDebiteur)
        grens("h.DebiteurNummer >= ?", *s.vanDebiteur);
    if (s.totDebiteur)
        grens("h.DebiteurNummer <= ?", *s.totDebiteur);
    // an invoice without a country code counts as domestic (0), it is not left out
    if (s.vanLand)
        grens("COALESCE(h.DebiteurLandKode, 0) >= ?", *s.vanLand);
    if (s.totLand)
        grens("COALESCE(h.DebiteurLandKode, 0) <= ?", *s.totLand);
    const QString voorwaarde = QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));

    // the lines of every selected invoice, read once
    QHash<int, QList<RegisterRegel>> regels;
    {
        // The join to the header is needed because every condition in the shared WHERE clause
        // names h. The enclosing block ends this statement before the header query starts.
        rix::db::Statement q(
            db, QStringLiteral("SELECT r.Nummer, r.Aantal, r.ValutaPrijs, "
                               "r.KortingsPercentage, r.BTWKode FROM %1 r INNER "
                               "JOIN %2 h ON h.Nummer = r.Nummer")
                        .arg(naam(QStringLiteral("factrgl")), naam(QStringLiteral("facthfd"))) +
                    voorwaarde);
        // Lines are collected under the order's Nummer, not its FactuurNummer. The VAT code is
        // trimmed and put in upper case because registerBedragen compares it exactly with N, H and
        // L.
        for (q.exec(binds); q.next();)
            regels[q.value(0).toInt()].append({q.value(1).toDouble(), q.money(2).toDouble(),
                                               q.value(3).toDouble(),
                                               q.value(4).toString().trimmed().toUpper()});
    }

    // The rows below are appended by position, so their values must follow this order; the report
    // finds them by these names.
    MemoryDataSource rijen({"DebiteurNummer", "DebiteurNaam", "FactuurDatum", "FactuurNummer",
                            "Nul", "Laag", "Hoog", "Buitenland", "BtwHoog", "BtwLaag", "Totaal"});
    {
        // The LEFT JOIN keeps an invoice whose debtor record is gone; it then counts as domestic
        // and without VAT liability. The sort order must match the report's groups of debtor, date
        // and number, or a debtor would be split over several groups. The country range tests the
        // code in the header, while the domestic or foreign split uses the debtor's LandKodeA.
        rix::db::Statement q(
            db, QStringLiteral("SELECT h.Nummer, h.DebiteurNummer, h.DebiteurNaam, h.FactuurDatum, "
                               "h.FactuurNummer, h.ValutaVerkoopKoers, h.ValutaPer, h.BTWHoog, "
                               "h.BTWLaag, d.%3 AS BtwPlichtig, d.LandKodeA FROM %1 h LEFT JOIN "
                               "%2 d ON d.DebiteurNummer = h.DebiteurNummer")
                        .arg(naam(QStringLiteral("facthfd")), naam(QStringLiteral("Debprs")),
                             Database::quoteName(QStringLiteral("BTW-plichtig"))) +
                    voorwaarde +
                    QStringLiteral(" ORDER BY h.DebiteurNummer, h.FactuurDatum, h.FactuurNummer, "
                                   "h.Nummer"));
        for (q.exec(binds); q.next();) {
            RegisterFactuur f;
            f.koers = q.value(5).toDouble();
            f.per = q.value(6).toDouble();
            f.btwHoog = q.value(7).toDouble();
            f.btwLaag = q.value(8).toDouble();
            f.btwPlichtig = q.value(9).toString().trimmed().toUpper() == QLatin1String("J");
            f.landKodeA = q.value(10).toInt();
            // An invoice without lines gets an empty list and still prints, with all amounts 0.00.
            f.regels = regels.value(q.value(0).toInt());
            const RegisterBedragen b = registerBedragen(f);
            const QDate datum = rix::sys::isoToDate(q.value(3).toString());
            rijen.append({q.value(1), q.value(2).toString(),
                          datum.isValid() ? rix::sys::dateToStr(datum) : QString(), q.value(4),
                          QVariant::fromValue(b.nul), QVariant::fromValue(b.laag),
                          QVariant::fromValue(b.hoog), QVariant::fromValue(b.buitenland),
                          QVariant::fromValue(b.btwHoog), QVariant::fromValue(b.btwLaag),
                          QVariant::fromValue(b.totaal)});
        }
    }

    Report r(QStringLiteral("FakRegQuickReport"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report holds a pointer to rijen, so the table has to live until generate() has run.
    r.data = &rijen;
    r.font.pointSize = 8;

    // The field name also forms part of the names of the report items, so each must be unique.
    struct Kolom {
        const char* veld;
        const char* kop;
    };
    const Kolom bedragen[] = {{"Nul", "Goed-btw-nul"},   {"Laag", "Goed-btw-laag"},
                              {"Hoog", "Goed-btw-hoog"}, {"Buitenland", "Goed-buitenland"},
                              {"BtwHoog", "Btw hoog"},   {"BtwLaag", "Btw laag"},
                              {"Totaal", "Totaal"}};
    // Column i starts at 36 + i * 21.5, so the seventh starts at 165 and, being 1 narrower than
    // its step, ends at 185.5.
    const double eerste = 36, breedte = 21.5;

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 30);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, k.bedrijf);
    kop.addLabel(QStringLiteral("Titel"), 70, 0, QStringLiteral("Factuur register"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("Blad"), 165, 0, SystemData::PageNumber,
                      QStringLiteral("Blad "));
    kop.addSystemData(QStringLiteral("Datum"), 165, 5, SystemData::Date);
    kop.addLabel(QStringLiteral("PostKodeWoonplaats"), 0, 5, k.postkodeWoonplaats);
    kop.addLabel(QStringLiteral("Selectie"), 0, 12, selectieRegel(s));
    kop.addLabel(QStringLiteral("KopDatum"), 0, 22, QStringLiteral("Datum"));
    kop.addLabel(QStringLiteral("KopNummer"), 20, 22, QStringLiteral("Nummer"));
    for (int i = 0; i < 7; ++i)
        kop.addLabel(QStringLiteral("Kop") + QLatin1String(bedragen[i].veld), eerste + i * breedte,
                     22, QLatin1String(bedragen[i].kop))
            .setAlignment(Qt::AlignRight)
            .width = breedte - 1;
    kop.addLine(QStringLiteral("Lijn"), 0, 27, r.page.printableWidth());

    auto& debiteur =
        r.addGroupHeader(QStringLiteral("GroepDebiteur"), 6, QStringLiteral("DebiteurNummer"));
    debiteur.addExpression(QStringLiteral("Debiteur"), 0, 1, 150, [&r] {
        return QVariant(QStringLiteral("Debiteur  :   ") +
                        r.value(QStringLiteral("DebiteurNummer")).toString() + QLatin1Char(' ') +
                        r.value(QStringLiteral("DebiteurNaam")).toString());
    });
    // These two groups have no height and no content; they follow the second and third key of the
    // query's sort order.
    r.addGroupHeader(QStringLiteral("GroepDatum"), 0, QStringLiteral("FactuurDatum"));
    r.addGroupHeader(QStringLiteral("GroepNummer"), 0, QStringLiteral("FactuurNummer"));

    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    regel.addField(QStringLiteral("FactuurDatum"), 0, 0, 18, QStringLiteral("FactuurDatum"));
    regel.addField(QStringLiteral("FactuurNummer"), 20, 0, 14, QStringLiteral("FactuurNummer"));
    auto& sub = r.addGroupFooter(debiteur, QStringLiteral("Subtotaal"), 8);
    sub.addLabel(QStringLiteral("SubtotaalTekst"), 0, 2, QStringLiteral("Subtotaal"));
    auto& generaal = r.addSummary(QStringLiteral("Summary"), 8);
    generaal.addLabel(QStringLiteral("TotaalTekst"), 0, 2, QStringLiteral("Totaal"));
    // Row, subtotal and grand total share one left edge and width, which lines the amounts up
    // under their headings. An extra column needs an entry in bedragen and in rijen, and a higher
    // count both here and in the heading loop.
    for (int i = 0; i < 7; ++i) {
        const QString veld = QLatin1String(bedragen[i].veld);
        const double links = eerste + i * breedte;
        regel.addField(veld, links, 0, breedte - 1, veld, QStringLiteral("0.00"))
            .setAlignment(Qt::AlignRight);
        sub.addLine(QStringLiteral("SubLijn") + veld, links, 1, breedte - 1);
        auto& subSom = sub.addSum(QStringLiteral("Sub") + veld, links, 2, breedte - 1, veld,
                                  QStringLiteral("0.00"));
        subSom.setAlignment(Qt::AlignRight);
        // Starts the next debtor's subtotal from zero; the sums in the summary lack this and run
        // on over all debtors.
        subSom.resetAfterPrint = true;
        generaal.addLine(QStringLiteral("TotaalLijn") + veld, links, 1, breedte - 1);
        generaal
            .addSum(QStringLiteral("Totaal") + veld, links, 2, breedte - 1, veld,
                    QStringLiteral("0.00"))
            .setAlignment(Qt::AlignRight);
    }
    return r.generate();
}

} // namespace rix::invoicing

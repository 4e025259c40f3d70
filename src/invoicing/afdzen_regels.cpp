/*
 * Reads the shipment register and lays it out as a report grouped by week, kind, purchase or sales
 * side, and invoice. One pass over the query appends a print row per record to a memory source and
 * adds the amount to the margin of its week and kind. The report then runs over that source, and
 * the footer of a kind looks up its margin by the same key. The sort order, the blanking of
 * repeated texts and the groups rely on each other, so change them together.
 */
#include "invoicing/afdzen_regels.h"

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

// Zero purchases are caught first because they are the divisor. With sales 150 and purchases 120
// the margin is 30, and 30 / 120 * 100 gives 25 percent; sales below purchases give a negative
// percentage.
QString ZendingMarge::percentage() const
{
    if (inkoop == Money())
        return QStringLiteral("NVT");
    const double p = (bedrag().toDouble() / inkoop.toDouble()) * 100.0;
    return rix::sys::formatFloat(QStringLiteral("0.00"), p) + QLatin1Char('%');
}

namespace
{

// A table name cannot be bound as a parameter, so it is translated to its SQL name and quoted
// before it goes into the query text.
QString tekst(const QString& naam)
{
    return Database::quoteName(Database::sqlTableName(naam));
}

} // namespace

PageDocument zendingOverzicht(Database& db, const ZendingSelectie& s, const QString& bedrijf)
{
    QStringList waar;
    QVariantList binds;
    // Adds a condition and its value together, which keeps the placeholders and binds in the same
    // order. Year 2024 with only a lower bound of 11 gives "z.Jaartal = ? AND z.ZendingNr >= ?"
    // with binds 2024 and 11.
    const auto grens = [&](const char* voorwaarde, const std::optional<int>& w) {
        if (!w)
            return;
        waar << QLatin1String(voorwaarde);
        binds << *w;
    };
    grens("z.Jaartal = ?", s.jaar);
    grens("z.ZendingNr >= ?", s.van);
    grens("z.ZendingNr <= ?", s.tot);
    // DebnrCrednr can match a debtor and a creditor at once, so both names are fetched and the
    // side of the record decides later which one prints. The left joins keep records whose number
    // matches neither; their name stays empty.
    QString sql = QStringLiteral("SELECT z.ZendingNr, z.InkoopVerkoop, z.Faktuurnr, z.DebnrCrednr, "
                                 "z.Bedrag, d.Naam1 AS DebNaam, c.Naam1 AS CredNaam FROM %1 z LEFT "
                                 "JOIN %2 d ON d.DebiteurNummer = z.DebnrCrednr LEFT JOIN %3 c ON "
                                 "c.CrediteurNummer = z.DebnrCrednr")
                      .arg(tekst(QStringLiteral("zending")), tekst(QStringLiteral("Debprs")),
                           tekst(QStringLiteral("Credprs")));
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    // The loop below compares a row only with the one before it, so equal weeks, kinds, sides and
    // invoices must be adjacent. Sorting on ZendingNr orders by week and then by kind, as the kind
    // is the last digit.
    sql += QStringLiteral(" ORDER BY z.Jaartal, z.ZendingNr, z.InkoopVerkoop, z.Faktuurnr, "
                          "z.DebnrCrednr");

    // Week, Soort and InkoopVerkoop hold the value on every row for the groups and the margin
    // lookup; the three Tekst columns hold what is printed and are blank on repeats. The values
    // appended below must follow this column order.
    MemoryDataSource rijen({"Week", "Soort", "InkoopVerkoop", "Faktuurnr", "DebnrCrednr", "Naam",
                            "Bedrag", "WeekTekst", "SoortTekst", "KantTekst"});
    // the margin of each kind, keyed "week/kind"
    QHash<QString, ZendingMarge> marges;
    {
        // The block ends the statement before the report is built; from then on the data comes
        // from rijen and marges.
        rix::db::Statement q(db, sql);
        q.exec(binds);
        QVariant vorigeWeek, vorigeFaktuur;
        QString vorigeKant;
        int vorigeSoort = -1;
        while (q.next()) {
            const int nr = q.value(0).toInt();
            const int week = zendingWeek(nr), soort = zendingSoort(nr);
            // Any value other than "V" counts as a purchase, both for the margin and for the name
            // that is shown.
            const bool verkoop = q.value(1).toString() == QLatin1String("V");
            const Money bedrag = q.money(4);
            // The first record of a week and kind creates an entry with zero amounts; sales and
            // purchases then add up in that same entry.
            ZendingMarge& m = marges[QStringLiteral("%1/%2").arg(week).arg(soort)];
            (verkoop ? m.verkoop : m.inkoop) += bedrag;
            const bool nieuweWeek = !vorigeWeek.isValid() || vorigeWeek.toInt() != week;
            // A new week, kind or side also counts as a new invoice, even when the invoice number
            // is the same. If shipment 011 has sales invoices 700, 700 and 701, the first row
            // shows week, kind and side, the second shows none of them, and the third shows kind
            // and side but no week.
            const bool nieuweFaktuur = nieuweWeek || vorigeSoort != soort ||
                                       vorigeKant != q.value(1).toString() ||
                                       vorigeFaktuur != q.value(2);
            rijen.append(
                {week, soort, q.value(1).toString(), q.value(2), q.value(3),
                 (verkoop ? q.value(5) : q.value(6)).toString(), QVariant::fromValue(bedrag),
                 nieuweWeek ? QString::number(week) : QString(),
                 nieuweFaktuur ? QString::number(soort) : QString(),
                 nieuweFaktuur ? (verkoop ? QStringLiteral("Verkoop") : QStringLiteral("Inkoop"))
                               : QString()});
            vorigeWeek = week;
            vorigeSoort = soort;
            vorigeKant = q.value(1).toString();
            vorigeFaktuur = q.value(2);
        }
    }

    Report r(QStringLiteral("QuickReportZending"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report keeps a pointer to this local source, so rijen must stay alive until generate has
    // run.
    r.data = &rijen;
    r.font.pointSize = 8;

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 30);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijf);
    kop.addLabel(QStringLiteral("Titel"), 60, 0, QStringLiteral("Overzicht omzet per zending"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("Blad"), 160, 0, SystemData::PageNumber,
                      QStringLiteral("Bladnr: "));
    kop.addSystemData(QStringLiteral("Moment"), 150, 6, SystemData::DateTime);
    kop.addLabel(QStringLiteral("Jaar"), 0, 12,
                 QStringLiteral("Jaar :") + (s.jaar ? QString::number(*s.jaar) : QString()));
    struct Kolom {
        const char* naam;
        double links;
        const char* kop;
    };
    // These left positions match the fields below, such as 40 for the invoice number and 112 for
    // the amount. Move a heading together with its field.
    const Kolom koppen[] = {{"KopWeek", 0, "Week"},
                            {"KopSoort", 12, "Soort"},
                            {"KopFaktnr", 40, "Faktnr"},
                            {"KopRelatie", 58, "Krediteur/debiteur"},
                            {"KopBedrag", 112, "Bedrag"},
                            {"KopTotaal", 134, "Totaal"},
                            {"KopMarge", 152, "Marge (bedrag)"},
                            {"KopProcent", 176, "Marge (%)"}};
    for (const Kolom& k : koppen)
        kop.addLabel(QLatin1String(k.naam), k.links, 22, QLatin1String(k.kop));
    kop.addLine(QStringLiteral("Lijn"), 0, 27, r.page.printableWidth());

    // The headers have height 0 because the detail row prints the group values itself. They mark
    // where a group changes, and two of them carry a footer.
    r.addGroupHeader(QStringLiteral("GroepWeek"), 0, QStringLiteral("Week"));
    auto& soort = r.addGroupHeader(QStringLiteral("GroepSoort"), 0, QStringLiteral("Soort"));
    auto& kant =
        r.addGroupHeader(QStringLiteral("GroepInkoopVerkoop"), 0, QStringLiteral("InkoopVerkoop"));
    r.addGroupHeader(QStringLiteral("GroepFaktuur"), 0, QStringLiteral("Faktuurnr"));

    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    regel.addField(QStringLiteral("Week"), 0, 0, 10, QStringLiteral("WeekTekst"));
    regel.addField(QStringLiteral("Soort"), 12, 0, 6, QStringLiteral("SoortTekst"));
    regel.addField(QStringLiteral("Kant"), 19, 0, 18, QStringLiteral("KantTekst"));
    regel.addField(QStringLiteral("Faktuurnr"), 40, 0, 16, QStringLiteral("Faktuurnr"));
    regel.addField(QStringLiteral("DebnrCrednr"), 58, 0, 12, QStringLiteral("DebnrCrednr"));
    regel.addField(QStringLiteral("Naam"), 71, 0, 40, QStringLiteral("Naam"));
    regel
        .addField(QStringLiteral("Bedrag"), 112, 0, 20, QStringLiteral("Bedrag"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);

    auto& kantVoet = r.addGroupFooter(kant, QStringLiteral("VoetInkoopVerkoop"), 5);
    auto& totaal = kantVoet.addSum(QStringLiteral("Totaal"), 134, 0, 16, QStringLiteral("Bedrag"),
                                   QStringLiteral("0.00"));
    totaal.setAlignment(Qt::AlignRight);
    // Starts the sum again after each footer, so a total covers one side of one kind instead of
    // running on.
    totaal.resetAfterPrint = true;

    auto& soortVoet = r.addGroupFooter(soort, QStringLiteral("VoetSoort"), 6);
    // Runs while the report is generated, when r.value gives the values of the current row. The
    // key must be built exactly as in the query loop: a key that is not found gives an empty
    // margin, which would print as zero and "NVT".
    const auto marge = [&r, &marges]() {
        return marges.value(QStringLiteral("%1/%2")
                                .arg(r.value(QStringLiteral("Week")).toInt())
                                .arg(r.value(QStringLiteral("Soort")).toInt()));
    };
    soortVoet
        .addExpression(QStringLiteral("MargeBedrag"), 152, 0, 20,
                       [marge] {
                           return QVariant(
                               rix::sys::formatMoney(QStringLiteral("0.00"), marge().bedrag()));
                       })
        .setAlignment(Qt::AlignRight);
    soortVoet
        .addExpression(QStringLiteral("MargeProcent"), 174, 0, 20,
                       [marge] { return QVariant(marge().percentage()); })
        .setAlignment(Qt::AlignRight);
    return r.generate();
}

} // namespace rix::invoicing

/*
 * Totals ledger mutations per consolidation code and lays the totals out as a balance sheet or a
 * profit and loss statement. VerdichtingTotalen does the sums in SQL, then picks the codes of the
 * wanted report and sets their signs; VerdichtingNamen fetches the descriptions.
 * JaaroverzichtRapport takes both and groups by the first digit and the first two digits of the
 * code. It relies on the totals coming in code order, so that rows of one group are adjacent.
 */
#include "reports/afdactpas_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using rix::report::Band;
using rix::report::PageDocument;
using rix::report::Report;
using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

namespace
{

const QString Bedragmasker = QStringLiteral("###,###,###,##0.00");

// Reads a sum as a whole number of ten-thousandths and makes it Money without passing through a
// double: 125000 becomes 12.50.
Money Eenheden(rix::db::Query& q, const char* veld)
{
    return Money::fromRaw(q.FieldByName(QLatin1String(veld))->AsLargeInt());
}

} // namespace

// Debit counts as plus and credit as minus in both sums. The left join keeps mutations whose
// account is missing from Grtbkrk; they fall in the same null group as accounts without a code,
// and that group blocks the report.
VerdichtingUitkomst VerdichtingTotalen(rix::db::Database& db, const BereikFilter& filter,
                                       Jaaroverzicht soort)
{
    const QString bedrag = SqlBedragEenheden(QStringLiteral("g.\"BedragNL\""));
    // This condition goes into both queries below, so both must give gmmut the alias g.
    const QString waar = filter.sqlVoorwaarde(QStringLiteral("gmmut"), QStringLiteral("g"));
    // Every selected mutation takes part, so an account without a code is seen whatever
    // report its mutations would belong to.
    rix::db::Query q(
        &db,
        QStringLiteral("SELECT r.\"VerdichtingsKode\" AS Kode, COUNT(*) AS Aantal, "
                       "SUM(CASE WHEN g.\"Type\" = 'D' THEN %1 ELSE -%1 END) AS Saldo, "
                       "SUM(CASE WHEN g.\"Omschrijving\" = 'Balans' THEN "
                       "(CASE WHEN g.\"Type\" = 'D' THEN %1 ELSE -%1 END) ELSE 0 END) AS SaldoBal "
                       "FROM \"gmmut\" g LEFT JOIN \"Grtbkrk\" r "
                       "ON r.\"RekeningNummer\" = g.\"Rekeningnummer\" WHERE %2 "
                       "GROUP BY r.\"VerdichtingsKode\" ORDER BY r.\"VerdichtingsKode\"")
            .arg(bedrag, waar));
    // Sums of ten-thousandths: whole numbers, read as such so no double rounds them.
    q.SetFieldType(QStringLiteral("Saldo"), rix::db::FieldType::Integer);
    q.SetFieldType(QStringLiteral("SaldoBal"), rix::db::FieldType::Integer);
    filter.bind(q);
    q.Open();
    VerdichtingUitkomst uit;
    const bool balans = soort == Jaaroverzicht::AktivaPassiva;
    for (q.First(); !q.Eof(); q.Next()) {
        // Counted before any row is skipped, so mutaties covers the whole selection, including
        // codes of the other report and accounts without a code.
        uit.mutaties += q.FieldByName(QStringLiteral("Aantal"))->AsInteger();
        if (q.FieldByName(QStringLiteral("Kode"))->IsNull()) {
            uit.zonderKode = true;
            // The loop goes on after a missing code so that the count stays complete.
            continue;
        }
        VerdichtingTotaal t;
        t.kodeAP = q.FieldByName(QStringLiteral("Kode"))->AsInteger();
        // Keeps the codes of the wanted report. For the balance sheet 22044 stays and 41000 is
        // skipped; for profit and loss it is the other way round. The limit itself, 40000, belongs
        // to profit and loss.
        if ((t.kodeAP < 40000) != balans)
            continue;
        // The group keys are cut from the decimal text: 22044 gives "22" for the subgroup and "2"
        // for the main group.
        const QString tekst = QString::number(t.kodeAP);
        t.anKodeAP = tekst.left(2);
        t.an1KodeAP = tekst.left(1);
        t.saldo = Eenheden(q, "Saldo");
        // For profit and loss saldoBal stays zero, and its column is not printed.
        if (balans)
            t.saldoBal = Eenheden(q, "SaldoBal");
        // Turns the sign for groups that normally stand in credit. Code 22044 with 100.00 debit
        // and 350.00 credit has a sum of -250.00 and is shown as 250.00; a debit surplus there
        // shows as negative.
        if (t.an1KodeAP == (balans ? QLatin1String("2") : QLatin1String("4"))) {
            t.saldo = -t.saldo;
            t.saldoBal = -t.saldoBal;
        }
        uit.totalen << t;
    }
    if (uit.zonderKode) {
        // Partial totals are dropped, so a caller that overlooks zonderKode has no incomplete
        // figures to print.
        uit.totalen.clear();
        rix::db::Query r(&db, QStringLiteral("SELECT DISTINCT g.\"Rekeningnummer\" AS Rekening "
                                             "FROM \"gmmut\" g LEFT JOIN \"Grtbkrk\" r "
                                             "ON r.\"RekeningNummer\" = g.\"Rekeningnummer\" "
                                             "WHERE r.\"VerdichtingsKode\" IS NULL AND %1 "
                                             "ORDER BY g.\"Rekeningnummer\"")
                                  .arg(waar));
        // The filter's values belong to one query object, so this second query needs its own
        // binding.
        filter.bind(r);
        r.Open();
        for (r.First(); !r.Eof(); r.Next())
            uit.rekeningenZonderKode << r.FieldByName(QStringLiteral("Rekening"))->AsString();
    }
    return uit;
}

// Only the list is cut, not the wording: with 21 accounts the text shows 20 numbers and an
// ellipsis, with exactly 20 it shows them all. Singular or plural follows the full count.
QString ZonderAPKodeTekst(const QStringList& rekeningen)
{
    constexpr int Hoogstens = 20;
    QString lijst = rekeningen.mid(0, Hoogstens).join(QStringLiteral(", "));
    if (rekeningen.size() > Hoogstens)
        lijst += QStringLiteral(" …");
    return QStringLiteral("Grootboekrekening ") + lijst +
           (rekeningen.size() == 1 ? QStringLiteral(" heeft geen AP-Kode.")
                                   : QStringLiteral(" hebben geen AP-Kode."));
}

// If a code occurs more than once in verd, the row read last gives the name.
QHash<int, QString> VerdichtingNamen(rix::db::Database& db)
{
    rix::db::Query q(&db, QStringLiteral("SELECT v.\"Kode\" AS Kode, v.\"Omschrijving\" AS "
                                         "Omschrijving FROM \"verd\" v"));
    q.Open();
    QHash<int, QString> namen;
    for (q.First(); !q.Eof(); q.Next())
        namen.insert(q.FieldByName(QStringLiteral("Kode"))->AsInteger(),
                     q.FieldByName(QStringLiteral("Omschrijving"))->AsString());
    return namen;
}

// Only "1" gives AKTIVA and only "4" gives WINST; every other character falls to the opposite side
// of the chosen report.
QString HoofdgroepTekst(const QString& an1KodeAP, Jaaroverzicht soort)
{
    if (soort == Jaaroverzicht::AktivaPassiva)
        return an1KodeAP == QLatin1String("1") ? QStringLiteral("AKTIVA")
                                               : QStringLiteral("PASSIVA");
    return an1KodeAP == QLatin1String("4") ? QStringLiteral("WINST") : QStringLiteral("VERLIES");
}

QString SubgroepTekst(const QString& anKodeAP, const QHash<int, QString>& namen)
{
    bool ok = false;
    // The subgroup's name is that of its round code: "22" becomes 22000, which is looked up in
    // namen. Without such a code the fixed word is used.
    const int kode = (anKodeAP + QStringLiteral("000")).toInt(&ok);
    if (ok && namen.contains(kode))
        return namen.value(kode);
    return QStringLiteral("Subgroep");
}

// Builds the bands and generates the document before returning. The value functions hold
// references to r, namen and totalen, which works because generate() runs while all of these still
// exist. Moving generation out of this function would leave them dangling.
PageDocument JaaroverzichtRapport(const QList<VerdichtingTotaal>& totalen,
                                  const QHash<int, QString>& namen, Jaaroverzicht soort,
                                  const QString& bedrijf, const QDate& datum)
{
    const bool balans = soort == Jaaroverzicht::AktivaPassiva;
    Report r(balans ? QStringLiteral("AktivaPassivaQuickReport")
                    : QStringLiteral("WinstVerliesQuickReport"));
    r.page = balans ? rix::report::PageSetup::a4() : rix::report::PageSetup::letter();
    const double breedte = r.page.printableWidth();
    // Amount columns are 35 wide and placed by their right edge. On a printable width of 190, the
    // balance sheet's columns end at 155 and 190; profit and loss has one, ending at 190.
    const double saldoRechts = balans ? breedte - 35 : breedte;
    const double balRechts = breedte;

    // Sums per subgroup and main group, restarting after each footer.
    struct Som {
        Money saldo, saldoBal;
    };
    // Filled completely before the report runs. A footer looks up its group's full sum by key, so
    // a group split over two places in the list would print that same sum twice.
    QHash<QString, Som> perSub, perHoofd;
    rix::report::MemoryDataSource bron({QStringLiteral("KodeAP"), QStringLiteral("ANKodeAP"),
                                        QStringLiteral("AN1KodeAP"), QStringLiteral("Nr")});
    for (int i = 0; i < totalen.size(); ++i) {
        const VerdichtingTotaal& t = totalen[i];
        // The source carries only the codes and the index i. The detail band uses that index to
        // fetch the amounts from totalen as Money.
        bron.append({t.kodeAP, t.anKodeAP, t.an1KodeAP, i});
        perSub[t.anKodeAP].saldo += t.saldo;
        perSub[t.anKodeAP].saldoBal += t.saldoBal;
        perHoofd[t.an1KodeAP].saldo += t.saldo;
        perHoofd[t.an1KodeAP].saldoBal += t.saldoBal;
    }
    r.data = &bron;
    auto veld = [&r](const char* naam) { return r.value(QLatin1String(naam)).toString(); };
    // Adds the amount column, or both columns for the balance sheet, to a band. The functions
    // stored in the band copy som, because the parameter is gone by the time the report calls
    // them.
    auto bedragen = [&](Band& band, const QString& naam, double top, std::function<Som()> som) {
        auto& s =
            band.addExpression(naam + QStringLiteral("Saldo"), saldoRechts - 35, top, 35, [som] {
                return QVariant(rix::sys::formatMoney(Bedragmasker, som().saldo));
            });
        s.setAlignment(Qt::AlignRight);
        if (balans)
            band.addExpression(
                    naam + QStringLiteral("SaldoBal"), balRechts - 35, top, 35,
                    [som] { return QVariant(rix::sys::formatMoney(Bedragmasker, som().saldoBal)); })
                .setAlignment(Qt::AlignRight);
    };

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 24);
    kop.addLabel(QStringLiteral("BedrijfLabel"), 0, 0, bedrijf);
    kop.addLabel(QStringLiteral("TitelLabel"), breedte / 2 - 30, 6,
                 balans ? QStringLiteral("Overzicht Aktiva/Passiva")
                        : QStringLiteral("Overzicht Winst en Verlies"))
        .setBold()
        .setFontSize(12);
    kop.addLabel(QStringLiteral("OmschrijvingKop"), 0, 17, QStringLiteral("Omschrijving"));
    if (balans) {
        RechtsLabel(kop, QStringLiteral("SaldoKop"), saldoRechts, 17,
                    QStringLiteral("Deze periode"));
        RechtsLabel(kop, QStringLiteral("SaldoBalKop"), balRechts, 17,
                    QStringLiteral("Vorig jaar"));
    } else {
        RechtsLabel(kop, QStringLiteral("SaldoKop"), saldoRechts, 17, QStringLiteral("Bedrag"));
    }
    kop.addLine(QStringLiteral("KopLijn"), 0, 22.5, breedte);

    auto& hoofd = r.addGroupHeader(QStringLiteral("HoofdGroep"), 8, QStringLiteral("AN1KodeAP"));
    // Each main group asks for a new page, so both sides of the report stay apart.
    hoofd.forceNewPage = true;
    hoofd
        .addExpression(
            QStringLiteral("HoofdgroepLabel"), 0, 1, 60,
            [veld, soort] { return QVariant(HoofdgroepTekst(veld("AN1KodeAP"), soort)); })
        .setBold();
    auto& sub = r.addGroupHeader(QStringLiteral("SubGroep"), 6, QStringLiteral("ANKodeAP"));
    sub.addExpression(QStringLiteral("SubgroepLabel"), 4, 0.5, 80,
                      [veld, &namen] { return QVariant(SubgroepTekst(veld("ANKodeAP"), namen)); })
        .setBold();

    auto& regel = r.addDetail(QStringLiteral("Detail"), 5);
    // A code without a name gives an empty description here, unlike the subgroup line, which has a
    // fallback word.
    regel.addExpression(QStringLiteral("Omschrijving"), 8, 0, 90,
                        [veld, &namen] { return QVariant(namen.value(veld("KodeAP").toInt())); });
    bedragen(regel, QString(), 0, [&r, &totalen] {
        const VerdichtingTotaal& t = totalen[r.value(QStringLiteral("Nr")).toInt()];
        return Som{t.saldo, t.saldoBal};
    });

    auto& subVoet = r.addGroupFooter(sub, QStringLiteral("SubVoet"), 8);
    // The line spans the amount columns only: 70 long under two columns, 35 under one.
    subVoet.addLine(QStringLiteral("SubLijn"), saldoRechts - 35, 0.5, balRechts - saldoRechts + 35);
    subVoet.addExpression(QStringLiteral("SubTotaalLabel"), 4, 1.5, 90, [veld, &namen] {
        return QVariant(QStringLiteral("Totaal ") + SubgroepTekst(veld("ANKodeAP"), namen));
    });
    // The hash is captured by value, so this lookup does not depend on the local variable;
    // perHoofd is handled the same way below.
    bedragen(subVoet, QStringLiteral("SubTotaal"), 1.5,
             [veld, perSub] { return perSub.value(veld("ANKodeAP")); });

    auto& hoofdVoet = r.addGroupFooter(hoofd, QStringLiteral("HoofdVoet"), 9);
    hoofdVoet.addDoubleLine(QStringLiteral("HoofdLijn"), saldoRechts - 35, 0.5,
                            balRechts - saldoRechts + 35);
    hoofdVoet
        .addExpression(QStringLiteral("HoofdTotaalLabel"), 0, 2, 90,
                       [veld, soort] {
                           return QVariant(QStringLiteral("Totaal ") +
                                           HoofdgroepTekst(veld("AN1KodeAP"), soort));
                       })
        .setBold();
    bedragen(hoofdVoet, QStringLiteral("HoofdTotaal"), 2,
             [veld, perHoofd] { return perHoofd.value(veld("AN1KodeAP")); });

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addLabel(QStringLiteral("DatumLabel"), 0, 2,
                  QStringLiteral("Datum :") + u' ' + rix::sys::dateToStr(datum));
    voet.addSystemData(QStringLiteral("Pagina"), breedte - 30, 2,
                       rix::report::SystemData::PageNumber, QStringLiteral("Pagina "));
    return r.generate();
}

} // namespace rix::reports

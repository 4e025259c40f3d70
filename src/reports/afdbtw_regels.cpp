/*
 * Computes the VAT overview and lays it out as pages. BtwOverzichtBerekenen turns the selection
 * into two filters, one for the chosen period and one for what came before, has SaldiOpLijst sum
 * the mutations per account under each, and joins both sums to the list of VAT accounts.
 * BtwOverzichtRapport then prints that result without touching the database. All rounding to whole
 * units happens in the calculation, so the report only formats. Both steps have their own
 * cumulatief flag, which must agree for the printed columns to match the sums.
 */
#include "reports/afdbtw_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>

using rix::db::F;
using rix::db::Filter;
using rix::report::PageDocument;
using rix::report::Report;
using rix::sys::Money;
using rix::sys::Rounding;

namespace rix::reports
{

using namespace rix::dialogs;

namespace
{

// An empty filter means no condition, so it drops out instead of being combined. This lets
// conditions grow from optional fields; two empty filters give an empty one.
Filter En(const Filter& a, const Filter& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return a && b;
}

// Per account the mutations' balance under the condition: "D" added, any other side
// subtracted, in exact money units.
QHash<QString, Money> SaldiOpLijst(rix::db::Database& db, const Filter& voorwaarde)
{
    QVariantList waarden;
    const QString waar =
        SqlVoorwaarde(voorwaarde, QStringLiteral("gmmut"), QStringLiteral("g"), waarden);
    const QString bedrag = SqlBedragEenheden(QStringLiteral("g.\"BedragNL\""));
    // Both texts go in with one arg call, which replaces the markers in a single pass; with two
    // chained calls a percent marker inside the first text would be replaced as well. Debit 100
    // and credit 121 give -21.
    rix::db::Query q(&db,
                     QStringLiteral("SELECT g.\"Rekeningnummer\" AS Rekening, "
                                    "SUM(CASE WHEN g.\"Type\" = 'D' THEN %1 ELSE -%1 END) AS Saldo "
                                    "FROM \"gmmut\" g WHERE g.\"Rekeningnummer\" IN "
                                    "(SELECT b.\"BtwRek\" FROM \"BtwA\" b) AND (%2) "
                                    "GROUP BY g.\"Rekeningnummer\"")
                         .arg(bedrag, waar));
    // Sums of ten-thousandths: whole numbers, read as such so no double rounds them.
    q.SetFieldType(QStringLiteral("Saldo"), rix::db::FieldType::Integer);
    BindWaarden(q, waarden);
    q.Open();
    QHash<QString, Money> uit;
    // Raw units are ten-thousandths: -210000 becomes -21.00. An account without matching mutations
    // gets no entry here, and the caller's lookup then yields zero.
    for (q.First(); !q.Eof(); q.Next())
        uit.insert(q.FieldByName(QStringLiteral("Rekening"))->AsString(),
                   Money::fromRaw(q.FieldByName(QStringLiteral("Saldo"))->AsLargeInt()));
    return uit;
}

} // namespace

BtwOverzicht BtwOverzichtBerekenen(rix::db::Database& db, const BtwSelectie& s)
{
    const bool data = s.vanDatum && s.totDatum;
    Filter deze, eerder;
    // Two dates take precedence: period and financial year are then ignored, and the earlier part
    // reaches back without a lower limit.
    if (data) {
        deze = F(QStringLiteral("Boekstukdatum")) >= *s.vanDatum &&
               F(QStringLiteral("Boekstukdatum")) <= *s.totDatum;
        eerder = F(QStringLiteral("Boekstukdatum")) < *s.vanDatum;
    } else {
        // The earlier part includes the chosen year itself, because the step below takes the
        // chosen rows out again. With only year 2023 filled, "up to 2023" minus "2023" leaves 2022
        // and before.
        if (s.boekjaar) {
            deze = F(QStringLiteral("Boekjaar")) == *s.boekjaar;
            eerder = F(QStringLiteral("Boekjaar")) <= *s.boekjaar;
        }
        if (s.periode) {
            deze = En(deze, F(QStringLiteral("Periode")) == *s.periode);
            eerder = En(eerder, F(QStringLiteral("Periode")) < *s.periode);
        }
    }
    // The earlier periods never hold a row of this period, whatever fields are empty, so
    // no mutation counts twice in the balance.
    const bool eerderLeeg = deze.IsEmpty();
    // Without any narrowing every mutation belongs to this period and the earlier part stays
    // empty. The flag has to be set before the journal condition is added, since that condition
    // would make the filter non-empty.
    if (!eerderLeeg)
        eerder = En(eerder, !deze);
    // The journal is left out of the chosen period in both layouts. In the cumulative one its
    // older rows still count in the earlier balance, so the opening balance is not lost there.
    if (s.beginbalansDagboek) {
        const Filter buiten = F(QStringLiteral("Dagboekkode")) != *s.beginbalansDagboek;
        deze = En(deze, buiten);
        if (!s.cumulatief)
            eerder = En(eerder, buiten);
    }
    const QHash<QString, Money> periode = SaldiOpLijst(db, deze);
    const QHash<QString, Money> vorige =
        eerderLeeg ? QHash<QString, Money>() : SaldiOpLijst(db, eerder);

    // The left join keeps a listed account that has no ledger account; it prints without a
    // description.
    rix::db::Query lijst(
        &db, QStringLiteral("SELECT b.\"BtwRek\" AS BtwRek, r.\"Omschrijving\" AS Omschrijving "
                            "FROM \"BtwA\" b LEFT JOIN \"Grtbkrk\" r "
                            "ON r.\"RekeningNummer\" = b.\"BtwRek\" ORDER BY b.\"BtwRek\""));
    lijst.Open();
    BtwOverzicht uit;
    for (lijst.First(); !lijst.Eof(); lijst.Next()) {
        const QString rek = lijst.FieldByName(QStringLiteral("BtwRek"))->AsString();
        BtwRegel r;
        r.reknr = rix::sys::strToInt(rek);
        r.rekOms = lijst.FieldByName(QStringLiteral("Omschrijving"))->AsString();
        // The sums are looked up by the account's text, not by its number, so the text must match
        // the one in the mutations.
        const Money som = periode.value(rek);
        r.bedragVorige = vorige.value(rek).rounded(2);
        r.bedragPeriode = som.rounded(2);
        // Rounded from the unrounded sum, with halves going to the even unit: 3.4960 gives 3,
        // whereas going through 3.50 would give 4.
        r.bedragPeriodeRound = som.toInt64(Rounding::HalfEven);
        // Starts from the two cent amounts, so it follows from the figures printed beside it. Take
        // 11.2549 and 5.2462: they print as 11.25 and 5.25, which add to 16.50 and round to 16,
        // while the unrounded sum 16.5011 would give 17.
        r.saldo = (r.bedragVorige + r.bedragPeriode).toInt64(Rounding::HalfEven);
        // The totals add the rounded lines so that the printed column adds up: three lines of 0.40
        // total 0, not 1.
        uit.totaalSaldo += r.saldo;
        uit.totaalPeriode += r.bedragPeriodeRound;
        uit.regels << r;
    }
    return uit;
}

QString BtwTotaalTekst(qint64 totaal)
{
    // The sign comes from SaldiOpLijst, where credit counts as negative: more credit than debit is
    // VAT owed.
    return totaal < 0 ? QStringLiteral("TOTAAL TE BETALEN") : QStringLiteral("TOTAAL TE VORDEREN");
}

bool BtwAnalyseLeeg(rix::db::Database& db)
{
    return db.SelectValue(QStringLiteral("SELECT COUNT(*) AS Aantal FROM \"BtwA\"")).toInt() == 0;
}

bool DagboekBestaat(rix::db::Database& db, const QString& kode)
{
    bool ok = false;
    const int k = kode.trimmed().toInt(&ok);
    // The query runs only for a valid number; empty text returns false at once, and " 12 " is
    // looked up as 12.
    return ok && db.SelectValue(QStringLiteral("SELECT COUNT(*) AS Aantal FROM \"dagbkn\" "
                                               "WHERE \"Kode\" = ?"),
                                {k})
                         .toInt() > 0;
}

PageDocument BtwOverzichtRapport(const BtwOverzicht& o, const BtwKop& kop)
{
    Report r(QStringLiteral("BTWOverzichtQuickReport"));
    r.page = rix::report::PageSetup::a4();
    const double breedte = r.page.printableWidth();
    // Amount columns end at these places (mm from the left margin).
    const double vorigeRechts = 120, periodeRechts = 150, saldoRechts = 180;

    // The source holds only row indexes; the regel lambda below uses the current one to find the
    // line in the overview. Source and overview must both stay alive until generate() has run.
    rix::report::MemoryDataSource bron({QStringLiteral("Nr")});
    for (int i = 0; i < o.regels.size(); ++i)
        bron.append({i});
    r.data = &bron;
    auto regel = [&r, &o]() -> const BtwRegel& {
        return o.regels[r.value(QStringLiteral("Nr")).toInt()];
    };

    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), 36);
    k.addLabel(QStringLiteral("NumNaam"), 0, 0, kop.numNaam);
    k.addLabel(QStringLiteral("TitelLabel"), breedte / 2 - 15, 6, QStringLiteral("BTW_ANALYSE"))
        .setBold()
        .setFontSize(12);
    k.addLabel(QStringLiteral("PeriodeLabel"), 0, 13,
               QStringLiteral("Periode:") + u' ' + kop.periode + u'/' + kop.boekjaar);
    k.addLabel(QStringLiteral("DatumBereikLabel"), 0, 18,
               QStringLiteral("Vanaf datum") + u' ' + kop.vanDatum + u' ' +
                   QStringLiteral("t / m") + u' ' + kop.totDatum);
    k.addLabel(QStringLiteral("DatumLabel"), 120, 13,
               QStringLiteral("Datum  ") + rix::sys::dateTimeToStr(kop.moment));
    k.addSystemData(QStringLiteral("BladLabel"), 120, 18, rix::report::SystemData::PageNumber,
                    QStringLiteral("Blad: "));
    k.addLabel(QStringLiteral("RekeningKop"), 0, 28, QStringLiteral("Rekening"));
    if (kop.cumulatief) {
        RechtsLabel(k, QStringLiteral("VorigeKop"), vorigeRechts, 28,
                    QStringLiteral("t / m vorige periode"));
        RechtsLabel(k, QStringLiteral("PeriodeKop"), periodeRechts, 28,
                    QStringLiteral("deze periode"));
        RechtsLabel(k, QStringLiteral("SaldoKop"), saldoRechts, 28, QStringLiteral("Saldo"));
    }
    k.addLine(QStringLiteral("KopLijn"), 0, 34, breedte);

    auto bedrag = [](rix::report::Band& band, const QString& naam, double rechts, double top,
                     std::function<QString()> tekst) {
        // The box is 28 mm wide and ends at the given edge: 120 gives 92 to 120. The text function
        // is captured by value because it is called during generate(), after this lambda has
        // returned.
        auto& e =
            band.addExpression(naam, rechts - 28, top, 28, [tekst] { return QVariant(tekst()); });
        e.setAlignment(Qt::AlignRight);
        NulOnderdrukken(e);
    };
    auto& d = r.addDetail(QStringLiteral("Detail"), 5);
    d.addExpression(QStringLiteral("Reknr"), 0, 0, 20,
                    [regel] { return QVariant(QString::number(regel().reknr)); });
    d.addExpression(QStringLiteral("RekOms"), 22, 0, 65,
                    [regel] { return QVariant(regel().rekOms); });
    if (kop.cumulatief) {
        bedrag(d, QStringLiteral("BedragVorige"), vorigeRechts, 0,
               [regel] { return regel().bedragVorige.toString(2); });
        bedrag(d, QStringLiteral("BedragPeriode"), periodeRechts, 0,
               [regel] { return regel().bedragPeriode.toString(2); });
        bedrag(d, QStringLiteral("Saldo"), saldoRechts, 0,
               [regel] { return QString::number(regel().saldo); });
    } else {
        // The single amount takes the place of the balance column, so it stands above the total in
        // the summary.
        bedrag(d, QStringLiteral("BedragPeriodeRound"), saldoRechts, 0,
               [regel] { return QString::number(regel().bedragPeriodeRound); });
    }

    // Must pick the total of the column that the detail band prints in this layout; its sign also
    // chooses the label.
    const qint64 totaal = kop.cumulatief ? o.totaalSaldo : o.totaalPeriode;
    auto& slot = r.addSummary(QStringLiteral("Summary"), 9);
    slot.addLine(QStringLiteral("TotaalLijn"), saldoRechts - 28, 0.5, 28);
    slot.addLabel(QStringLiteral("TotaalLabel"), 22, 2, BtwTotaalTekst(totaal)).setBold();
    bedrag(slot, QStringLiteral("Totaal"), saldoRechts, 2,
           [totaal] { return QString::number(totaal); });
    return r.generate();
}

} // namespace rix::reports

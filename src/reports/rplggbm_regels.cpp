/*
 * Supplies the ledger consultation with its row filter, its total, the stepping between accounts
 * and the printed list. The filter and the total query state the same conditions separately, so
 * the rows shown and their total agree only while both are kept alike. The database adds the
 * amounts up as whole ten-thousandths, Money carries the sum, and Weergave splits it into a side
 * and a text. The printed list receives that pair in its heading data and does not add up the rows
 * itself.
 */
#include "reports/rplggbm_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using rix::db::F;
using rix::report::Band;
using rix::report::Report;
using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

rix::db::Filter MutatiesVanRekening(const QString& rekening, const QDate& van, const QDate& tot)
{
    // Both bounds are inclusive, so the same date for van and tot selects that one date. A change
    // here also belongs in the WHERE of MutatieTotaal.
    return F(QStringLiteral("Rekeningnummer")) == rekening &&
           F(QStringLiteral("Boekstukdatum")) >= van && F(QStringLiteral("Boekstukdatum")) <= tot;
}

Money MutatieTotaal(rix::db::Database& db, const QString& rekening, const QDate& van,
                    const QDate& tot)
{
    // The expression fills both %1 places, because arg replaces every occurrence of the lowest
    // marker. A D row of 12.50 and a C row of 20.00 give 125000 - 200000 = -75000, which is -7.50.
    // A row whose Type is NULL falls to the ELSE and is subtracted.
    const QString eenheden = SqlBedragEenheden(QStringLiteral("\"BedragNL\""));
    rix::db::Query q(&db, QStringLiteral("SELECT SUM(CASE WHEN \"Type\" = 'D' THEN %1 ELSE -%1 "
                                         "END) AS Totaal FROM \"gmmut\" WHERE "
                                         "\"Rekeningnummer\" = :Rek AND \"Boekstukdatum\" >= :Van "
                                         "AND \"Boekstukdatum\" <= :Tot")
                              .arg(eenheden));
    // A sum of ten-thousandths: a whole number, read as such so no double rounds it.
    q.SetFieldType(QStringLiteral("Totaal"), rix::db::FieldType::Integer);
    q.ParamByName(QStringLiteral("Rek"))->SetAsString(rekening);
    q.ParamByName(QStringLiteral("Van"))->SetAsDate(van);
    q.ParamByName(QStringLiteral("Tot"))->SetAsDate(tot);
    q.Open();
    // SUM over no rows is NULL and not 0, so for an empty selection the total is whatever
    // AsLargeInt gives for a null field.
    return Money::fromRaw(q.FieldByName(QStringLiteral("Totaal"))->AsLargeInt());
}

TotaalWeergave Weergave(Money totaal)
{
    // The side carries the sign, so the text is made from an amount that is not negative: -7.50
    // becomes C with the text of 7.50.
    if (totaal >= Money())
        return {QStringLiteral("D"), BedragTekst(totaal)};
    return {QStringLiteral("C"), BedragTekst(-totaal)};
}

RekeningNavigatie::RekeningNavigatie(rix::db::Database& db)
{
    // The list is read once, here. Accounts added later are not stepped to until a new object is
    // made, and the stepping order is the database's own order for this column.
    rix::db::Query q(&db, QStringLiteral("SELECT \"RekeningNummer\" AS Nr FROM \"Grtbkrk\" "
                                         "ORDER BY \"RekeningNummer\""));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        rekeningen_ << q.FieldByName(QStringLiteral("Nr"))->AsString();
}

QString RekeningNavigatie::vorige(const QString& huidig) const
{
    // indexOf compares exactly, case included, so huidig must be spelled as stored. Not found
    // gives -1, which shares the i <= 0 branch with the first account. With no accounts at all,
    // eerste() yields an empty string.
    const int i = huidig.isEmpty() ? -1 : int(rekeningen_.indexOf(huidig));
    return i <= 0 ? eerste() : rekeningen_[i - 1];
}

QString RekeningNavigatie::volgende(const QString& huidig) const
{
    const int i = huidig.isEmpty() ? -1 : int(rekeningen_.indexOf(huidig));
    if (i < 0)
        return eerste();
    // With three accounts, index 1 steps to index 2, while index 2 fails 3 < 3 and stays on the
    // last.
    return i + 1 < rekeningen_.size() ? rekeningen_[i + 1] : laatste();
}

QString GevondenRekening(rix::db::Database& db, const QString& getypt)
{
    if (getypt.isEmpty())
        return {};
    // Both sides are lowered in the database, but the stored spelling is returned, which the exact
    // lookup in RekeningNavigatie needs.
    return db
        .SelectValue(QStringLiteral("SELECT \"RekeningNummer\" AS Nr FROM \"Grtbkrk\" WHERE "
                                    "LOWER(\"RekeningNummer\") = LOWER(?)"),
                     {getypt})
        .toString();
}

rix::report::PageDocument GrootboekMutatieLijst(rix::db::DataSet& mutaties,
                                                const MutatieLijstKop& kop)
{
    rix::report::DataSetSource bron(mutaties);
    Report r(QStringLiteral("PrintGrootboekQuickReport"));
    r.page = rix::report::PageSetup::a4();
    r.font.pointSize = 9;
    r.data = &bron;
    const double breedte = r.page.printableWidth();
    // These are the right edges of the two amount columns; headings, amounts and the total are all
    // placed back from them.
    const double debet = 165, credit = breedte;

    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeader"), 22);
    kopBand
        .addLabel(QStringLiteral("RekeningLabel"), 0, 0,
                  QStringLiteral("Rekeningnummer ") + kop.rekening + QStringLiteral("  ") +
                      kop.omschrijving)
        .setBold();
    kopBand.addLabel(QStringLiteral("VanafLabel"), 0, 6,
                     QStringLiteral("Vanaf datum : ") + kop.vanafDatum);
    kopBand.addLabel(QStringLiteral("MomentLabel"), 100, 6, rix::sys::dateTimeToStr(kop.moment));
    kopBand.addSystemData(QStringLiteral("Blad"), breedte - 20, 6,
                          rix::report::SystemData::PageNumber, QStringLiteral("Blad: "));
    int n = 0;
    for (const auto& [x, t] :
         std::initializer_list<std::pair<double, const char*>>{{0, "Datum"},
                                                               {19, "Soort"},
                                                               {31, "Nummer"},
                                                               {47, "Omschrijving"},
                                                               {100, "periode"},
                                                               {112, "Jaar"},
                                                               {122, "Dagboek"},
                                                               {137, "aantal"}})
        kopBand.addLabel(QStringLiteral("Kop%1").arg(++n), x, 14, QString::fromUtf8(t));
    RechtsLabel(kopBand, QStringLiteral("DebetKop"), debet, 14, QStringLiteral("Debet"));
    RechtsLabel(kopBand, QStringLiteral("CreditKop"), credit, 14, QStringLiteral("Credit"));
    kopBand.addLine(QStringLiteral("KopLijn"), 0, 20, breedte);

    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    // The expressions hold r by reference, so they can only be evaluated while this function runs;
    // generate() at the end does that before r and bron disappear.
    regel.addExpression(QStringLiteral("Boekstukdatum"), 0, 0, 19, [&r] {
        return QVariant(DatumTekst(r.value(QStringLiteral("Boekstukdatum"))));
    });
    regel.addField(QStringLiteral("Boeksoort"), 19, 0, 12, QStringLiteral("Boeksoort"));
    NulOnderdrukken(
        regel.addField(QStringLiteral("Boekstuknr"), 31, 0, 16, QStringLiteral("Boekstuknr")));
    regel.addField(QStringLiteral("Omschrijving"), 47, 0, 52, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("Periode"), 100, 0, 10, QStringLiteral("Periode"));
    regel.addField(QStringLiteral("Boekjaar"), 112, 0, 10, QStringLiteral("Boekjaar"));
    NulOnderdrukken(
        regel.addField(QStringLiteral("Dagboekkode"), 122, 0, 12, QStringLiteral("Dagboekkode")));
    NulOnderdrukken(regel.addField(QStringLiteral("Aantal"), 137, 0, 14, QStringLiteral("Aantal"),
                                   kop.zendNummer ? QStringLiteral("#0") : QString()));
    // Builds the expression for one side; d is copied because the loop variable is gone by the
    // time it runs. An empty value leaves the other column blank. Any Type but D prints under
    // Credit, as MutatieTotaal subtracts it.
    auto kant = [&r](bool d) {
        return [&r, d] {
            const bool isD = r.value(QStringLiteral("Type")).toString() == QLatin1String("D");
            if (isD != d)
                return QVariant();
            return QVariant(rix::sys::formatFloat(QStringLiteral("0.00"),
                                                  r.value(QStringLiteral("BedragNL")).toDouble()));
        };
    };
    for (bool d : {true, false}) {
        auto& e = regel.addExpression(d ? QStringLiteral("Debet") : QStringLiteral("Credit"),
                                      (d ? debet : credit) - 30, 0, 30, kant(d));
        e.setAlignment(Qt::AlignRight);
        NulOnderdrukken(e);
    }

    auto& slot = r.addSummary(QStringLiteral("Summary"), 8);
    // The total stands under the column of its own side: with D the line runs from 165 - 28 = 137
    // to 165.
    const double rechts = kop.totaal.zijde == QLatin1String("D") ? debet : credit;
    slot.addLine(QStringLiteral("TotaalLijn"), rechts - 28, 0.5, 28);
    slot.addLabel(QStringLiteral("TotaalLabel"), rechts - 55, 1.5, QStringLiteral("Totaal"));
    const QString totaal = kop.totaal.bedrag;
    slot.addExpression(QStringLiteral("Totaal"), rechts - 30, 1.5, 30,
                       [totaal] { return QVariant(totaal); })
        .setAlignment(Qt::AlignRight);
    return r.generate();
}

} // namespace rix::reports

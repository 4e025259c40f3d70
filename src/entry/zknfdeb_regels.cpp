/*
 * Builds the queries over open items of debtors or creditors and reads back the invoice chosen
 * from them. OpenPostenSql gives both sides the same column aliases, so the calculated fields,
 * display formats, filter and LeesGekozen work without knowing which side is loaded. Calculated
 * columns are added before the query opens, formats are set once it is open, and LeesGekozen reads
 * the current row last.
 */
#include "entry/zknfdeb_regels.h"

#include "platform/db/catalogue.h"
#include "platform/db/query.h"

#include <array>

namespace rix::entry
{

using rix::data::Zijde;

// Real column names are put together from a side prefix and a fixed ending: O.%1%2 becomes
// O.DmDebnr for debtors and O.CmCrednr for creditors, and O.%1Faktnr becomes O.DmFaktnr or
// O.CmFaktnr.
QString OpenPostenSql(Zijde zijde, OpenPostenLijst lijst)
{
    const bool deb = zijde == Zijde::Debiteur;
    const QString p = deb ? QStringLiteral("Dm") : QStringLiteral("Cm");
    const QString rel = deb ? QStringLiteral("Debnr") : QStringLiteral("Crednr");
    QString sql =
        QStringLiteral("SELECT O.%1%2 AS nummer, R.Naam1, O.%1Faktnr AS Faktnr, "
                       "O.%1Faktdat AS FaktDat, O.%1Omschr AS Omschrijving, O.%1Bedr AS bedragNL, "
                       "O.%1BetBedr AS BetBedragNL, O.%1ValKode AS Valutakode, O.%1ValKoers AS "
                       "Koers, O.%1ValBedr AS bedragV, O.%1ValBetBedr AS BetBedragV "
                       "FROM %3 O, %4 R WHERE (R.%5 = O.%1%2)")
            .arg(p, rel, deb ? QStringLiteral("Debop") : QStringLiteral("Credop"),
                 deb ? QStringLiteral("Debprs") : QStringLiteral("Credprs"),
                 deb ? QStringLiteral("DebiteurNummer") : QStringLiteral("CrediteurNummer"));
    if (lijst == OpenPostenLijst::EenRelatie)
        sql += QStringLiteral(" AND (O.%1%2 = :Relatie)").arg(p, rel);
    // relation and invoice number identify an open item (and its one relation row), so the
    // rows are distinct and these two columns decide the whole order
    if (lijst == OpenPostenLijst::AlleOpFaktuur)
        sql += QStringLiteral(" ORDER BY O.%1Faktnr, O.%1%2").arg(p, rel);
    else
        sql += QStringLiteral(" ORDER BY O.%1%2, O.%1Faktnr").arg(p, rel);
    return sql;
}

void ZetRelatie(rix::db::Query& query, Zijde zijde, qint64 relatie)
{
    // The order matters: the parameter belongs to the text set by SetSQL, and Open must run with
    // the new number bound.
    query.Close();
    query.SetSQL(OpenPostenSql(zijde, OpenPostenLijst::EenRelatie));
    query.ParamByName(QStringLiteral("Relatie"))->SetAsInteger(relatie);
    query.Open();
}

void VoegBerekendeKolommenToe(rix::db::DataSet& query, bool metRelatie)
{
    query.AddCalculatedField(rix::db::moneyField(QStringLiteral("OpenStaanBedragNL")));
    query.AddCalculatedField(rix::db::moneyField(QStringLiteral("OpenStaanBedragV")));
    if (metRelatie)
        query.AddCalculatedField(rix::db::textField(QStringLiteral("DebCredGegev"), 60));
    // runs for every row read: the fields are found by name once, not on every row
    query.OnCalcFields = [metRelatie, plaats = std::array<int, 9>{}](rix::db::DataSet& d) mutable {
        // Each slot k remembers the index of one field name. All slots start at 0, so a slot whose
        // field there has another name is looked up once and then reused; the name check also
        // catches a changed field order. A slot must keep to one name, or it is looked up again
        // and again.
        auto v = [&](int k, const char* n) {
            int& i = plaats[size_t(k)];
            const QLatin1String naam(n);
            if (i >= d.FieldCount() ||
                d.FieldAt(i)->FieldName().compare(naam, Qt::CaseInsensitive) != 0)
                i = d.FieldByName(naam)->Index();
            return d.FieldAt(i);
        };
        // Open is booked minus paid: 121.00 with 21.00 paid leaves 100.00. The same sum follows
        // for the amounts in foreign currency.
        v(0, "OpenStaanBedragNL")
            ->SetAsCurrency(rix::data::Bedrag(*v(1, "bedragNL")) -
                            rix::data::Bedrag(*v(2, "BetBedragNL")));
        v(3, "OpenStaanBedragV")
            ->SetAsCurrency(rix::data::Bedrag(*v(4, "bedragV")) -
                            rix::data::Bedrag(*v(5, "BetBedragV")));
        // Number 1200 with name Alfa gives "1200 Alfa".
        if (metRelatie)
            v(6, "DebCredGegev")
                ->SetAsString(v(7, "nummer")->AsString() + u' ' + v(8, "Naam1")->AsString());
    };
}

void ZetWeergave(rix::db::DataSet& query, bool opmaak)
{
    const QString twee = QStringLiteral("0.00");
    // The calculated amounts get two decimals whatever opmaak says; it only decides for the stored
    // amounts and the rate.
    for (const char* n : {"OpenStaanBedragNL", "OpenStaanBedragV"})
        query.FieldByName(QString::fromLatin1(n))->DisplayFormat = twee;
    for (const char* n : {"bedragNL", "BetBedragNL", "bedragV", "BetBedragV"})
        query.FieldByName(QString::fromLatin1(n))->DisplayFormat = opmaak ? twee : QString();
    query.FieldByName(QStringLiteral("Koers"))->DisplayFormat =
        opmaak ? QStringLiteral("0.00000") : QString();
}

rix::db::Filter OmschrijvingFilter(const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    // Typing "hu" keeps "Huur mei" but not "Kantoorhuur".
    return rix::db::F(QStringLiteral("Omschrijving")).StartsWith(tekst, rix::db::CaseInsensitive);
}

std::optional<GekozenFaktuur> LeesGekozen(rix::db::DataSet& q, const QString& eersteKolom)
{
    // The tests run from left to right, so a field is only looked up in an open query that has a
    // row.
    if (!q.Active() || q.IsEmpty() || q.FieldByName(eersteKolom)->isEmpty())
        return std::nullopt;
    GekozenFaktuur g;
    g.nummer = q.FieldByName(QStringLiteral("nummer"))->AsLargeInt();
    g.faktuurnummer = q.FieldByName(QStringLiteral("Faktnr"))->AsLargeInt();
    g.openstaandV = q.FieldByName(QStringLiteral("OpenStaanBedragV"))->AsFloat();
    g.koers = q.FieldByName(QStringLiteral("Koers"))->AsFloat();
    g.valutakode = q.FieldByName(QStringLiteral("Valutakode"))->AsString();
    return g;
}

} // namespace rix::entry

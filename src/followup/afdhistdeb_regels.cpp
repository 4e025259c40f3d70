/*
 * Selects history rows and lays them out as a printed list. HistorieRijen runs one ordered query
 * and collects the rows of one relation at a time; voegRelatieToe then decides, from exact sums,
 * which of them reach the result. HistorieRapport puts that result in a memory source and prints
 * it in bands grouped by relation. Both the collecting and the grouping depend on the rows of a
 * relation being adjacent, so the query's sort order has to stay in step with them.
 */
#include "followup/afdhistdeb_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

#include <vector>

using rix::sys::Money;

namespace rix::followup
{

namespace
{

// The columns of the history query in their order.
enum HistorieKolom {
    // These values index q.value() and q.money(), so a column added to or moved in the SELECT list
    // needs the same change here.
    HRelatie,
    HFaktnr,
    HVolgNr,
    HFaktdat,
    HOms,
    HBedr,
    HNaam,
    HPostKode,
    HWoonplaats
};

// Appends the rows of one relation (in invoice order) that the selection prints: in compressed
// mode none when they add up to zero, else those of the invoices that do not.
void voegRelatieToe(std::vector<HistorieRij>& relatie, const HistorieSelectie& s,
                    QList<HistorieRij>& uit)
{
    // The relation is judged as a whole first: 100.00 on invoice 5 and -100.00 on invoice 6 add up
    // to zero, so both invoices drop out although neither is zero by itself.
    if (s.gecomprimeerd) {
        Money som;
        for (const HistorieRij& r : relatie)
            som += r.bedrag;
        if (som == Money()) {
            relatie.clear();
            return;
        }
    }
    // Each pass takes one run of rows with equal invoice number, from i up to but not including
    // eind. Compressed, with 50.00 and -50.00 on invoice 7 and 20.00 on invoice 8, the first run
    // (0 to 2) sums to zero and is skipped, and the second (2 to 3) is appended. An invoice whose
    // rows were not adjacent would be summed in pieces.
    for (size_t i = 0; i < relatie.size();) {
        size_t eind = i;
        Money faktuur;
        while (eind < relatie.size() && relatie[eind].faktnr == relatie[i].faktnr)
            faktuur += relatie[eind++].bedrag;
        // The filter on sequence number 0 comes after the sum, so payments still count towards
        // whether an invoice is settled even when they are not listed.
        if (!s.gecomprimeerd || faktuur != Money())
            for (; i < eind; ++i)
                if (!s.alleenFakturen || relatie[i].volgnr == 0)
                    uit.append(std::move(relatie[i]));
        // Needed for a skipped invoice, where the loop above has not moved i; without it the same
        // run would be taken again forever.
        i = eind;
    }
    // The appended rows were moved from and are now hollow. The caller also relies on the empty
    // vector to recognise the first row of the next relation.
    relatie.clear();
}

} // namespace

QList<HistorieRij> HistorieRijen(rix::db::Database& db, const HistorieSelectie& s)
{
    // Table, key and column names differ per side but follow one pattern: the prefix gives
    // "HdDebnr" and "HdFaktnr" for debtors, "HcCrednr" and "HcFaktnr" for creditors.
    const QString p = s.crediteuren ? QStringLiteral("Hc") : QStringLiteral("Hd");
    const QString relatie =
        p + (s.crediteuren ? QStringLiteral("Crednr") : QStringLiteral("Debnr"));
    const QString relaties = s.crediteuren ? QStringLiteral("Credprs") : QStringLiteral("Debprs");
    const QString nummer =
        s.crediteuren ? QStringLiteral("CrediteurNummer") : QStringLiteral("DebiteurNummer");
    const QString tabel = s.crediteuren ? QStringLiteral("CredHist") : QStringLiteral("DebHist");
    const QStringList waar = s.voorwaarden(QStringLiteral("h.\"%1Faktdat\"").arg(p),
                                           QStringLiteral("h.\"%1\"").arg(relatie), true);
    // The left join keeps history rows whose relation has no row in the relations table; they
    // still print and count, with name, postcode and city null in the query result.
    QString sql =
        QStringLiteral("SELECT h.\"%1\" AS Relatie, h.\"%2Faktnr\" AS Faktnr, "
                       "h.\"%2VolgNr\" AS VolgNr, h.\"%2Faktdat\" AS Faktdat, "
                       "h.\"%2Omschr\" AS Oms, h.\"%2Bedr\" AS Bedr, p.\"Naam1\" AS Naam, "
                       "p.\"PostKode\" AS PostKode, p.\"Woonplaats\" AS Woonplaats "
                       "FROM \"%3\" h LEFT JOIN \"%4\" p ON p.\"%5\" = h.\"%1\"")
            .arg(relatie, p, tabel, relaties, nummer);
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    // Relation first, then invoice: the loop below and voegRelatieToe both detect a new group only
    // by comparing neighbouring rows.
    sql += QStringLiteral(" ORDER BY h.\"%1\", h.\"%2Faktnr\", h.\"%2VolgNr\"").arg(relatie, p);
    rix::db::Statement q(db, sql, tabel);
    q.exec(s.waarden());

    // The rows come per relation and within it per invoice: a relation's rows are held until
    // the next relation starts, and its sums are known.
    QList<HistorieRij> uit;
    std::vector<HistorieRij> bijRelatie;
    while (q.next()) {
        HistorieRij r;
        // The relation number is read first, because the previous relation must be flushed before
        // the texts are filled in below. Otherwise the first row of a new relation would take over
        // the name and address of the one before it.
        r.relatie = q.value(HRelatie).toLongLong();
        if (!bijRelatie.empty() && bijRelatie.back().relatie != r.relatie)
            voegRelatieToe(bijRelatie, s, uit);
        r.faktnr = q.value(HFaktnr).toLongLong();
        r.volgnr = q.value(HVolgNr).toInt();
        r.faktdat = rix::db::storedDate(q.value(HFaktdat));
        r.oms = LijstTekst(q.value(HOms));
        r.bedrag = q.money(HBedr);
        // the relation's texts are shared by its rows, not read again for each
        if (!bijRelatie.empty()) {
            r.naam = bijRelatie.back().naam;
            r.postkode = bijRelatie.back().postkode;
            r.woonplaats = bijRelatie.back().woonplaats;
        } else {
            r.naam = LijstTekst(q.value(HNaam));
            r.postkode = LijstTekst(q.value(HPostKode));
            r.woonplaats = LijstTekst(q.value(HWoonplaats));
        }
        bijRelatie.push_back(std::move(r));
    }
    // The last relation has no successor to trigger its flush. With no rows at all this call gets
    // an empty vector and adds nothing.
    voegRelatieToe(bijRelatie, s, uit);
    return uit;
}

rix::report::PageDocument HistorieRapport(const QList<HistorieRij>& rijen,
                                          const HistorieSelectie& s, const QString& bedrijfKop,
                                          const QDate& datum)
{
    using namespace rix::report;
    // The bands below fetch values by these names, and each appended row must follow the same
    // order. The date goes in as text, empty when it is invalid; the amount goes in as Money and
    // is formatted by the fields that show it.
    MemoryDataSource bron(
        {"Relatie", "Naam", "PostKode", "Woonplaats", "Faktnr", "Oms", "FaktDat", "Bedrag"});
    for (const HistorieRij& r : rijen)
        bron.append({r.relatie, r.naam, r.postkode, r.woonplaats, r.faktnr, r.oms,
                     r.faktdat.toString(QStringLiteral("dd-MM-yyyy")),
                     QVariant::fromValue(r.bedrag)});
    Report rapport(s.crediteuren ? QStringLiteral("CredHist") : QStringLiteral("DebHist"));
    Band& kop =
        LijstMetKop(rapport, bron, bedrijfKop,
                    s.crediteuren ? QStringLiteral("**  Historisch Overzicht Crediteuren  **")
                                  : QStringLiteral("**  Historisch Overzicht Debiteuren  **"),
                    datum);
    // saldo and bedrag are right edges: a column 22 wide starts at edge minus 22, so the amounts
    // run from 108 to 130 and the totals from 168 to 190.
    const double regel = 17, saldo = 190, bedrag = 130;
    const std::pair<double, const char*> koppen[] = {{0, s.crediteuren ? "Cred." : "Deb."},
                                                     {11.4, "Naam"},
                                                     {60, "Woonplaats"},
                                                     {0, "Faknum"},
                                                     {24, "Omschrijving"},
                                                     {92, "Fakt.dat."},
                                                     {134, "Vr-Val"},
                                                     {148, "Bedr Vr-Val"}};
    int i = 0;
    // The first three captions belong to the relation line and sit at 17; from index 3 on they
    // belong to the history rows and sit 3 lower, at 20.
    for (const auto& [x, tekst] : koppen) {
        kop.addLabel(QStringLiteral("Kop%1").arg(i), x, regel + (i >= 3 ? 3 : 0),
                     QString::fromLatin1(tekst));
        ++i;
    }
    rix::dialogs::RechtsLabel(kop, QStringLiteral("KopBedrag"), bedrag, regel + 3,
                              QStringLiteral("Bedrag"));
    rix::dialogs::RechtsLabel(kop, QStringLiteral("KopSaldo"), saldo, regel + 3,
                              QStringLiteral("Saldo"));

    // A change of Relatie starts a new group, so a relation whose rows were scattered through the
    // list would get several headers and totals.
    Band& groep = rapport.addGroupHeader(QStringLiteral("Relatie"), 9, QStringLiteral("Relatie"));
    groep.addField(QStringLiteral("Relatie"), 0, 0, 11, QStringLiteral("Relatie"));
    groep.addField(QStringLiteral("Naam"), 11.4, 0, 80, QStringLiteral("Naam"));
    groep.addField(QStringLiteral("PostKode"), 11.4, 4, 12, QStringLiteral("PostKode"));
    Element& plaats =
        groep.addField(QStringLiteral("Woonplaats"), 23.5, 4, 80, QStringLiteral("Woonplaats"));
    const bool verschuif = s.gecomprimeerd;
    // Runs before each group header prints and sets the position in both cases, so a shift to 11.4
    // for one relation does not stick for the next. The captured references to local objects hold
    // because generate() runs before this function returns.
    groep.beforePrint = [&bron, &plaats, verschuif](Band&, bool&) {
        const bool zonderPostkode =
            bron.value(QStringLiteral("PostKode")).toString().trimmed().isEmpty();
        plaats.left = verschuif && zonderPostkode ? 11.4 : 23.5;
    };

    Band& detail = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    detail.addField(QStringLiteral("Faktnr"), 0, 0, 20, QStringLiteral("Faktnr"))
        .setAlignment(Qt::AlignRight);
    detail.addField(QStringLiteral("Oms"), 24, 0, 66, QStringLiteral("Oms"));
    detail.addField(QStringLiteral("FaktDat"), 92, 0, 20, QStringLiteral("FaktDat"));
    detail
        .addField(QStringLiteral("Bedrag"), bedrag - 22, 0, 22, QStringLiteral("Bedrag"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);

    Band& voet = rapport.addGroupFooter(groep, QStringLiteral("RelatieVoet"), 10);
    voet.addLabel(QStringLiteral("RelatieStreep"), saldo - 22, 0, QStringLiteral("------------"));
    // Resetting after each print makes this the total per relation, while the sum in the summary
    // band keeps running: relations of 20.00 and 30.00 print 20.00 and 30.00, then 50.00 at the
    // end.
    auto& relatieSom = voet.addSum(QStringLiteral("RelatieSaldo"), saldo - 22, 4, 22,
                                   QStringLiteral("Bedrag"), QStringLiteral("0.00"));
    relatieSom.setAlignment(Qt::AlignRight);
    relatieSom.resetAfterPrint = true;

    // Sums cover only the rows passed in. What compressed mode drops adds up to zero, so the grand
    // total equals that of the full list, unless only invoice rows are listed: an invoice of
    // 100.00 paid in full then counts in the full list but not in the compressed one.
    Band& totaal = rapport.addSummary(QStringLiteral("Summary"), 14);
    totaal.addLabel(QStringLiteral("TotaalStreep"), saldo - 22, 0, QStringLiteral("------------"));
    totaal
        .addSum(QStringLiteral("TotaalSaldo"), saldo - 22, 4, 22, QStringLiteral("Bedrag"),
                QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    totaal.addLabel(QStringLiteral("TotaalDubbel"), saldo - 22, 8, QStringLiteral("============"));
    return rapport.generate();
}

} // namespace rix::followup

/*
 * Sums the mutations per account and lays out a balance from the sums. SaldiPerRekening runs the
 * query, SaldibalansRegels rounds each account to one printed amount in debit or credit, and
 * BalansRapport draws the lines with totals per subgroup, per rubric and overall. Totals are made
 * from the rounded amounts, so a column adds up on paper. BalansRapport knows its pairs and
 * journal columns from BalansOpmaak alone, which lets other balances share it.
 */
#include "reports/afdsaldi_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>
#include <cmath>

using rix::report::Band;
using rix::report::PageDocument;
using rix::report::Report;
using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

// Returns one entry per account with mutations inside the filter, sorted by account; an account
// without any is absent. Sums of 100 and 50 on side D in two periods and 30 on side C become one
// row with 150 debit and 30 credit. A side other than D counts as credit. The left join keeps
// accounts that have no record in the account table.
QList<SaldiRekening> SaldiPerRekening(rix::db::Database& db, const BereikFilter& filter)
{
    const QString bedrag = SqlBedragEenheden(QStringLiteral("g.\"BedragNL\""));
    // The alias g must be the one the inner query gives to the mutations table.
    const QString voorwaarde = filter.sqlVoorwaarde(QStringLiteral("gmmut"), QStringLiteral("g"));
    // Summed per year, period, account and side first: that is the order of the mutations'
    // balance index, which holds every field the sum needs, so the sum reads the index alone
    // and sorts nothing. Then per account, each account looked up once.
    rix::db::Query q(
        &db, QStringLiteral(
                 "SELECT s.Rekeningnummer AS Rekeningnummer, s.Debet AS Debet, s.Credit AS Credit, "
                 "r.\"Omschrijving\" AS Omschrijving, r.\"Balanswinstverlies\" AS Soort FROM ("
                 "SELECT p.Rekeningnummer AS Rekeningnummer, "
                 "SUM(CASE WHEN p.Type = 'D' THEN p.Bedrag ELSE 0 END) AS Debet, "
                 "SUM(CASE WHEN p.Type = 'D' THEN 0 ELSE p.Bedrag END) AS Credit FROM ("
                 "SELECT g.\"Rekeningnummer\" AS Rekeningnummer, g.\"Type\" AS Type, "
                 "SUM(%1) AS Bedrag FROM \"gmmut\" g WHERE %2 GROUP BY g.\"Boekjaar\", "
                 "g.\"Periode\", g.\"Rekeningnummer\", g.\"Type\") p GROUP BY p.Rekeningnummer) s "
                 "LEFT JOIN \"Grtbkrk\" r ON r.\"RekeningNummer\" = s.Rekeningnummer "
                 "ORDER BY s.Rekeningnummer")
                 .arg(bedrag, voorwaarde));
    // Sums of ten-thousandths: whole numbers, read as such so no double rounds them.
    q.SetFieldType(QStringLiteral("Debet"), rix::db::FieldType::Integer);
    q.SetFieldType(QStringLiteral("Credit"), rix::db::FieldType::Integer);
    // Fills in the values of the condition, so it comes before Open.
    filter.bind(q);
    q.Open();
    QList<SaldiRekening> uit;
    // Turns a summed column into Money from its raw whole number, without passing through a
    // double.
    auto eenheden = [&q](const char* veld) {
        return Money::fromRaw(q.FieldByName(QLatin1String(veld))->AsLargeInt());
    };
    for (q.First(); !q.Eof(); q.Next())
        uit.append({q.FieldByName(QStringLiteral("Rekeningnummer"))->AsString(),
                    q.FieldByName(QStringLiteral("Omschrijving"))->AsString(),
                    q.FieldByName(QStringLiteral("Soort"))->AsString(), eenheden("Debet"),
                    eenheden("Credit")});
    return uit;
}

// Splits a balance into the side and the amount to print, which is never negative. -12.3460 gives
// 12.35 in credit. A balance of -0.0040 rounds to zero first and therefore lands in debit.
GedruktSaldo Afgedrukt(Money saldo)
{
    // Rounded before the sign is tested and before any adding up: three balances of 1.0040 print
    // as 1.00 and total 3.00, where rounding the sum would give 3.01.
    const Money bedrag = saldo.rounded(2);
    if (bedrag >= Money())
        return {bedrag, Money(), true};
    return {Money(), -bedrag, false};
}

// The first two characters: account 1300 belongs to subgroup 13. A number of one character is its
// own subgroup.
QString Subgroep(const QString& rekening)
{
    return rekening.left(2);
}

QString Rubriek(const QString& rekening)
{
    return rekening.left(1);
}

// Adds the lines place by place. Empty places are skipped, and a line with fewer places than asked
// counts as far as it goes. Without lines the result is a list of zeros, so callers can index
// every place.
QList<Money> Totalen(const QList<BalansRegel>& regels, int plaatsen)
{
    QList<Money> t(plaatsen);
    for (const BalansRegel& r : regels)
        for (int i = 0; i < plaatsen && i < r.bedragen.size(); ++i)
            if (r.bedragen[i])
                t[i] += *r.bedragen[i];
    return t;
}

namespace
{

// Where the columns of a balance stand, mm from the left margin.
struct Kolommen {
    double rekening = 0;
    double omschrijving = 17;
    // Worked out from the right margin; the descriptions get the room that is left over.
    double eerste = 0; // left edge of the first amount column
    double breedte = 0;
    int plaatsen = 0; // amount places
    // The number of journal columns. They carry lines but no amounts.
    int journaal = 0;
    // The left edge of amount column k (journal columns come after the first pair).
    double links(int k) const { return eerste + k * breedte; }
    // Translates an amount place to a column by skipping the journal columns. With one journal
    // column, places 0 and 1 keep columns 0 and 1, and places 2 to 5 move to columns 3 to 6.
    double plaats(int i) const { return links(i < 2 ? i : i + journaal); }
};

} // namespace

// Draws any balance with one or more debit and credit pairs. The lines must come in account order,
// because a group ends as soon as its key changes. All totals are worked out beforehand, and the
// bands merely look them up.
PageDocument BalansRapport(const QList<BalansRegel>& regels, const BalansKop& kop,
                           const BalansOpmaak& opmaak)
{
    Kolommen k;
    // Each pair has a debit and a credit place, so three pairs give six places.
    k.plaatsen = int(opmaak.paren.size()) * 2;
    k.journaal = opmaak.journaalKolommen;
    Report r(opmaak.naam);
    r.page = rix::report::PageSetup::a4();
    r.font.pointSize = opmaak.letter;
    const double breedte = r.page.printableWidth();
    const int kolommen = k.plaatsen + k.journaal;
    // Small print gets columns of 17 mm, larger print 28 mm.
    k.breedte = opmaak.letter < 9 ? 17 : 28;
    // The columns end at the right margin: seven of 17 mm start 119 mm before it.
    k.eerste = breedte - kolommen * k.breedte;

    // Totals per subgroup and rubric: the printed amounts added up.
    QHash<QString, QList<BalansRegel>> perSubgroep, perRubriek;
    // The key operator creates an empty list for a new key, so the first line of a group needs no
    // special case.
    for (const BalansRegel& regel : regels) {
        perSubgroep[Subgroep(regel.rekening)] << regel;
        perRubriek[Rubriek(regel.rekening)] << regel;
    }
    QHash<QString, QList<Money>> subTotalen, rubTotalen;
    for (auto it = perSubgroep.cbegin(); it != perSubgroep.cend(); ++it)
        subTotalen.insert(it.key(), Totalen(it.value(), k.plaatsen));
    for (auto it = perRubriek.cbegin(); it != perRubriek.cend(); ++it)
        rubTotalen.insert(it.key(), Totalen(it.value(), k.plaatsen));
    QList<Money> generaal = Totalen(regels, k.plaatsen);
    // The closing line is added after the totals of the accounts, so the general totals include it
    // while the group totals do not. Empty places add nothing.
    if (opmaak.resultaat)
        for (int i = 0; i < k.plaatsen; ++i)
            if (i < opmaak.resultaat->size() && (*opmaak.resultaat)[i])
                generaal[i] += *(*opmaak.resultaat)[i];

    // Holds the texts of each line and its index in regels. The amounts stay in regels and are
    // found through Nr.
    rix::report::MemoryDataSource bron(
        {QStringLiteral("Rekeningnummer"), QStringLiteral("Omschrijving"), QStringLiteral("Nr")});
    for (int i = 0; i < regels.size(); ++i)
        bron.append({regels[i].rekening, regels[i].omschrijving, i});
    r.data = &bron;

    // Adds a right-aligned amount box at a place and returns it, so that a caller can move it down
    // from the top of the band. The box is 1 mm narrower than its column, which keeps neighbours
    // apart.
    auto bedragVeld = [&](Band& band, const QString& naam, int plaats,
                          std::function<QString()> tekst) {
        auto& e = band.addExpression(naam, k.plaats(plaats), 0, k.breedte - 1,
                                     [tekst] { return QVariant(tekst()); });
        e.setAlignment(Qt::AlignRight);
        rix::dialogs::NulOnderdrukken(e);
        return &e;
    };
    // Draws a line in each journal column at the given height; without journal columns it does
    // nothing.
    auto scheiding = [&](Band& band, double top) {
        for (int j = 0; j < k.journaal; ++j)
            band.addLine(QStringLiteral("Journaallijn%1").arg(j + 1), k.links(2 + j) + 1, top,
                         k.breedte - 2);
    };
    // Gives each place a name of its own: place 3 becomes Credit2 and place 4 Debet3.
    auto plaatsNaam = [](int i) {
        return (i % 2 == 0 ? QStringLiteral("Debet") : QStringLiteral("Credit")) +
               QString::number(i / 2 + 1);
    };

    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeader"), 30);
    kopBand.addLabel(QStringLiteral("BedrijfLabel"), 0, 0, kop.bedrijf);
    kopBand.addLabel(QStringLiteral("TitelLabel"), breedte / 2 - 25, 6, opmaak.titel)
        .setBold()
        .setFontSize(12);
    kopBand.addLabel(QStringLiteral("DatumLabel"), 0, 13,
                     QStringLiteral("Datum :") + QStringLiteral(" ") +
                         rix::sys::dateToStr(kop.datum));
    kopBand.addLabel(QStringLiteral("PeriodeLabel"), 60, 13,
                     QStringLiteral("Periode :") + QStringLiteral(" ") + kop.periodeTekst);
    kopBand.addLabel(QStringLiteral("RekNrKop"), k.rekening, 24, QStringLiteral("Rek.nr"));
    kopBand.addLabel(QStringLiteral("OmschrijvingKop"), k.omschrijving, 24,
                     QStringLiteral("Omschrijving"));
    // The heading of a pair stands at its debit column, with Debet and Credit 5 mm lower. These
    // end at the left edge plus the width minus 1, the same right edge as the amounts below them.
    for (int p = 0; p < opmaak.paren.size(); ++p) {
        const int i = 2 * p;
        kopBand.addLabel(QStringLiteral("PaarKop%1").arg(p + 1), k.plaats(i), 19, opmaak.paren[p]);
        RechtsLabel(kopBand, QStringLiteral("DebetKop%1").arg(p + 1), k.plaats(i) + k.breedte - 1,
                    24, QStringLiteral("Debet"));
        RechtsLabel(kopBand, QStringLiteral("CreditKop%1").arg(p + 1),
                    k.plaats(i + 1) + k.breedte - 1, 24, QStringLiteral("Credit"));
    }
    // Texts are stacked 5 mm apart. A second text lands at 24 mm, level with Debet and Credit,
    // which suits a single journal column; with two columns that row is taken by their own
    // headings below.
    for (int j = 0; j < opmaak.journaalKop.size(); ++j)
        kopBand.addLabel(QStringLiteral("JournaalKop%1").arg(j + 1), k.links(2), 19 + 5 * j,
                         opmaak.journaalKop[j]);
    if (k.journaal == 2) {
        // right-aligned as the pairs' heads: a left-aligned "Debet" touched the "Credit" before it
        RechtsLabel(kopBand, QStringLiteral("JournaalDebetKop"), k.links(2) + k.breedte - 1, 24,
                    QStringLiteral("Debet"));
        RechtsLabel(kopBand, QStringLiteral("JournaalCreditKop"), k.links(3) + k.breedte - 1, 24,
                    QStringLiteral("Credit"));
    }
    kopBand.addLine(QStringLiteral("KopLijn"), 0, 29, breedte);

    // Gives the account of the report's current row; the footers derive their keys from it.
    auto rekening = [&r] { return r.value(QStringLiteral("Rekeningnummer")).toString(); };
    // The key is computed, as the source has no field for it. This is the outer group because it
    // is added first. A change of rubric also changes the subgroup, whose key begins with the same
    // character.
    auto& rubriek =
        r.addGroupHeader(QStringLiteral("RubriekGroep"), 0, [](const rix::report::FieldReader& v) {
            return QVariant(Rubriek(v(QStringLiteral("Rekeningnummer")).toString()));
        });
    auto& subgroep =
        r.addGroupHeader(QStringLiteral("SubgroepGroep"), 0, [](const rix::report::FieldReader& v) {
            return QVariant(Subgroep(v(QStringLiteral("Rekeningnummer")).toString()));
        });

    auto& regel = r.addDetail(QStringLiteral("RekeningRegel"), 4.5);
    regel.addField(QStringLiteral("Rekeningnummer"), k.rekening, 0, 16,
                   QStringLiteral("Rekeningnummer"));
    // Fills the space up to 1 mm before the first amount column.
    regel.addField(QStringLiteral("Omschrijving"), k.omschrijving, 0, k.eerste - k.omschrijving - 1,
                   QStringLiteral("Omschrijving"));
    // The lambda keeps i by value, since the loop variable is gone by the time the report prints.
    for (int i = 0; i < k.plaatsen; ++i)
        bedragVeld(regel, plaatsNaam(i), i, [&r, &regels, i] {
            // Finds the line by its index. A place that is missing or empty prints as an empty
            // text.
            const auto& b = regels[r.value(QStringLiteral("Nr")).toInt()].bedragen;
            return i < b.size() && b[i] ? BedragTekst(*b[i]) : QString();
        });

    // Builds the footer of one group level: a line per column, the label with the key behind it,
    // and the totals of that key. The totals are kept by reference, so the table passed in must
    // live until generate has run.
    auto totaalBand = [&](Band& groep, const QString& naam, const QString& tekst,
                          std::function<QString()> sleutel,
                          const QHash<QString, QList<Money>>& totalen) {
        auto& voet = r.addGroupFooter(groep, naam, 7);
        scheiding(voet, 0.5);
        for (int i = 0; i < k.plaatsen; ++i)
            voet.addLine(naam + QStringLiteral("Lijn%1").arg(i + 1), k.plaats(i) + 1, 0.5,
                         k.breedte - 2);
        voet.addExpression(naam + QStringLiteral("Label"), k.omschrijving, 1.5, 60,
                           [tekst, sleutel] { return QVariant(tekst + sleutel()); });
        for (int i = 0; i < k.plaatsen; ++i)
            bedragVeld(voet, naam + plaatsNaam(i), i, [&totalen, sleutel, i] {
                // Looks the total up by the key of the group being closed. A missing key or place
                // gives zero instead of an error.
                return BedragTekst(totalen.value(sleutel()).value(i));
            })->top = 1.5;
    };
    // The key function copies the small rekening lambda, which itself refers to r.
    totaalBand(
        subgroep, QStringLiteral("SubgroepVoet"), QStringLiteral("Totaal subgroep  "),
        [rekening] { return Subgroep(rekening()); }, subTotalen);
    totaalBand(
        rubriek, QStringLiteral("RubriekVoet"), QStringLiteral("Totaal rubriek"),
        [rekening] { return Rubriek(rekening()); }, rubTotalen);

    // A closing line takes 6 mm more, the same 6 mm by which top moves down below.
    auto& slot = r.addSummary(QStringLiteral("Summary"), opmaak.resultaat ? 14 : 8);
    double top = 1;
    if (opmaak.resultaat) {
        slot.addLabel(QStringLiteral("ResultaatLabel"), k.omschrijving, top, opmaak.resultaatTekst);
        const auto resultaat = *opmaak.resultaat;
        // Starts at 2 because the trial balance pair has no closing amount; the other pairs show
        // theirs where one is set.
        for (int i = 2; i < k.plaatsen; ++i)
            bedragVeld(slot, QStringLiteral("Resultaat") + plaatsNaam(i), i, [resultaat, i] {
                return i < resultaat.size() && resultaat[i] ? BedragTekst(*resultaat[i])
                                                            : QString();
            })->top = top;
        top += 6;
    }
    // From here on top is 1 without a closing line and 7 with one, so the general totals move
    // along with it.
    scheiding(slot, top - 0.5);
    for (int i = 0; i < k.plaatsen; ++i)
        slot.addDoubleLine(QStringLiteral("GeneraalLijn%1").arg(i + 1), k.plaats(i) + 1, top - 0.5,
                           k.breedte - 2);
    slot.addLabel(QStringLiteral("GeneraalLabel"), k.omschrijving, top + 1,
                  QStringLiteral("Totaal generaal"));
    // These totals already contain the closing line, so in the column balance the debit and credit
    // of the second and third pair come out equal.
    for (int i = 0; i < k.plaatsen; ++i)
        bedragVeld(slot, QStringLiteral("Generaal") + plaatsNaam(i), i, [generaal, i] {
            return BedragTekst(generaal[i]) + u'T';
        })->top = top + 1;

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addSystemData(QStringLiteral("Pagina"), breedte / 2, 2,
                       rix::report::SystemData::PageNumber, QStringLiteral("Pagina "))
        .setAlignment(Qt::AlignHCenter);
    // Prints while the source, the lines and the totals that the lambdas refer to are still in
    // scope.
    return r.generate();
}

// One line per account, in the order received and without leaving any out; KolommenbalansRegels
// relies on this to match lines to accounts by index.
QList<BalansRegel> SaldibalansRegels(const QList<SaldiRekening>& rekeningen)
{
    QList<BalansRegel> regels;
    for (const SaldiRekening& s : rekeningen) {
        // Debit minus credit, so 100 debit and 350 credit give -250, which is printed as 250 in
        // credit.
        const GedruktSaldo g = Afgedrukt(s.debet - s.credit);
        BalansRegel regel{s.rekening, s.omschrijving, {std::nullopt, std::nullopt}};
        // Fills one of the two places and leaves the other empty. An account whose sides are equal
        // shows a zero in debit, so it still has an amount.
        regel.bedragen[g.inDebet ? 0 : 1] = g.inDebet ? g.debet : g.credit;
        regels << regel;
    }
    return regels;
}

// Sets the layout for a single pair without a closing line; the rest of the work is shared with
// the column balance.
PageDocument SaldibalansRapport(const QList<SaldiRekening>& rekeningen, const BalansKop& kop)
{
    BalansOpmaak opmaak;
    opmaak.naam = QStringLiteral("SaldibalansQuickReport");
    opmaak.titel = QStringLiteral("**** Saldibalans ****");
    opmaak.paren = {QStringLiteral("Saldibalans")};
    opmaak.journaalKop = {QStringLiteral("Journaalposten")};
    return BalansRapport(SaldibalansRegels(rekeningen), kop, opmaak);
}

} // namespace rix::reports
